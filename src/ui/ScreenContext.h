// What a screen builder of the main scene gets: where to put its screens, the records, tables
// and stores of the run, and the main screen's own behaviours. Every builder of the
// activities, the goal and the life takes this one context and nothing else
// (`void buildCollegeScreens(ui::ScreenContext&)`, ...). Each makes its own panels and
// behaviours (on `manager`, the "UI Manager" object), registers its steps with the day cycle
// (`day`) and its forwarders with the controller, and claims its menu button with `wire`;
// what else of the main screen it fills or reads (a label, the log) it claims by name with
// `claim`.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/SaveStore.h"

namespace platform {
class GameStorage;
}

namespace platform {
class Text;
}

struct Content;
struct player;
struct storeGameInfo;
class events;
class UIController;
class infoPopUP;
class personality;

namespace ui {

// A `wire` that finds no button (or a claim no object) is a mistake in a builder: with this
// set (debug builds, and the tests) it throws, naming it; otherwise it is logged as a warning.
extern bool strictWiring;

// Claiming by name, for a scene's builders with or without a context (the title's). `wire`
// points the button named `name` (anywhere under `root`, shown or not) at `onClick`,
// replacing what it did before; `claim` and `claimText` give the object or label named
// `name` that the scene made for the builder. A name missing, or an object without the part
// asked for, is a builder's mistake: said as strictWiring says.
void wire(platform::GameObject& root, std::string_view name, std::function<void()> onClick);
platform::GameObject* claim(platform::GameObject& root, std::string_view name);
platform::Text* claimText(platform::GameObject& root, std::string_view name);

// The stores of the run and what the run keeps about its seeds (the life's builder and the
// title's hall read them).
struct Stores {
    platform::SaveStore* saves = nullptr;
    platform::PreferenceStore* prefs = nullptr;
    // Where the diary's export goes; empty: the working folder (a game without a data folder).
    std::filesystem::path dataDir;
    // The run's seed, which the run's first new life begins with (so `--seed N` and New game
    // live it again); later lives draw their own. Set once taken.
    uint64_t runSeed = 0;
    bool* runSeedTaken = nullptr;
    // A seed asked for the next new life (a script's `seed N`): that life begins with it
    // instead, and empties it.
    std::optional<uint64_t>* askedSeed = nullptr;
    // The save file itself, for a backup and a restore; and what follows a restore (the
    // title, which reads the restored life).
    platform::GameStorage* storage = nullptr;
    std::function<void()> restored;
};

struct ScreenContext {
    platform::GameObject& root;     // the scene: screens go here, drawn over the main screen
    platform::GameObject& manager;  // "UI Manager": behaviours go here
    ::player& player;
    Content& content;
    platform::Random& random;

    ::events& day;
    UIController& controller;
    infoPopUP& popUp;
    ::personality& personality;

    // What the player owns: saved and loaded with the life, emptied by a new one.
    ::storeGameInfo& owned;
    Stores stores;

    // The claims above, in the main scene.
    void wire(std::string_view name, std::function<void()> onClick) const {
        ui::wire(root, name, std::move(onClick));
    }
    platform::GameObject* claim(std::string_view name) const { return ui::claim(root, name); }
    platform::Text* claimText(std::string_view name) const { return ui::claimText(root, name); }
};

}  // namespace ui
