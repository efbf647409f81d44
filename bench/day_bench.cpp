// The cost of a day press (the press and its finish, without the save) early in a life and
// after 10,000 days: showing the log must not get dearer as the log grows.
#include <benchmark/benchmark.h>

#include <memory>

#include "day/events.h"
#include "platform/text/ScriptDriver.h"
#include "scenes/Game.h"
#include "scenes/GameHooks.h"

namespace {

struct Life {
    std::unique_ptr<Game> game;
    events* day = nullptr;

    explicit Life(int days) {
        GameOptions o;
        o.contentDir = CAMPUS_SOURCE_CONTENT_DIR;
        o.seeded = true;
        o.seed = 11;
        std::string error;
        game = Game::create(std::move(o), error);
        if (!game) throw std::runtime_error(error);
        game->storeGameInfo.firstStart = true;
        game->player.name = "Ana";
        game->player.secondName = "Okafor";
        game->player.gender = "Female";
        game->engine.LoadScene(Game::kMainScene);
        day = game->dayCycle();
        // The benchmark measures the day, not the store.
        day->saveStore = nullptr;
        finish();
        while (game->player.firstDay < days) press();
    }
    void finish() {
        for (int i = 0; i < 43; ++i) game->engine.frame(platform::ScriptDriver::kFrame);
    }
    void press() {
        day->onButtonClick();
        finish();
        if (auto* panel = game->engine.root()->FindIncludingInactive("wendlorPopUp"))
            panel->SetActive(false);
    }
};

void DayPress(benchmark::State& state) {
    Life life(static_cast<int>(state.range(0)));
    for (auto _ : state) life.press();
    state.counters["logBytes"] = static_cast<double>(life.game->engine.root()
                                                         ->Find("descriptionText")
                                                         ->GetComponent<platform::Text>()
                                                         ->text()
                                                         .size());
}

}  // namespace

BENCHMARK(DayPress)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
