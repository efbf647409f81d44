// A player who knows nothing about the game: presses whatever the current screen offers,
// types odd text into its fields and lets time pass, while a watch checks after every action
// that the values the rules keep in bounds are in bounds. It finds the buttons the way a
// finger does (activeClickables, reachable), so a screen added later is played without any
// change here. The soak test drives it from a seeded random source, the monkey fuzz target
// from the fuzzer's bytes.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Widgets.h"
#include "platform/text/UiQuery.h"
#include "scenes/Game.h"
#include "state/savedLife.h"

namespace soak {

// A seeded game on its own save folder, started on the title, whose store page never opens.
inline std::unique_ptr<Game> openGame(const std::filesystem::path& dataDir, uint64_t seed) {
    GameOptions o;
    o.contentDir = CAMPUS_SOURCE_CONTENT_DIR;
    o.dataDir = dataDir;
    o.seeded = true;
    o.seed = seed;
    std::string error;
    auto game = Game::create(std::move(o), error);
    if (!game) throw std::runtime_error("the game did not start: " + error);
    game->engine.openURL = [](const std::string&) { return false; };
    game->start();
    return game;
}

// What a careless, curious or hostile player types into a name field.
inline const std::vector<std::string>& oddTexts() {
    static const std::vector<std::string> texts = {
        "Ana",
        "",
        "   ",
        "<size=200>BIG",
        "<color=#FF0000>Red",
        "</b></color></size><lt>",
        "\u200B\u200B",
        "\u202Eevil",
        "Zo\u00eb-\u00c5sa \u540d\u524d",
        "\xF0\x9F\x99\x82\xF0\x9F\x99\x82",
        "\xFF\xFE\xC3",  // broken UTF-8
        "%s%n%x",
        "'; DROP TABLE saves; --",
        std::string(300, '<'),
        std::string(2000, 'W'),
        "a\tb\r\nc",
    };
    return texts;
}

// The bounds every screen must keep, checked between actions. A statistic is 0 until a
// life gives it a value; from then on it stays within 1 to 99 until the title comes back.
class BoundsWatch {
public:
    // Empty when all is well, else what is out of bounds.
    std::string check(const player& p, const std::string& scene) {
        if (scene == Game::kTitleScene) set_ = {};
        const struct {
            const char* name;
            float value;
        } stats[] = {{"health", p.health},
                     {"happiness", p.happiness},
                     {"appearance", p.appearance},
                     {"Intelligence", p.Intelligence},
                     {"socialLife", p.socialLife}};
        for (size_t i = 0; i < std::size(stats); ++i) {
            const float v = stats[i].value;
            if (!std::isfinite(v)) return std::string(stats[i].name) + " is not a number";
            if (v != 0) set_[i] = true;
            if (set_[i] && (v < 1 || v > 99))
                return std::string(stats[i].name) + " is " + std::to_string(v) + ", not 1 to 99";
        }
        // The rest are the ranges a saved life is held to, once a life has begun.
        std::string error;
        return p.firstDay == 0 || savedLife::inRange(p, error) ? "" : error;
    }

private:
    std::array<bool, 5> set_{};
};

class RandomPlayer {
public:
    explicit RandomPlayer(Game& game) : game_(game) {}

    enum class Kind { Press, Type, Wait };

    // One action. `which` picks among what the screen offers (any value), `amount` sets the
    // text typed or the time waited (0 to 255: up to 5.1 s).
    void act(Kind kind, uint32_t which, uint32_t amount) {
        platform::Engine& engine = game_.engine;
        std::vector<platform::GameObject*> buttons, fields;
        for (platform::GameObject* o : platform::activeClickables(engine)) {
            if (!platform::reachable(engine, *o)) continue;
            if (auto* f = o->GetComponent<platform::InputField>()) {
                if (f->interactable) fields.push_back(o);
            } else if (auto* b = o->GetComponent<platform::Button>(); b && b->interactable) {
                buttons.push_back(o);
            }
        }
        if (kind == Kind::Type && fields.empty()) kind = Kind::Press;
        if (kind == Kind::Press && buttons.empty()) kind = Kind::Wait;
        switch (kind) {
            case Kind::Press: {
                platform::GameObject* o = buttons[which % buttons.size()];
                pressed.insert(o->name);
                engine.clickAt(o->rect.world.center(), o);
                engine.frame(0);
                ++presses;
                break;
            }
            case Kind::Type: {
                auto* f = fields[which % fields.size()]->GetComponent<platform::InputField>();
                f->setTextAsTyped(oddTexts()[amount % oddTexts().size()]);
                engine.frame(0);
                ++typings;
                break;
            }
            case Kind::Wait: {
                const int frames = static_cast<int>(amount % 256) * 6 / 5;  // 1/50 s a step
                for (int i = 0; i < frames && !engine.quitRequested(); ++i) {
                    engine.frame(1.0f / 60);
                    seconds += 1.0 / 60;
                }
                ++waits;
                break;
            }
        }
    }

    // Whether the action left the game in bounds; `why` says what is not.
    bool inBounds(std::string& why) {
        why = watch_.check(game_.player, game_.engine.sceneName());
        return why.empty();
    }

    size_t presses = 0, typings = 0, waits = 0;
    std::set<std::string> pressed;  // the buttons pressed at least once, by object name
    double seconds = 0;             // virtual time waited

private:
    Game& game_;
    BoundsWatch watch_;
};

}  // namespace soak
