// The running application: the engine, the one `player` and `storeGameInfo` records, the
// content tables, the random source and the stores, all of which outlive every scene; and
// the two scenes, "First Start" (the title) and "Wendlor 1" (the main screen).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/Engine.h"
#include "platform/GameStorage.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/SaveStore.h"
#include "state/Content.h"
#include "state/player.h"
#include "state/savedLife.h"
#include "state/storeGameInfo.h"

class events;
class infoPopUP;
class UIController;

struct GameOptions {
    std::filesystem::path contentDir;
    // Empty: keep everything in memory (tests, throwaway script runs).
    std::filesystem::path dataDir;
    bool seeded = false;
    uint64_t seed = 0;
    // Tests may hand in their own random source (e.g. a ScriptedRandom).
    std::unique_ptr<platform::Random> random;
};

class Game {
public:
    // Loads the content and opens the stores; null with one clear message on failure.
    static std::unique_ptr<Game> create(GameOptions options, std::string& error);
    ~Game();

    platform::Engine engine;
    std::unique_ptr<platform::Random> random;
    // The run's seed (given with --seed, else drawn at launch), so a life can be replayed,
    // and how the settings say it.
    uint64_t seed = 0;
    std::string seedLine() const;
    // The run's seed has begun a life (the next new life draws its own).
    bool runSeedTaken = false;
    // A script's `seed N`: the next new life begins with N (over the run's seed), and takes it.
    std::optional<uint64_t> askedSeed;
    std::unique_ptr<Content> content;
    ::player player;
    ::storeGameInfo storeGameInfo;
    platform::SaveStore* saves = nullptr;
    platform::PreferenceStore* prefs = nullptr;
    // The file-backed store, when there is one.
    platform::GameStorage* storage = nullptr;

    // Starts on the title scene.
    void start();
    // Saves the life the way quitting does, when the main scene is up (the window closed,
    // the terminal input ended).
    void saveOnExit();
    // The last save of the life failed (and none succeeded since): the run ends with a
    // non-zero exit code.
    bool lifeUnsaved() const { return lifeUnsaved_; }

    // The saved life as Continue would find it: the one reader the title and the game use.
    savedLife::Read readSavedLife() const;
    // The day of the life Continue would play, if one reads back.
    std::optional<int> savedLifeDay() const;
    // A new life was already agreed to over the saved one (on the main screen's New life):
    // the title's New game does not ask again.
    bool newLifeAgreed = false;

    // The day-cycle object and pop-up of the main scene, while it is loaded.
    events* dayCycle() const;
    infoPopUP* popUp() const;
    UIController* controller() const;

    static constexpr const char* kTitleScene = "First Start";
    static constexpr const char* kMainScene = "Wendlor 1";

private:
    Game() = default;
    void buildTitle(platform::GameObject& root);
    void buildMain(platform::GameObject& root);
    bool lifeUnsaved_ = false;
    std::unique_ptr<platform::GameStorage> ownedStorage_;
    std::unique_ptr<platform::MemorySaveStore> memorySaves_;
    std::unique_ptr<platform::MemoryPreferenceStore> memoryPrefs_;
};
