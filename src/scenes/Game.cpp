/*
 * Sets a game up from its options and answers questions about the life being played or stored.
 * `create` makes the random source, content and stores in that order and registers both scene
 * builders; `start` then loads the title. The component lookups search the current scene afresh at
 * each call, so callers must expect null.
 */
#include "scenes/Game.h"

#include <algorithm>
#include <random>

#include "day/events.h"
#include "life/savedKeys.h"
#include "mainscreen/UIController.h"
#include "mainscreen/infoPopUP.h"
#include "platform/Database.h"
#include "platform/StorageSync.h"

std::unique_ptr<Game> Game::create(GameOptions options, std::string& error) {
    std::unique_ptr<Game> game(new Game());
    if (options.random) {
        game->random = std::move(options.random);
    } else {
        // A drawn seed is kept as well as used, so that `seedLine` can tell the player how to
        // repeat the run.
        game->seed = options.seeded ? options.seed : std::random_device{}();
        game->random = std::make_unique<platform::SeededRandom>(game->seed);
    }
    if (options.random && options.seeded) game->seed = options.seed;
    // Loading draws on the random source, so that has to exist by now.
    game->content = loadContent(options.contentDir, *game->random, error);
    if (!game->content) return nullptr;
    // Here `storage` stays null, which is how `buildMain` knows there is no file behind the saves.
    if (options.dataDir.empty()) {
        game->memorySaves_ = std::make_unique<platform::MemorySaveStore>();
        game->memoryPrefs_ = std::make_unique<platform::MemoryPreferenceStore>();
        game->saves = game->memorySaves_.get();
        game->prefs = game->memoryPrefs_.get();
    } else {
        // One object serves as both stores; `ownedStorage_` owns it and the plain pointers only
        // borrow it.
        game->ownedStorage_ =
            std::make_unique<platform::GameStorage>(platform::Database::fileIn(options.dataDir));
        game->storage = game->ownedStorage_.get();
        game->saves = game->storage;
        game->prefs = game->storage;
    }
    // The callbacks keep this plain pointer, which stays good when the `unique_ptr` is handed to
    // the caller, as the Game itself does not move.
    Game* g = game.get();
    game->engine.registerScene(kTitleScene,
                               [g](platform::GameObject& root) { g->buildTitle(root); });
    game->engine.registerScene(kMainScene, [g](platform::GameObject& root) { g->buildMain(root); });
    game->engine.onApplicationQuit = [g] { g->saveOnExit(); };
    return game;
}

Game::~Game() = default;

void Game::start() {
    engine.LoadScene(kTitleScene);
}

savedLife::Read Game::readSavedLife() const {
    if (!saves) return {};
    ::player scratch;
    ::storeGameInfo owned;
    // Reads into throwaway records, so asking about the saved life leaves the running `player`
    // alone.
    return life::readToContinue(*saves, scratch, owned, false);
}

std::optional<int> Game::savedLifeDay() const {
    const savedLife::Read stored = readSavedLife();
    if (stored.status != platform::LoadResult::Status::Ok) return std::nullopt;
    // The day the status showed when it was saved.
    return std::max(1, stored.day);
}

events* Game::dayCycle() const {
    // Null on the title screen, which is what keeps `saveOnExit` from saving there.
    if (engine.sceneName() != kMainScene || !engine.root()) return nullptr;
    auto* o = engine.root()->FindIncludingInactive("events");
    return o ? o->GetComponent<events>() : nullptr;
}

infoPopUP* Game::popUp() const {
    if (!engine.root()) return nullptr;
    auto* o = engine.root()->FindIncludingInactive("UI Manager");
    return o ? o->GetComponent<infoPopUP>() : nullptr;
}

UIController* Game::controller() const {
    if (!engine.root()) return nullptr;
    auto* o = engine.root()->FindIncludingInactive("UI Manager");
    return o ? o->GetComponent<UIController>() : nullptr;
}

void Game::saveOnExit() {
    // Only a life that has begun is worth keeping; the title screen has nothing to save.
    if (auto* e = dayCycle(); e && player.firstDay > 0) e->saveGame();
}

std::string Game::seedLine() const {
    const std::string n = std::to_string(seed);
    return "This run's seed is " + n + ". Start the game " + platform::seedRequest(seed) +
           " and make the same choices to live this life again.";
}
