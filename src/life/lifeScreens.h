// The screens about the life as a whole: the chart, the diary and the hall of lives, with the
// settings. The builder makes them on the main scene, claims the profile's "Chart", "Diary"
// and "Hall of lives" buttons, and joins the day's hooks and its save.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/PreferenceStore.h"
#include "platform/SaveStore.h"
#include "ui/ScreenContext.h"

struct Content;

namespace life {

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
};

void buildLifeScreens(ui::ScreenContext& ctx, const Stores& stores);
// The title's part: the hall of lives (its "Hall of lives" button, made by the title), with
// the saved life as the current one.
void buildTitleScreens(platform::GameObject& root, platform::GameObject& manager,
                       const Content& content, const Stores& stores);

// The script commands `chart`, `export FILE` and `lives` when `cmd` is one of them: true, with
// what it prints in `out` (or why it failed in `error`).
bool scriptCommand(platform::GameObject* sceneRoot, std::string_view cmd, std::string_view rest,
                   std::string& out, std::string& error);

}  // namespace life
