// Damage the title's check must see as Continue would: a log length out of range in the newest
// record, a missing log row, a broken list of owned assets, a snapshot kept under a day that
// cannot be. What can be continued falls back to the newest good day and says so; what cannot
// is kept aside before a new life is written.
#include <gtest/gtest.h>

#include <set>

#include "day/events.h"
#include "life/savedKeys.h"
#include "platform/Database.h"
#include "support/Harness.h"

namespace {

std::shared_ptr<platform::Database> openFile(const TempDir& dir) {
    std::string error;
    std::shared_ptr<platform::Database> db =
        platform::Database::open(platform::Database::fileIn(dir.path), error);
    EXPECT_TRUE(db) << error;
    return db;
}

void sql(platform::Database& db, const std::string& text) {
    std::string error;
    ASSERT_TRUE(db.exec(text, error)) << error;
}

int64_t number(platform::Database& db, const std::string& query) {
    std::string error;
    auto st = db.prepare(query, error);
    EXPECT_TRUE(st) << error;
    if (!st || st->step() != platform::Statement::Step::Row) return -1;
    return st->columnInt(0);
}

// A life of five days (headings 1 to 5), left on the disk.
void fiveDays(const TempDir& dir) {
    Harness first = onDisk(dir);
    first.newGame();
    for (int i = 0; i < 4; ++i) first.nextDay();
}

constexpr const char* kNewest = " WHERE day = (SELECT max(day) FROM life)";

TEST(Damage, ALogLengthOutOfRangeFallsBackToTheNewestGoodDayAndKeepsTheLog) {
    const char* lengths[] = {"0", "-1", "2", "log_length - 1"};
    for (const char* length : lengths) {
        SCOPED_TRACE(length);
        TempDir dir;
        fiveDays(dir);
        sql(*openFile(dir), std::string("UPDATE life SET log_length = ") + length + kNewest);

        Harness again = onDisk(dir);
        ASSERT_TRUE(continueOffered(again));
        EXPECT_EQ(again.show("saveProblemText"),
                  "Your last save was damaged; you continue from day 4.");
        again.play("press continueGameButton\nwait 0.1\nwait 0.6\nwait 0.7");
        EXPECT_EQ(headings(again.record()), "1,2,3,4,5,");
        // The day's save kept the history: the stored log is the life's, not two rows.
        auto db = openFile(dir);
        EXPECT_EQ(number(*db, "SELECT count(*) FROM life_log"),
                  static_cast<int64_t>(again.record().actionLog.size()));
    }
}

// A key the newest day holds that its reader refuses (the goal's record changed into
// something no goal is) gives way to the newest day whose keys all read, as a damaged record
// does: the life goes on from there and says so.
TEST(Damage, AKeyTheNewestDayHoldsThatDoesNotReadFallsBackToTheDayBefore) {
    const char* damages[] = {
        "json_set(record, '$.withDay.goal.patch.current', 'not a term')",
        "json_set(record, '$.withDay.goal.patch.milestones', json('[1, 2]'))",
    };
    for (const char* damage : damages) {
        SCOPED_TRACE(damage);
        TempDir dir;
        fiveDays(dir);
        sql(*openFile(dir), std::string("UPDATE life SET record = ") + damage + kNewest);

        Harness again = onDisk(dir);
        ASSERT_TRUE(continueOffered(again));
        again.play("press continueGameButton\nwait 0.1\nwait 0.6\nwait 0.7");
        ASSERT_EQ(again.game->engine.sceneName(), Game::kMainScene) << "the life goes on";
        EXPECT_EQ(headings(again.record()), "1,2,3,4,5,") << "from day 4, its day pressed again";
        EXPECT_NE(again.output("popup").find("you continue from day 4"), std::string::npos)
            << again.output("popup");
    }
}

// A key of each kind a continue reads beside the record, and a value its reader refuses.
struct KeyDamage {
    const char* key;
    const char* value;  // SQL
};
constexpr KeyDamage kKeyDamages[] = {
    {"goal", "'{\"terms\": 5}'"},
    {"lifeStories", "'{\"not\": \"a list\"}'"},
    {"assets", "'{\"ownedVehicleLists\": 5}'"},
    {"lifeSeed", "'\"twelve\"'"},
    {"lifeId", "'\"-not an id\"'"},
};

// The title reads every such key as Continue does: with no good version of it kept anywhere
// the life is refused on the title, saying which key; what the title offers, Continue takes.
TEST(Damage, AKeyWithNoGoodVersionKeptIsRefusedOnTheTitleNamingIt) {
    for (const KeyDamage& d : kKeyDamages) {
        SCOPED_TRACE(d.key);
        TempDir dir;
        fiveDays(dir);
        {
            auto db = openFile(dir);
            const std::string key = d.key;
            ASSERT_GE(number(*db, "SELECT count(*) FROM saves WHERE key = '" + key + "'"), 1);
            sql(*db, "UPDATE saves SET value = " + std::string(d.value) + " WHERE key = '" + key +
                         "' OR key GLOB '" + key + "@*'");
        }
        Harness again = onDisk(dir);
        EXPECT_FALSE(continueOffered(again));
        const std::string problem = again.show("saveProblemText");
        EXPECT_NE(problem.find("could not be read"), std::string::npos) << problem;
        EXPECT_NE(problem.find(std::string("\"") + d.key + "\" is not readable"), std::string::npos)
            << problem;
    }
}

// The newest day's version of such a key is damaged (the day wrote a new version of it, and
// that version no longer reads) while the days before name a good older one: the title offers
// the life from the newest day whose keys all read, says so, and Continue plays from there.
TEST(Damage, ADamagedNewestVersionOfAKeyIsOfferedFromTheDayBeforeOnTheTitle) {
    for (const KeyDamage& d : kKeyDamages) {
        SCOPED_TRACE(d.key);
        TempDir dir;
        fiveDays(dir);
        {
            auto db = openFile(dir);
            const std::string key = d.key;
            sql(*db,
                "UPDATE saves SET value = " + std::string(d.value) + " WHERE key = '" + key + "'");
            sql(*db, "UPDATE saves SET value = json_set(value, '$." + key +
                         "', 'a newer version') WHERE key = 'stored'");
            sql(*db, "UPDATE life SET record = json_set(record, '$.withDay." + key +
                         "', 'a newer version')" + kNewest);
        }
        Harness again = onDisk(dir);
        ASSERT_TRUE(continueOffered(again)) << again.show("saveProblemText");
        EXPECT_EQ(again.show("saveProblemText"),
                  "Your last save was damaged; you continue from day 4.");
        again.play("press continueGameButton\nwait 0.1\nwait 0.6\nwait 0.7");
        ASSERT_EQ(again.game->engine.sceneName(), Game::kMainScene) << "the life goes on";
        EXPECT_EQ(headings(again.record()), "1,2,3,4,5,") << "from day 4, its day pressed again";
        EXPECT_NE(again.output("popup").find("you continue from day 4"), std::string::npos)
            << again.output("popup");
    }
}

// The title's readers are those of the keys the day cycle reads back: a key the main screen
// reads that the title did not would let the title offer what Continue refuses.
TEST(Damage, TheTitleReadsEveryKeyTheDayCycleReadsBack) {
    Harness h;
    h.newGame();
    std::set<std::string> dayReads, titleReads;
    for (const auto& part : h.game->dayCycle()->savedWithLife)
        if (part.read) dayReads.insert(part.key);
    for (const auto& reader : life::continueReaders()) titleReads.insert(reader.key);
    EXPECT_EQ(titleReads, dayReads);
}

// A day kept under a number no save gives: every fall-back says so.
TEST(Damage, ADayKeptUnderAnImpossibleNumberIsPassedOverAndSaidToBe) {
    const char* days[] = {"-5", "0", "99999999", "day + 40"};
    for (const char* day : days) {
        SCOPED_TRACE(day);
        TempDir dir;
        fiveDays(dir);
        sql(*openFile(dir), std::string("UPDATE life SET day = ") + day + kNewest);
        Harness again = onDisk(dir);
        ASSERT_TRUE(continueOffered(again));
        EXPECT_EQ(again.show("saveProblemText"),
                  "Your last save was damaged; you continue from day 4.");
        again.play("press continueGameButton\nwait 0.1");
        EXPECT_NE(again.output("popup").find("Your last save was damaged"), std::string::npos);
        again.play("wait 0.6\nwait 0.7");
        EXPECT_EQ(headings(again.record()), "1,2,3,4,5,");
    }
}

// What Continue refuses, the title does not offer; and a new life keeps the refused file aside.
TEST(Damage, WhatContinueRefusesIsNotOfferedAndIsKeptAsideBeforeANewLife) {
    const char* damages[] = {
        "DELETE FROM life_log WHERE seq = 3",
        "UPDATE saves SET value = '{\"ownedVehicleLists\": 5}' WHERE key = 'assets'",
        "UPDATE saves SET value = '{\"ownedGadgetLists\": [5]}' WHERE key = 'assets'",
        "UPDATE saves SET value = 'not json' WHERE key = 'assets'",
    };
    for (const char* damage : damages) {
        SCOPED_TRACE(damage);
        TempDir dir;
        fiveDays(dir);
        {
            auto db = openFile(dir);
            ASSERT_EQ(number(*db, "SELECT count(*) FROM saves WHERE key = 'assets'"), 1);
            sql(*db, damage);
        }
        Harness again = onDisk(dir);
        EXPECT_FALSE(continueOffered(again));
        EXPECT_NE(again.show("saveProblemText").find("could not be read"), std::string::npos)
            << again.show("saveProblemText");
        again.newGame("Bo", "Lind");
        again.play("wait 0.5");
        std::vector<std::filesystem::path> aside;
        for (const auto& e : std::filesystem::directory_iterator(dir.path))
            if (e.path().filename().string().starts_with("campus-days.unreadable-"))
                aside.push_back(e.path());
        ASSERT_EQ(aside.size(), 1u);
        std::string error;
        auto kept = platform::Database::openReadOnly(aside[0], error);
        ASSERT_TRUE(kept) << error;
        EXPECT_EQ(number(*kept, "SELECT count(*) FROM life"), 5);
    }
}

}  // namespace

namespace {

// A name that is not UTF-8 already in the life (typed before fields checked it): the days are
// still saved and the script's state still prints.
TEST(Damage, ANameThatIsNotUtf8CostsNoSaveAndNoPrint) {
    for (const char* bad : {"A\xC0\x80na", "\xED\xA0\x80"}) {
        TempDir dir;
        Harness h = onDisk(dir);
        h.newGame();
        h.record().name = bad;
        h.game->dayCycle()->playerName = bad;
        h.nextDay();
        EXPECT_EQ(h.output("popup").find("Not saved"), std::string::npos) << h.output("popup");
        EXPECT_FALSE(h.game->lifeUnsaved());
        const std::string state = h.output("state");
        EXPECT_NE(state.find("\"name\""), std::string::npos);
    }
}

}  // namespace
