// The list fills on the virtual clock, as scripts play them and as a phone presenting at
// 60 frames a second does: from the press until nothing waits, in game time, against the
// rule's own time (the list's length times its step). The goal: within 1.05 times the rule's
// time for every list. What is measured is game time; the wall time shown is only how long
// the program took. A screen showing 60 frames a second cannot show the full list before the
// frame in which its last step falls, so `frameRatio` sets the game time against the rule's
// time rounded up to a whole frame: 1 means the fill lost no frame at all, and a short list
// (eleven teachers, 0.11 s, 6.6 frames) reads `ratio` 1.06 from that rounding alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>

#include "BenchLife.h"

namespace {

struct FillCase {
    const char* name;
    const char* press;
    // The rule's time for the list as it came out.
    std::function<double(const Game&)> ruleSeconds;
};

const FillCase kFills[] = {
    {"classmates", "press collegeButton\npress getClassmates",
     [](const Game& g) { return 0.01 * static_cast<double>(g.player.classmatesList.size()); }},
    {"teachers", "press collegeButton\npress getTeacher",
     [](const Game& g) { return 0.01 * static_cast<double>(g.player.teachersList.size()); }},
    // Each buddy is met (0.01 s), then each gets an entry (0.03 s).
    {"buddies", "press relationshipButton\npress getBuddy",
     [](const Game& g) { return 0.04 * static_cast<double>(g.player.buddyList.size()); }},
};

void Fill(benchmark::State& state) {
    const FillCase& fc = kFills[state.range(0)];
    double game = 0, rule = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::BenchLife life(std::string("fill-") + fc.name, 3, false);
        life.game->player.socialLife = 90;  // enough friends to count
        state.ResumeTiming();
        const double start = life.game->engine.clock().now();
        life.play(fc.press);
        int frames = 0;
        while (life.game->engine.nextWakeTime() >= 0 && frames < 100000) {
            life.game->engine.frame(platform::ScriptDriver::kFrame);
            ++frames;
        }
        game = life.game->engine.clock().now() - start;
        rule = fc.ruleSeconds(*life.game);
    }
    state.SetLabel(fc.name);
    state.counters["gameSeconds"] = game;
    state.counters["ruleSeconds"] = rule;
    state.counters["ratio"] = rule > 0 ? game / rule : 0;
    const double frame = platform::ScriptDriver::kFrame;
    const double shownAtBest = std::ceil(rule / frame - 1e-6) * frame;
    state.counters["frameRatio"] = shownAtBest > 0 ? game / shownAtBest : 0;
}

}  // namespace

BENCHMARK(Fill)
    ->DenseRange(0, static_cast<int>(std::size(kFills)) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
