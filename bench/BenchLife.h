// A life for the benchmarks, on a real save file: played day by day without saving, then,
// when full, given the lists of a long life (100 classmates, 15 teachers, 8 buddies, 200 exes,
// 25 vehicles and 25 gadgets), saved, and continued as a player continues it, so every list's
// entries are in the scene as they would be. The owned cards are made by opening them once.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "day/events.h"
#include "platform/text/ScriptDriver.h"
#include "scenes/Game.h"
#include "scenes/GameHooks.h"

namespace bench {

namespace fs = std::filesystem;

inline fs::path freshDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() /
                   ("campus-days-bench-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A benchmark's life goes on past the end of its studies, where the rules end a life: what
// the benchmarks measure is what a long life's log and lists cost, at any length.
inline void livesOn(events& day) {
    day.dayHeld = nullptr;
}

// A seeded game on the shipped tables, saving into `dataDir` (none: the default folder).
inline std::unique_ptr<Game> makeGame(const fs::path& dataDir = {}) {
    GameOptions o;
    o.contentDir = CAMPUS_SOURCE_CONTENT_DIR;
    o.dataDir = dataDir;
    o.seeded = true;
    o.seed = 11;
    std::string error;
    auto game = Game::create(std::move(o), error);
    if (!game) throw std::runtime_error(error);
    return game;
}

// The lists a long life has met and kept.
inline void fillLists(player& p, storeGameInfo& info) {
    const char* genders[] = {"Female", "Male"};
    for (int i = 0; i < 100; ++i) {
        ::classmatesList c;
        c.classmateName = "Classmate Number" + std::to_string(i);
        c.classmateGender = genders[i % 2];
        c.classmateRelationship = 30.0f + static_cast<float>(i % 50);
        c.classmateAge = 18 + i % 4;
        c.index = i;
        p.classmatesList.push_back(c);
    }
    for (int i = 0; i < 15; ++i) {
        ::teachersList t;
        t.teachereName = "Teacher Number" + std::to_string(i);
        t.teacherGender = genders[i % 2];
        t.teacherRelationship = 40;
        t.teacherAge = 30 + i;
        t.index = i;
        p.teachersList.push_back(t);
    }
    for (int i = 0; i < 8; ++i) {
        ::buddyList b;
        b.buddyName = "Buddy Number" + std::to_string(i);
        b.buddyGender = genders[i % 2];
        b.buddyAge = 20;
        b.buddiness = 50;
        b.index = i;
        p.buddyList.push_back(b);
    }
    for (int i = 0; i < 200; ++i) {
        ::exList e;
        e.exName = "Ex Number" + std::to_string(i);
        e.exGender = genders[i % 2];
        e.exAge = 20;
        e.exRelationship = 10;
        e.index = i + 1;
        p.exList.push_back(e);
    }
    p.alreadyGenerated = 1;
    p.teachersGenerated = 1;
    for (int i = 0; i < 25; ++i) {
        ::ownedAssets v{"Scooter " + std::to_string(i), "Cheap", "Vehicle", 80, 900, 0};
        ::ownedAssets g{"Phone " + std::to_string(i), "Cheap", "Gadget", 90, 300, 0};
        info.ownedVehicleLists.push_back(v);
        info.ownedGadgetLists.push_back(g);
    }
}

struct BenchLife {
    fs::path dir;
    std::unique_ptr<Game> game;
    std::unique_ptr<GameHooks> hooks;
    std::ostringstream out, err;
    std::unique_ptr<platform::ScriptDriver> driver;
    events* day = nullptr;
    platform::SaveStore* store = nullptr;

    // `beforeSave` may change the lived life before it is saved (none: saved as lived).
    BenchLife(const std::string& name, int days, bool full,
              const std::function<void(Game&)>& beforeSave = {})
        : dir(freshDir(name)) {
        {
            auto first = makeGame(dir);
            first->storeGameInfo.firstStart = true;
            first->player.name = "Ana";
            first->player.secondName = "Okafor";
            first->player.gender = "Female";
            first->engine.LoadScene(Game::kMainScene);
            first->engine.frame(platform::ScriptDriver::kFrame);
            events* d = first->dayCycle();
            livesOn(*d);
            platform::SaveStore* s = d->saveStore;
            d->saveStore = nullptr;  // the days are lived, not saved one by one
            finish(*first);
            while (first->player.firstDay < days) {
                d->onButtonClick();
                finish(*first);
                hideFortyDays(*first);
            }
            if (full) fillLists(first->player, first->storeGameInfo);
            if (beforeSave) beforeSave(*first);
            d->saveStore = s;
            d->saveGame();
        }
        game = makeGame(dir);
        hooks = std::make_unique<GameHooks>(*game);
        driver = std::make_unique<platform::ScriptDriver>(game->engine, *hooks, out, err);
        game->start();
        play("wait 0.6\npress continueGameButton\nwait 2");
        day = game->dayCycle();
        livesOn(*day);
        store = day->saveStore;
        if (full)
            play(
                "press assetsButton\npress onVehiclesButtonClicked\npress ownedVehicles\nwait 2\n"
                "press onGadgetsButtonClicked\npress ownedGadgets\nwait 2\npress "
                "backButtonPressed\nwait 1");
        if (!err.str().empty()) throw std::runtime_error("the bench life: " + err.str());
    }
    ~BenchLife() {
        driver.reset();
        hooks.reset();
        game.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    BenchLife(const BenchLife&) = delete;
    BenchLife& operator=(const BenchLife&) = delete;

    void play(const std::string& script) {
        std::istringstream in(script);
        driver->run(in);
    }
    static void finish(Game& g) {
        for (int i = 0; i < 43; ++i) g.engine.frame(platform::ScriptDriver::kFrame);
    }
    static void hideFortyDays(Game& g) {
        if (auto* panel = g.engine.root()->FindIncludingInactive("wendlorPopUp"))
            panel->SetActive(false);
    }
    // A day press and its finish, as the window plays it at 60 frames a second.
    void press() {
        day->onButtonClick();
        finish(*game);
        if (!fortyDays) fortyDays = game->engine.root()->FindIncludingInactive("wendlorPopUp");
        if (fortyDays) fortyDays->SetActive(false);
    }
    platform::GameObject* fortyDays = nullptr;
    // The objects in the scene, or only those shown.
    size_t sceneObjects(bool shownOnly = false) const {
        size_t n = 0;
        std::vector<const platform::GameObject*> stack{game->engine.root()};
        while (!stack.empty()) {
            const platform::GameObject* o = stack.back();
            stack.pop_back();
            if (shownOnly && !o->activeSelf()) continue;
            ++n;
            for (const auto& c : o->children()) stack.push_back(c.get());
        }
        return n;
    }
};

}  // namespace bench
