// What the player sees of the save file: a save that fails, a record that is out of range or
// damaged, a save from before the log had its own table, and a launch counter that was lost.
#include <gtest/gtest.h>

#include <climits>

#include "day/events.h"
#include "platform/Database.h"
#include "state/earnings.h"
#include "state/savedLife.h"
#include "support/Harness.h"
#include "support/RefusedSaves.h"

namespace {

using nlohmann::json;

// Opens the test's own connection to the save file in `dir`, next to the one a running game holds.
// A gtest ASSERT needs a function returning void, so a failed open is only recorded here and comes
// back as null.
std::shared_ptr<platform::Database> openFile(const TempDir& dir) {
    std::string error;
    std::shared_ptr<platform::Database> db =
        platform::Database::open(platform::Database::fileIn(dir.path), error);
    EXPECT_TRUE(db) << error;
    return db;
}

// Runs `text` on the test's connection. The ASSERT leaves this helper only: a statement that fails
// marks the test as failed, but the caller goes on with its next line.
void sql(platform::Database& db, const std::string& text) {
    std::string error;
    ASSERT_TRUE(db.exec(text, error)) << error;
}

// The save is made to fail while the game runs. The first failed day brings the pop-up, the second
// only keeps the marker lit, and quitting then asks a question of its own.
TEST(SaveFile, AFailedSaveIsSaidOnceMarkedWhileItLastsAndQuittingAsksFirst) {
    TempDir dir;
    Harness h = onDisk(dir);
    h.newGame();
    auto db = openFile(dir);
    // The refusal is a trigger stored in the database, so it also stops saves made over the game's
    // own connection, and it lasts until it is dropped.
    sql(*db, kRefuseSaves);
    auto* marker = h.game->engine.root()->FindIncludingInactive("saveMarker");
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(marker->activeInHierarchy());

    h.nextDay();
    const std::string popup = h.output("popup");
    EXPECT_NE(popup.find("header: Not saved"), std::string::npos) << popup;
    EXPECT_NE(popup.find("disk is full"), std::string::npos) << popup;
    EXPECT_TRUE(marker->activeInHierarchy());
    EXPECT_TRUE(h.game->lifeUnsaved());
    h.play("press closePopUp\nwait 0.1");
    h.nextDay();
    EXPECT_EQ(h.output("popup").find("pop-up: shown"), std::string::npos);  // said once
    EXPECT_TRUE(marker->activeInHierarchy());

    h.play("press quitButton");
    // rfind with position 0 is a "starts with" test: the question must open with the unsaved
    // wording, and whatever follows it is left free.
    EXPECT_EQ(h.show("quitQuestion").rfind(events::kQuitUnsaved, 0), 0u) << h.show("quitQuestion");
    // Here Yes does quit although the life is still unsaved, since the question has already said
    // so. The next test has the other case, where the failure is news at the quit itself.
    h.play("press onQuitYesButtonClicked\nwait 0.5");
    EXPECT_TRUE(h.game->engine.quitRequested());
    EXPECT_NE(h.output("popup").find("header: GOOD BYE"), std::string::npos);
    EXPECT_TRUE(h.game->lifeUnsaved());
}

// The last day was saved, so the player knows of no trouble when pressing Quit. The failure then
// has to be shown and the game kept open; once a later day is saved, the marker and the special
// question are gone.
TEST(SaveFile, ASaveThatFailsOnlyAtQuitStopsTheQuitAndASaveThatWorksAgainClearsTheMarker) {
    TempDir dir;
    Harness h = onDisk(dir);
    h.newGame();
    h.nextDay();
    auto db = openFile(dir);
    sql(*db, kRefuseSaves);
    h.play("press quitButton\npress onQuitYesButtonClicked\nwait 0.6");
    EXPECT_FALSE(h.game->engine.quitRequested());
    EXPECT_NE(h.output("popup").find("header: Not saved"), std::string::npos);
    h.play("press closePopUp\nwait 0.1");

    // With the trigger gone the next day's save goes through, and that one success must clear the
    // unsaved state, the marker and the quit question together.
    sql(*db, "DROP TRIGGER refuse");
    h.nextDay();
    EXPECT_FALSE(h.game->lifeUnsaved());
    EXPECT_FALSE(h.game->engine.root()->FindIncludingInactive("saveMarker")->activeInHierarchy());
    h.play("press quitButton");
    EXPECT_EQ(h.show("quitQuestion"), events::kQuitQuestion);
    h.play("press onQuitYesButtonClicked\nwait 0.5");
    EXPECT_TRUE(h.game->engine.quitRequested());
    EXPECT_FALSE(h.game->lifeUnsaved());
}

// An activity screen's own key goes down with the day, in the same transaction.
TEST(SaveFile, KeysAddedByOtherScreensAreSavedWithTheDay) {
    TempDir dir;
    Harness h = onDisk(dir);
    h.newGame();
    json assets = {{"cars", 1}};
    // The function holds `assets` by reference, so each save picks up the value of that moment.
    // That is how the assignment further down reaches the second day's save.
    h.game->dayCycle()->savedWithLife.push_back({"assets", [&assets] { return assets; }, {}, {}});
    h.nextDay();
    EXPECT_EQ(h.game->saves->load("assets").value, assets);
    // Read after the good day, before the failing one: the stored record must still show this day
    // afterwards.
    const int saved = h.record().dayCount;
    // A lone 0xE9 byte is not valid UTF-8, and nlohmann::json throws when it has to write such a
    // string. Both keys must then keep their old values; a new "player" beside an old "assets"
    // would be half a day.
    assets = json("caf\xe9");  // cannot be written: the whole day stays unsaved
    h.nextDay();
    EXPECT_TRUE(h.game->lifeUnsaved());
    EXPECT_EQ(h.game->saves->load("player").value["dayCount"], saved);
    EXPECT_EQ(h.game->saves->load("assets").value, json({{"cars", 1}}));
}

// A record a game in progress could never hold is an unreadable save, not a strange life.
TEST(SaveFile, ARecordOutOfRangeIsAnUnreadableSave) {
    // `good` is the record as JSON and `sample` the same life as a struct. Both come from a really
    // played game, so a case is refused for its one changed value and not for something missing.
    json good;
    player sample;
    {
        Harness played;
        played.newGame();
        played.nextDay();
        to_json(good, played.record());
        sample = played.record();
    }
    // The record with one list entry whose index is `index`.
    auto listed = [&](const char* list, int index) {
        // Works on a copy, so no case carries over into the next. The name must be one of the four
        // below; any other would give back the good record unchanged.
        player p = sample;
        // Generic because the lists may hold different entry types; it needs no more of them than
        // a default entry with an `index`.
        auto add = [index](auto& entries) {
            entries.emplace_back();
            entries.back().index = index;
        };
        if (std::string(list) == "classmatesList") add(p.classmatesList);
        if (std::string(list) == "teachersList") add(p.teachersList);
        if (std::string(list) == "buddyList") add(p.buddyList);
        if (std::string(list) == "exList") add(p.exList);
        json r;
        to_json(r, p);
        return r;
    };
    struct Case {
        const char* what;
        json record;
    };
    // The good record with one field replaced, for values that sit directly in the record and not
    // in a list.
    auto with = [&](const char* field, json value) {
        json r = good;
        r[field] = std::move(value);
        return r;
    };
    const Case cases[] = {
        {"health 1000", with("health", 1000)},
        {"health -50", with("health", -50)},
        {"Bank -500000", with("Bank", -500000)},
        {"day -5", with("dayCount", -5)},
        {"age INT_MAX", with("age", INT_MAX)},
        {"hours 25", with("hoursLeft", 25)},
        {"weekday Funday", with("weekCount", "Funday")},
        {"an empty record", json::object()},
        {"classmate index INT_MAX", listed("classmatesList", INT_MAX)},
        {"teacher index INT_MAX", listed("teachersList", INT_MAX)},
        {"buddy index -1", listed("buddyList", -1)},
        {"ex index INT_MAX", listed("exList", INT_MAX)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        ASSERT_TRUE(savedByAnOlderBuild(dir, c.record));
        Harness h = onDisk(dir);
        EXPECT_FALSE(continueOffered(h));
        EXPECT_NE(h.show("saveProblemText").find("could not be read"), std::string::npos);
        // A new game must not destroy what could not be read: the old file has to be found again
        // under the moved-aside path.
        h.newGame();
        EXPECT_TRUE(std::filesystem::exists(h.game->storage->movedAside()));
    }
    // The unchanged record still loads.
    TempDir dir;
    {
        // The control for the cases above: if this record were refused too, they would prove
        // nothing about their own values. The block closes the storage before the game opens the
        // same file.
        platform::GameStorage s(platform::Database::fileIn(dir.path));
        std::string error;
        ASSERT_TRUE(s.save("player", good, error)) << error;
    }
    Harness h = onDisk(dir);
    EXPECT_TRUE(continueOffered(h));
}

// Checks the limits first on the helpers alone, then in a running game whose figures already stand
// at or near the top of int.
TEST(SaveFile, MoneyAndCountersStopAtTheirLimitsInsteadOfOverflowing) {
    struct MoneyCase {
        int bank;
        int64_t amount;
        int expected;
    };
    // One short of the top plus 100 gives exactly kMaxBank. Two INT_MAX summed as int would
    // overflow, as would INT64_MIN in an int, so amounts need the wider type. A balance already
    // past a limit stays where it is and is not pulled back to it.
    const MoneyCase money[] = {
        {10, 5, 15},
        {savedLife::kMaxBank - 1, 100, savedLife::kMaxBank},
        {INT_MAX, INT_MAX, INT_MAX},  // beyond the limit already: not made worse, not wrapped
        {0, INT64_MIN, savedLife::kMinBank},
        {INT_MIN, -1, INT_MIN},
    };
    for (const auto& c : money) EXPECT_EQ(savedLife::addMoney(c.bank, c.amount), c.expected);
    // The pay is cut to whole money before it is multiplied: 12.9 becomes 12, and 8 times 12 is
    // 96, where 8 times 12.9 would have given 103. Pay too large for an int stops at kMaxBank, and
    // NaN earns nothing.
    EXPECT_EQ(earnings::wage(8, 12.9f), 96);
    EXPECT_EQ(earnings::wage(INT_MAX, 1e30f), savedLife::kMaxBank);
    EXPECT_EQ(earnings::wage(8, std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(savedLife::nextCount(41), 42);
    EXPECT_EQ(savedLife::nextCount(INT_MAX), INT_MAX);

    Harness h;
    h.newGame();
    // A reference to the live record, so the checks after the three days see what the game made of
    // these values. Bank starts above kMaxBank and must come out unchanged, neither raised by the
    // wages nor lowered to the limit.
    player& p = h.record();
    p.Bank = INT_MAX - 5;
    p.pocketMoney = INT_MAX;
    p.employed = 1;
    p.jobHours = 8;
    p.pay = 3e38f;
    p.dayCount = INT_MAX;
    p.firstDay = INT_MAX;
    for (int i = 0; i < 3; ++i) h.nextDay();
    EXPECT_EQ(p.Bank, INT_MAX - 5);
    EXPECT_EQ(p.dayCount, INT_MAX);
    EXPECT_EQ(p.firstDay, INT_MAX);
}

// The new game is day 1 and four more days make day 5 the last save. Each case spoils only that
// row, so Continue must fall back to day 4.
TEST(SaveFile, ADamagedLastSaveGivesWayToTheDayBefore) {
    struct Case {
        const char* what;
        const char* damage;
    };
    // `damage` is an SQL expression put in as the new value of the record column. "record" sets
    // the column to itself, which leaves that case to the log length changed further down.
    const Case cases[] = {
        {"not JSON", "'{\"broken'"},
        {"out of range", "json_set(record, '$.health', 1000)"},
        {"a log shorter than it says", "record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        {
            Harness first = onDisk(dir);
            first.newGame();
            for (int i = 0; i < 4; ++i) first.nextDay();
        }
        {
            auto db = openFile(dir);
            sql(*db, std::string("UPDATE life SET record = ") + c.damage +
                         " WHERE day = (SELECT max(day) FROM life)");
            // The record stays readable here, but the row now claims 50 more log entries than were
            // stored, which must count as damage just the same.
            if (std::string(c.what) == "a log shorter than it says")
                sql(*db,
                    "UPDATE life SET log_length = log_length + 50 "
                    "WHERE day = (SELECT max(day) FROM life)");
        }
        Harness again = onDisk(dir);
        ASSERT_TRUE(continueOffered(again));
        EXPECT_EQ(again.show("saveProblemText"),
                  "Your last save was damaged; you continue from day 4.");
        // Both sentences of the title name the same life: the one Continue would play.
        again.play("press New game\nwait 0.6");
        EXPECT_EQ(again.show("newLifeQuestionText"),
                  "Start a new life? Your saved life, day 4, will be replaced.");
        again.play("press No, keep it\nwait 0.6");
        again.play("press continueGameButton\nwait 0.1");
        EXPECT_NE(again.output("popup").find("Your last save was damaged; you continue from day 4"),
                  std::string::npos);
        // Continuing goes on into the next day: day 4 is restored and day 5 begins, so the log
        // ends with 5 and the text shows Day:5.
        again.play("wait 0.6\nwait 0.7");
        EXPECT_EQ(headings(again.record()), "1,2,3,4,5,");
        EXPECT_EQ(again.show("dayText"), "Day:5");
    }
}

// Falling back to the day before brings back that day as a whole: what was owned then and
// the money it had, not a car bought afterwards with its money back.
TEST(SaveFile, FallingBackBringsTheOwnedAssetsBackToThatDay) {
    TempDir dir;
    int bankOnDay4 = 0;
    {
        Harness first = onDisk(dir);
        first.newGame();
        first.game->storeGameInfo.ownedGadgetLists.push_back({"Drone", "", "Gadget", 60, 50, 0});
        for (int i = 0; i < 3; ++i) first.nextDay();
        // Taken right after day 4 is saved and before the car is paid for, so it is the balance
        // the fallback has to bring back.
        bankOnDay4 = first.record().Bank;
        // Bought on day 4, after its save.
        first.game->storeGameInfo.ownedVehicleLists.push_back({"Sedan", "", "Vehicle", 90, 800, 0});
        first.record().Bank -= 960;
        first.nextDay();
    }
    {
        auto db = openFile(dir);
        sql(*db, "UPDATE life SET record = '{\"broken' WHERE day = (SELECT max(day) FROM life)");
    }
    Harness again = onDisk(dir);
    // The short wait stops before the next day begins, so the balance and the assets are compared
    // just as they were restored.
    again.play("wait 0.6\npress continueGameButton\nwait 0.1");
    EXPECT_NE(again.output("popup").find("you continue from day 4"), std::string::npos);
    const storeGameInfo& owned = again.game->storeGameInfo;
    EXPECT_TRUE(owned.ownedVehicleLists.empty());
    ASSERT_EQ(owned.ownedGadgetLists.size(), 1u);
    EXPECT_EQ(owned.ownedGadgetLists[0].assetName, "Drone");
    EXPECT_EQ(again.record().Bank, bankOnDay4);
}

// A record saved before the day kept its other keys still loads them from the store.
TEST(SaveFile, ARecordWithoutItsDaysKeysReadsThemFromTheStore) {
    TempDir dir;
    {
        Harness first = onDisk(dir);
        first.newGame();
        first.game->storeGameInfo.ownedGadgetLists.push_back({"Drone", "", "Gadget", 60, 50, 0});
        first.nextDay();
        // Such a build wrote every key whole each day (this one may keep a day's small change
        // in the record alone).
        ::player ignored;
        // The read is done only to get the day's "assets" value, from wherever it is kept, so that
        // it can be written whole under its own key; the player it fills is not used.
        const savedLife::Read r = savedLife::read(*first.game->saves, ignored, false);
        std::string error;
        ASSERT_TRUE(first.game->saves->save(
            "assets", savedLife::dayKey(r, *first.game->saves, "assets").value, error))
            << error;
    }
    {
        auto db = openFile(dir);
        // There is no WHERE, so every kept day loses the part that holds its other keys. The Drone
        // can then come only from the "assets" key in the store.
        sql(*db, "UPDATE life SET record = json_remove(record, '$.withDay')");
    }
    Harness again = onDisk(dir);
    again.play("wait 0.6\npress continueGameButton\nwait 0.1");
    ASSERT_EQ(again.game->storeGameInfo.ownedGadgetLists.size(), 1u);
    EXPECT_EQ(again.game->storeGameInfo.ownedGadgetLists[0].assetName, "Drone");
}

// The counter is deleted, made into text, set to 0 or dropped with its table. Continue must still
// be offered, and without a complaint, because the life itself is whole.
TEST(SaveFile, ContinueFollowsTheSavedLifeNotTheLaunchCounter) {
    const char* edits[] = {
        "DELETE FROM prefs",
        "UPDATE prefs SET value = 'lots'",
        "UPDATE prefs SET value = 0",
        "DROP TABLE prefs",
    };
    for (const char* edit : edits) {
        SCOPED_TRACE(edit);
        TempDir dir;
        {
            Harness first = onDisk(dir);
            first.newGame();
        }
        // The temporary connection is gone at the end of this statement, before the game opens the
        // file.
        sql(*openFile(dir), edit);
        Harness again = onDisk(dir);
        EXPECT_TRUE(continueOffered(again));
        EXPECT_EQ(again.show("saveProblemText"), "");
    }
}

// A save made before the log had its own table: the whole record under "player".
TEST(SaveFile, AnOldSaveLoadsAndIsConvertedAtItsNextSave) {
    TempDir dir;
    json old;
    {
        Harness played;
        played.newGame();
        played.nextDay();
        played.nextDay();
        to_json(old, played.record());
    }
    {
        // The folder is still empty, so the old layout is built by hand: the whole record, log
        // included, as one JSON text under "player".
        auto db = openFile(dir);
        sql(*db,
            "CREATE TABLE saves(key TEXT PRIMARY KEY, value TEXT NOT NULL, saved_at INTEGER);"
            "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
            "INSERT INTO prefs VALUES('TimesLaunched', 2)");
        std::string error;
        auto st = db->prepare("INSERT INTO saves(key, value) VALUES('player', ?1)", error);
        ASSERT_TRUE(st && st->bindText(1, old.dump()));
        ASSERT_EQ(st->step(), platform::Statement::Step::Done);
    }
    Harness again = onDisk(dir);
    ASSERT_TRUE(continueOffered(again));
    again.play("press continueGameButton\nwait 0.6\nwait 0.7");
    // Three days were played, and continuing begins the fourth, whose save is the one that
    // converts the file.
    EXPECT_EQ(headings(again.record()), "1,2,3,4,");
    platform::StoredLife life = again.game->saves->readLife();
    ASSERT_EQ(life.status, platform::LoadResult::Status::Ok);
    // The stored length must cover the whole log, the entries from the old record as well as those
    // of the new day.
    EXPECT_EQ(life.snapshots.front().logLength,
              static_cast<int64_t>(again.record().actionLog.size()));
    std::string error;
    auto db = openFile(dir);
    auto st = db->prepare("SELECT count(*) FROM saves WHERE key = 'player'", error);
    ASSERT_TRUE(st && st->step() == platform::Statement::Step::Row);
    // The old row must be gone after the conversion, or the file would hold the life twice, with
    // one copy falling behind.
    EXPECT_EQ(st->columnInt(0), 0);
}

}  // namespace
