// The diary's export of a long life: the Markdown of a 10,000-day life log (a heading and a
// few lines a day, with bold names and the tags the game writes) and its search. The goal: the
// export within one second (it is far below).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "life/diary.h"

namespace {

platform::LogBook longLife(int days) {
    platform::LogBook log;
    log.reserve(static_cast<size_t>(days) * 4, static_cast<size_t>(days) * 160);
    for (int d = 1; d <= days; ++d) {
        log.push_back("\n <color=#FF3800><b>Day: " + std::to_string(d) + "</b></color>\n");
        log.push_back("I slept for " + std::to_string(5 + d % 5) + "hours.\n");
        log.push_back("I attended my classes\n");
        if (d % 3 == 0)
            log.push_back(
                "I went on a date with <b>Zoë Åkesson</b> to the café (my treat) and "
                "we talked about *everything*.\n");
    }
    return log;
}

void BM_ExportTenThousandDays(benchmark::State& state) {
    const auto log = longLife(10'000);
    size_t bytes = 0;
    for (auto _ : state) {
        std::string md = life::toMarkdown("Ana <lt>b> Okafor", log);
        bytes = md.size();
        benchmark::DoNotOptimize(md);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ExportTenThousandDays)->Unit(benchmark::kMillisecond);

void BM_SearchTenThousandDays(benchmark::State& state) {
    const auto log = longLife(10'000);
    for (auto _ : state) {
        size_t total = 0;
        auto found = life::search(log, "ÅKESSON", 100, &total);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_SearchTenThousandDays)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
