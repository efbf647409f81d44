// A whole game on the virtual clock for scenario tests: built from the real content, driven
// with the script driver's commands, read back through its output.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <sstream>
#include <string>

#include "platform/Database.h"
#include "platform/GameStorage.h"
#include "platform/text/ScriptDriver.h"
#include "scenes/Game.h"
#include "scenes/GameHooks.h"

struct HarnessOptions {
    uint64_t seed = 7;
    // False: the run's seed is drawn at launch, as without --seed.
    bool seeded = true;
    std::filesystem::path dataDir;  // empty: in memory
    std::unique_ptr<platform::Random> random;
};

class Harness {
public:
    explicit Harness(HarnessOptions options = {}) {
        GameOptions o;
        o.contentDir = CAMPUS_SOURCE_CONTENT_DIR;
        o.dataDir = options.dataDir;
        o.seeded = options.seeded;
        o.seed = options.seed;
        o.random = std::move(options.random);
        std::string error;
        game = Game::create(std::move(o), error);
        if (!game) throw std::runtime_error("the game did not start: " + error);
        hooks = std::make_unique<GameHooks>(*game);
        driver = std::make_unique<platform::ScriptDriver>(game->engine, *hooks, out, err);
        game->start();
    }

    // The driver holds references to the streams: never move a harness.
    Harness(Harness&&) = delete;

    // Runs script lines; returns the number that failed. Output and errors accumulate.
    int run(const std::string& script) {
        std::istringstream in(script);
        return driver->run(in);
    }
    // Runs lines that must all succeed.
    void play(const std::string& script) {
        std::string before = err.str();
        int failures = run(script);
        EXPECT_EQ(failures, 0) << err.str().substr(before.size());
    }
    // The output of one command, on its own.
    std::string output(const std::string& line) {
        out.str("");
        EXPECT_TRUE(driver->runLine(line, 0)) << err.str();
        return out.str();
    }
    std::string show(const std::string& name) {
        std::string s = output("show " + name);
        if (!s.empty() && s.back() == '\n') s.pop_back();
        return s;
    }
    // A new game from the title form, left at the end of the first day's finish.
    void newGame(const std::string& first = "Ana", const std::string& last = "Okafor",
                 const std::string& gender = "femaleButton") {
        play("wait 0.6\npress newGameButtonClick\nwait 0.6\ntype nameInputField " + first +
             "\ntype lastNameInputField " + last);
        // A gender button is non-interactable while its gender is the chosen one.
        if (show(gender).find("| interactable") != std::string::npos) play("press " + gender);
        play("press startButton\nwait 0.2\nwait 0.7\n");
    }
    void nextDay() { play("press daybutton\nwait 0.7\n"); }

    player& record() { return game->player; }

    std::unique_ptr<Game> game;
    std::unique_ptr<GameHooks> hooks;
    std::ostringstream out, err;
    std::unique_ptr<platform::ScriptDriver> driver;
};

// A fresh folder under the system temp folder, removed afterwards.
class TempDir {
public:
    TempDir() {
        static int counter = 0;
        path = std::filesystem::temp_directory_path() /
               ("campus-days-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// A game whose life is kept in a real file in `dir`, as a player's would be.
// A save folder as an older build left it: the whole record (log and lists inside) under
// "player", and a launch counter that says the game has run before.
inline ::testing::AssertionResult savedByAnOlderBuild(const TempDir& dir,
                                                      const nlohmann::json& record) {
    platform::GameStorage s(platform::Database::fileIn(dir.path));
    std::string error;
    if (!s.save("player", record, error) || !s.setInt("TimesLaunched", 3, error))
        return ::testing::AssertionFailure() << error;
    return ::testing::AssertionSuccess();
}

inline Harness onDisk(const TempDir& dir, uint64_t seed = 7) {
    HarnessOptions o;
    o.seed = seed;
    o.dataDir = dir.path;
    return Harness(std::move(o));
}

// The title offers Continue (once its panels are in).
inline bool continueOffered(Harness& h) {
    h.play("wait 0.6");
    return h.show("continueGameButton").find("| interactable") != std::string::npos;
}

// The day numbers of the log's headings, in order: "1,2,3,".
inline std::string headings(const player& p) {
    std::string out;
    for (const auto& e : p.actionLog)
        if (e.find("<b>Day: ") != std::string::npos)
            out += std::string(e.substr(e.find("Day: ") + 5, e.find("</b>") - e.find("Day: ") - 5)) + ",";
    return out;
}
