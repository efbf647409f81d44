// clang-format off
// Build from the repo root:
// clang++ -std=c++20 -O1 -fsanitize=fuzzer,address,undefined -Isrc -DCAMPUS_VERSION='"fuzz"' -DCAMPUS_SOURCE_CONTENT_DIR="\"$PWD/content\"" fuzz/monkey_fuzz.cpp $(find src -name '*.cpp' -not -path 'src/app/*' -not -path 'src/platform/sdl/*') -lsqlite3 -o monkey_fuzz
// clang-format on
// A monkey at the screen: each byte presses one of the buttons a finger could reach, types
// into a field, or lets time pass. Whatever it does, the game must not crash, the hours stay
// within a day, and the log on screen is the log in the record once a day has finished.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "day/events.h"
#include "platform/text/UiQuery.h"
#include "scenes/Game.h"

namespace {
std::unique_ptr<Game> newGame(uint64_t seed) {
    GameOptions o;
    o.contentDir = CAMPUS_SOURCE_CONTENT_DIR;
    o.seeded = true;
    o.seed = seed;
    std::string error;
    auto g = Game::create(std::move(o), error);
    if (!g) std::abort();
    g->engine.openURL = [](const std::string&) { return false; };
    g->start();
    return g;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto game = newGame(size > 0 ? data[0] : 0);
    platform::Engine& engine = game->engine;
    const char* typed[] = {
        "Ana", "", "   ", "Zoë-Åsa", "<b>bold</b>", "averyveryverylongnamethatgoeson"};
    for (size_t i = 1; i < size && !engine.quitRequested(); ++i) {
        uint8_t b = data[i];
        auto clickables = platform::activeClickables(engine);
        if (b < 200 && !clickables.empty()) {
            platform::GameObject* o = clickables[b % clickables.size()];
            if (auto* f = o->GetComponent<platform::InputField>())
                f->setTextAsTyped(typed[b % 6]);
            else
                engine.clickAt(o->rect.world.center(), o);
            engine.frame(0);
        } else {
            float seconds = (b - 199) * 0.05f;
            for (float t = 0; t < seconds; t += 1.0f / 60) engine.frame(1.0f / 60);
        }
        if (game->player.hoursLeft < 0 || game->player.hoursLeft > 24) std::abort();
    }
    // Let every step finish: the screen then shows exactly the stored log.
    for (int i = 0; i < 120 && !engine.quitRequested(); ++i) engine.frame(1.0f / 60);
    if (events* day = game->dayCycle(); day && !engine.quitRequested()) {
        day->DisplayLoggedText();
        std::string stored;
        for (const auto& e : game->player.actionLog) stored += e;
        if (day->descriptionText->text() != stored) std::abort();
    }
    return 0;
}
