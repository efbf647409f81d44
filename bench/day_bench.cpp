// The cost of a day press (the press and its finish, without the save) early in a life and
// after 10,000 days: showing the log must not get dearer as the log grows.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchLife.h"
#include "day/events.h"
#include "mainscreen/infoPopUP.h"
#include "platform/text/ScriptDriver.h"
#include "scenes/Game.h"
#include "scenes/GameHooks.h"

namespace {

struct Life {
    std::unique_ptr<Game> game;
    events* day = nullptr;

    explicit Life(int days) : game(bench::makeGame()) {
        game->storeGameInfo.firstStart = true;
        game->player.name = "Ana";
        game->player.secondName = "Okafor";
        game->player.gender = "Female";
        game->engine.LoadScene(Game::kMainScene);
        day = game->dayCycle();
        bench::livesOn(*day);
        // The benchmark measures the day, not the store.
        day->saveStore = nullptr;
        finish();
        while (game->player.firstDay < days) press();
    }
    void finish() {
        for (int i = 0; i < 43; ++i) game->engine.frame(platform::ScriptDriver::kFrame);
    }
    // A press as a player makes it: what the day brought up (the fortieth day's panel, a
    // report card, the story of a finished degree) is closed before the next, since it covers
    // the day button. The panels are looked up once, not by name at every press.
    void press() {
        day->onButtonClick();
        finish();
        if (!covers) {
            covers = game->popUp();
            fortyDays = game->engine.root()->FindIncludingInactive("wendlorPopUp");
            story = game->engine.root()->FindIncludingInactive("lifeStoryPanel");
        }
        if (fortyDays) fortyDays->SetActive(false);
        if (story) story->SetActive(false);
        if (covers && covers->isShown()) covers->closePopUp();
    }
    infoPopUP* covers = nullptr;
    platform::GameObject* fortyDays = nullptr;
    platform::GameObject* story = nullptr;
};

// Day presses, each timed; the life is taken back to its starting day every few presses,
// outside the timing, so a day-10 life is still a day-10 life when it is timed.
template <class Life>
void timePresses(benchmark::State& state, Life& life) {
    constexpr int kPressesPerRound = 16;
    const player start = life.game->player;
    const int weekday = life.day->dayOfWeek, week = life.day->weekCount;
    int round = 0;
    for (auto _ : state) {
        if (round == kPressesPerRound) {
            state.PauseTiming();
            life.game->player = start;
            life.day->dayOfWeek = weekday;
            life.day->weekCount = week;
            life.press();  // the log widget shows the shortened log afresh, once
            round = 0;
            state.ResumeTiming();
        }
        life.press();
        ++round;
    }
}

void DayPress(benchmark::State& state) {
    Life life(static_cast<int>(state.range(0)));
    timePresses(state, life);
    state.counters["day"] = life.game->player.dayCount;
    state.counters["logBytes"] = static_cast<double>(life.game->engine.root()
                                                         ->Find("descriptionText")
                                                         ->GetComponent<platform::Text>()
                                                         ->text()
                                                         .size());
}

// A day press (without its save) in a continued life whose lists are empty (0) or full (1):
// the lists' entries sit in hidden screens and must cost a press nothing.
void DayPressLists(benchmark::State& state) {
    const bool full = state.range(0) != 0;
    bench::BenchLife life(full ? "press-full" : "press-empty", 10, full);
    life.day->saveStore = nullptr;
    timePresses(state, life);
    state.counters["objects"] = static_cast<double>(life.sceneObjects());
    state.counters["shown"] = static_cast<double>(life.sceneObjects(true));
    state.counters["exes"] = static_cast<double>(life.game->player.exList.size());
}

}  // namespace

BENCHMARK(DayPress)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(DayPressLists)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
