// Fitting a name to its line (shrunk, then cut with "…") for names of a thousand to a million
// bytes: with the terminal's estimated widths and, where a window can be made, the window's
// own fonts. The goal: a 1 MB name fits in under 50 ms, and the cost grows no faster than the
// name's length (in fact with the part of it that shows).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/GameObject.h"
#include "platform/Widgets.h"
#if CAMPUS_HAVE_WINDOW
#include "platform/sdl/Fonts.h"
#endif

namespace {

void fitName(benchmark::State& state, bool windowFonts) {
#if CAMPUS_HAVE_WINDOW
    std::shared_ptr<platform::sdl::FontSet> fonts;
    if (windowFonts) {
        std::string error;
        fonts = platform::sdl::FontSet::shared(error);
        if (!fonts) {
            state.SkipWithError(error.c_str());
            return;
        }
        fonts->makeActive();
    }
#else
    if (windowFonts) {
        state.SkipWithError("built without the window");
        return;
    }
#endif
    std::string name;
    while (name.size() < static_cast<size_t>(state.range(0))) name += "Ana Okafor-Lindqvist ";
    platform::GameObject o("nameText");
    auto& text = o.AddComponent<platform::Text>();
    text.fontSize = 28;
    text.minFontSize = 14;
    uint64_t n = 0;
    for (auto _ : state) {
        // A name not seen before each time, so no width is remembered from the last round.
        char stamp[16];
        std::snprintf(stamp, sizeof stamp, "%08llu", static_cast<unsigned long long>(n++));
        name.replace(0, 8, stamp);
        text.setText(name);
        benchmark::DoNotOptimize(text.layout(300).width);
    }
    state.SetComplexityN(state.range(0));
    platform::setActiveFontMetrics(nullptr);
}

void BM_FitNameEstimated(benchmark::State& state) {
    fitName(state, false);
}
void BM_FitNameWindowFonts(benchmark::State& state) {
    fitName(state, true);
}

BENCHMARK(BM_FitNameEstimated)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_FitNameWindowFonts)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
