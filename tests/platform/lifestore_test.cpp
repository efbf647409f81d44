// The saved life in the store: the log appended to rather than rewritten, the kept snapshots,
// saves from before the log had its own table, and files that are not the game's or cannot be
// written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>

#include "platform/Database.h"
#include "platform/GameStorage.h"
#include "platform/SaveStore.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Status = LoadResult::Status;

// Each test works in a folder of its own, with `file` as the database path in it. The static
// helpers take a `SaveStore&`, so the same steps run on the SQLite store, the memory store and
// `GameStorage`.
class LifeStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter separates the tests of one process and the process id separates processes
        // running at once. An id can come round again, so a folder left under the same name is
        // removed before use.
        static std::atomic<int> counter{0};
        dir = fs::temp_directory_path() /
              ("campus-days-life-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = Database::fileIn(dir);
    }
    void TearDown() override {
        // Write permission comes back first: a test that stopped after taking it away would leave
        // a folder whose entries cannot be removed. The `error_code` forms report a failure
        // instead of throwing out of the teardown.
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }
    // Every call opens another connection to the same file. The check is an EXPECT because gtest's
    // ASSERT macros return without a value and so need a void function; after a failure the caller
    // gets null.
    std::shared_ptr<Database> openDb() {
        std::string error;
        std::shared_ptr<Database> db = Database::open(file, error);
        EXPECT_TRUE(db) << error;
        return db;
    }
    static void sql(Database& db, std::string_view text) {
        std::string error;
        // A failed ASSERT here leaves this helper, not the test that called it: the failure is
        // recorded and the test goes on.
        ASSERT_TRUE(db.exec(text, error)) << error;
    }
    static std::string read(const fs::path& p) {
        // Binary mode keeps the bytes as they are, for before-and-after comparisons. A file that
        // cannot be opened reads as an empty string.
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Reads as many entries as the store itself says it holds, so a count that disagrees with the
    // stored entries shows up as a failed read.
    static LogBook log(SaveStore& store) {
        StoredLife life = store.readLife();
        LogBook out;
        std::string error;
        EXPECT_TRUE(store.readLog(life.logCount, out, error)) << error;
        return out;
    }
    // `logStored` is the caller's claim of how many leading entries the store already has; 0 has
    // the log written from its start. `entries` is always the whole log, not just the new part.
    static bool saveDay(SaveStore& store, int64_t day, const LogBook& entries, size_t logStored,
                        SaveStore::Entries extra = {}) {
        LifeSave s;
        s.day = day;
        // The day goes into the record too, so a test that loads the life back can tell which
        // day's record it got.
        s.record = json{{"firstDay", day}}.dump();
        // `LifeSave` holds a pointer to the log, so the log must outlive the `saveLife` call. A
        // braced list passed to `saveDay` does, since a temporary lasts until the end of the
        // calling statement.
        s.log = &entries;
        s.logStored = logStored;
        s.extra = std::move(extra);
        std::string error;
        const bool ok = store.saveLife(std::move(s), error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }

    // The message of a day's save that must fail.
    static std::string saveDayFails(SaveStore& store) {
        LogBook entries = {"a"};
        LifeSave s;
        s.day = 1;
        s.record = "{}";
        s.log = &entries;
        std::string error;
        EXPECT_FALSE(store.saveLife(std::move(s), error));
        return error;
    }

    fs::path dir;
    fs::path file;
};

// A new life's first save keeps the life it replaces in the same transaction: on a full disk
// neither is written (the old life stays saved, the hall as it was, and the save says why);
// once there is room again the next save writes both.
TEST_F(LifeStoreTest, ANewLifeAndTheKeepingOfTheOldOneAreOneWrite) {
    auto db = openDb();
    std::string error;
    auto store = SqliteSaveStore::create(db, error);
    ASSERT_TRUE(store) << error;
    const LogBook old = {"the old life's day 1", "day 2", "day 3"};
    // Each of the three saves claims nothing stored and so rewrites the log: it ends at three
    // entries, not nine, with day 3 the newest. Both figures are checked again after the failed
    // save.
    for (int64_t day = 1; day <= 3; ++day) ASSERT_TRUE(saveDay(*store, day, old, 0));
    // The disk is full: the file may not grow by a page.
    auto pages = db->prepare("PRAGMA page_count", error);
    ASSERT_TRUE(pages && pages->step() == Statement::Step::Row) << error;
    const int64_t full = pages->columnInt(0);
    // Ends the statement, which has stepped to a row but not to its end, so that it holds nothing
    // open on the connection during the writes that follow.
    pages.reset();
    sql(*db, "PRAGMA max_page_count = " + std::to_string(full));
    // Far more than the free space inside the existing pages could take: with pages of 4096 bytes,
    // 200,000 bytes need about 49 of them.
    const std::string whole(200'000, 'w');  // the old life, whole, needs room
    // Nothing is written here; the old life waits for the next `saveLife`. It goes on waiting when
    // that save fails, which is why the second save below keeps it without being handed it again.
    store->keepWithNextSave({{0, "{\"name\":\"Old\"}", whole, false}});
    const LogBook fresh = {"the new life's first day"};
    LifeSave first;
    first.day = 1;
    first.record = json{{"name", "New"}}.dump();
    first.log = &fresh;
    // Passed as a copy, not moved, because the very same save is tried again once there is room.
    EXPECT_FALSE(store->saveLife(first, error));
    EXPECT_NE(error.find("could not be kept in the hall"), std::string::npos) << error;
    StoredLife life = store->readLife();
    ASSERT_EQ(life.status, Status::Ok) << life.error;
    EXPECT_EQ(life.snapshots.front().day, 3) << "the old life stays saved";
    EXPECT_EQ(life.logCount, 3);
    std::vector<KeptLife> kept;
    ASSERT_TRUE(store->readLives(kept, error)) << error;
    EXPECT_TRUE(kept.empty());

    // Lifts the cap far above the file's size, so the retry differs from the failed save in
    // nothing but the room it has.
    sql(*db, "PRAGMA max_page_count = 1073741823");
    ASSERT_TRUE(store->saveLife(first, error)) << error;
    life = store->readLife();
    EXPECT_EQ(life.snapshots.front().day, 1);
    EXPECT_EQ(life.snapshots.front().record, first.record);
    ASSERT_TRUE(store->readLives(kept, error)) << error;
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].whole, whole);
}

// The hall's figures have a table of their own, read without the lives' summaries or wholes.
// A file from before that table gets it filled from the summaries when it is next opened for
// writing; opened for reading only, its figures are read from the summaries.
TEST_F(LifeStoreTest, AHallFromBeforeItsFiguresTableReadsAndIsFilledIn) {
    std::string error;
    {
        auto db = openDb();
        auto store = SqliteSaveStore::create(db, error);
        ASSERT_TRUE(store) << error;
        // One life has a summary with figures in it, the other a summary that is not JSON, so both
        // ways of getting the figures have to cope with a summary they cannot parse.
        ASSERT_TRUE(store->keepLives(
            {{0, json{{"name", "Ana"}, {"days", 12}, {"gpa", 3.25}, {"id", "a1"}}.dump(), "{}",
              false},
             {0, "{broken", "{}", true}},
            error))
            << error;
        // Without the table the file looks like one from before it existed. The block's end then
        // closes the store and the connection, so the next open starts afresh.
        sql(*db, "DROP TABLE lives_figures");
    }
    // Run on both opens, so figures taken from the summaries and figures taken from the table must
    // agree. The broken summary must not fail the whole read: its life is still listed, marked as
    // not readable, and its text comes back unchanged.
    auto check = [&](SaveStore& store, const char* how) {
        std::vector<KeptFigures> figures;
        ASSERT_TRUE(store.readLifeFigures(figures, error)) << how << ": " << error;
        ASSERT_EQ(figures.size(), 2u) << how;
        EXPECT_EQ(figures[0].name, "Ana") << how;
        EXPECT_EQ(figures[0].days, 12) << how;
        EXPECT_DOUBLE_EQ(figures[0].gpa, 3.25) << how;
        EXPECT_EQ(figures[0].lifeId, "a1") << how;
        EXPECT_TRUE(figures[0].readable) << how;
        EXPECT_FALSE(figures[1].readable) << how;
        EXPECT_TRUE(figures[1].imported) << how;
        std::string summary;
        ASSERT_TRUE(store.readLifeSummary(figures[1].id, summary, error)) << error;
        EXPECT_EQ(summary, "{broken") << how;
    };
    {
        // The read-only open has to come first: opening for writing makes the table, and after
        // that the summaries would no longer be the source of the figures.
        auto db = Database::openReadOnly(file, error);
        ASSERT_TRUE(db) << error;
        auto store = SqliteSaveStore::create(std::shared_ptr<Database>(std::move(db)), error);
        ASSERT_TRUE(store) << error;
        check(*store, "read only");
    }
    auto db = openDb();
    auto store = SqliteSaveStore::create(db, error);
    ASSERT_TRUE(store) << error;
    // The table was dropped above, so finding its columns here shows that opening for writing made
    // it again.
    EXPECT_EQ(db->columns("lives_figures", error).size(), 13u) << "made and filled in";
    check(*store, "filled in");
}

TEST_F(LifeStoreTest, ADaySaveWritesOnlyTheNewLogEntries) {
    auto db = openDb();
    std::string error;
    auto store = SqliteSaveStore::create(db, error);
    ASSERT_TRUE(store) << error;
    ASSERT_TRUE(saveDay(*store, 1, {"a", "b"}, 0));
    // Mark a stored entry: a save that rewrote the log would put the original back.
    sql(*db, "UPDATE life_log SET entry = 'marked' WHERE seq = 0");

    // `log` is the whole log handed to the save, `logStored` the caller's claim, and `expected`
    // what the table holds afterwards.
    struct Case {
        const char* what;
        LogBook log;
        size_t logStored;
        LogBook expected;
    };
    // The cases share one store and depend on their order. The first leaves three entries; the
    // second claims 9 while 3 are stored, so writing starts at "d" and no gap appears; the third
    // claims 0, and the mark goes with the old log.
    const Case cases[] = {
        {"the next day appends", {"a", "b", "c"}, 2, {"marked", "b", "c"}},
        {"the caller claims more than is stored: the store writes from its own end",
         {"a", "b", "c", "d", "e"},
         9,
         {"marked", "b", "c", "d", "e"}},
        {"a new life rewrites its log", {"x"}, 0, {"x"}},
    };
    int64_t day = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The two appending cases become days 2 and 3. The case that claims nothing stored is a
        // new life and starts at day 1 again, without using up a day number.
        ASSERT_TRUE(saveDay(*store, c.logStored == 0 ? 1 : day++, c.log, c.logStored));
        EXPECT_EQ(log(*store), c.expected);
        EXPECT_EQ(store->readLife().snapshots.front().logLength,
                  static_cast<int64_t>(c.log.size()));
    }
}

TEST_F(LifeStoreTest, TheLastSevenDaysAreKeptAndAnEarlierDayStartsOverFromThere) {
    // Both stores must give the same answers here, so that a test run on the memory store means
    // the same as one on SQLite.
    for (bool memory : {false, true}) {
        SCOPED_TRACE(memory ? "memory" : "sqlite");
        std::unique_ptr<SaveStore> store;
        std::string error;
        if (memory) {
            store = std::make_unique<MemorySaveStore>();
        } else {
            fs::remove(file);
            store = SqliteSaveStore::create(openDb(), error);
        }
        ASSERT_TRUE(store) << error;
        LogBook entries;
        for (int day = 1; day <= 10; ++day) {
            // Taken before the day's entry is added, so each save claims everything but that
            // entry. One entry a day also makes a snapshot's log length equal its day: 10 down to
            // 4 for the seven that are kept.
            const size_t stored = entries.size();
            entries.push_back("day " + std::to_string(day));
            ASSERT_TRUE(saveDay(*store, day, entries, stored));
        }
        StoredLife life = store->readLife();
        ASSERT_EQ(life.status, Status::Ok);
        ASSERT_EQ(life.snapshots.size(), 7u);
        for (size_t i = 0; i < 7; ++i) {
            EXPECT_EQ(life.snapshots[i].day, 10 - static_cast<int64_t>(i));
            EXPECT_EQ(life.snapshots[i].logLength, 10 - static_cast<int64_t>(i));
        }
        // Continued from day 6: days 7 to 10 are gone, the log ends with day 6's entries.
        entries.resize(6);
        entries.push_back("another day 7");
        // Here the claim is lower than what is stored, 6 against 10, and the claim decides:
        // entries 7 to 10 give way to the new one. Of the kept days 4 to 10, those from 7 on are
        // replaced by the new day 7, which leaves four.
        ASSERT_TRUE(saveDay(*store, 7, entries, 6));
        life = store->readLife();
        EXPECT_EQ(life.snapshots.front().day, 7);
        EXPECT_EQ(life.snapshots.size(), 4u);  // days 4 to 7
        EXPECT_EQ(life.logCount, 7);
        EXPECT_EQ(log(*store).back(), "another day 7");
        // `load` puts the life together again as one JSON value: the newest day's record, with the
        // log beside it under `actionLog`.
        LoadResult whole = store->load("player");
        ASSERT_EQ(whole.status, Status::Ok) << whole.error;
        EXPECT_EQ(whole.value["firstDay"], 7);
        EXPECT_EQ(whole.value["actionLog"], json(entries));
    }
}

TEST_F(LifeStoreTest, AWholeRecordFromBeforeIsReadAsItIsAndReplacedByTheNextDay) {
    auto db = openDb();
    std::string error;
    auto store = SqliteSaveStore::create(db, error);
    ASSERT_TRUE(store) << error;
    const json old = {{"firstDay", 4}, {"actionLog", {"one", "two"}}};
    // Saving under the "player" key writes the life as a single record with its log inside, the
    // form used before the log had its own table.
    ASSERT_TRUE(store->saveMany({{"player", old}, {"events", {{"days", 3}}}}, error)) << error;
    StoredLife life = store->readLife();
    ASSERT_EQ(life.status, Status::Ok);
    ASSERT_EQ(life.snapshots.size(), 1u);
    // A length of -1 marks a snapshot whose log is inside its record, so there is nothing to read
    // from the log table for it.
    EXPECT_EQ(life.snapshots[0].logLength, -1);
    EXPECT_EQ(json::parse(life.snapshots[0].record), old);

    ASSERT_TRUE(saveDay(*store, 5, {"one", "two", "three"}, 0, {{"events", {{"days", 4}}}}));
    // Counts the row in the table itself, because `load("player")` would answer from the new day
    // and could not show whether the old record was still there.
    auto st = db->prepare("SELECT count(*) FROM saves WHERE key = 'player'", error);
    ASSERT_TRUE(st && st->step() == Statement::Step::Row);
    EXPECT_EQ(st->columnInt(0), 0);
    EXPECT_EQ(log(*store), (LogBook{"one", "two", "three"}));
    EXPECT_EQ(store->load("events").value, json({{"days", 4}}));
    // And a whole record saved the old way replaces the life again.
    ASSERT_TRUE(store->save("player", old, error)) << error;
    EXPECT_EQ(store->load("player").value, old);
}

TEST_F(LifeStoreTest, AnExtraKeyThatCannotBeWrittenLeavesTheDayUnsaved) {
    for (bool memory : {false, true}) {
        SCOPED_TRACE(memory ? "memory" : "sqlite");
        std::unique_ptr<SaveStore> store;
        std::string error;
        if (memory) {
            store = std::make_unique<MemorySaveStore>();
        } else {
            fs::remove(file);
            store = SqliteSaveStore::create(openDb(), error);
        }
        // Day 1 gives "assets" a good value, so the failed save below has something it could
        // wrongly replace.
        ASSERT_TRUE(saveDay(*store, 1, {"a"}, 0, {{"assets", {{"car", 1}}}}));
        LifeSave s;
        LogBook entries = {"a", "b"};
        s.day = 2;
        s.record = "{}";
        s.log = &entries;
        s.logStored = 1;
        // The byte 0xE9 alone is not valid UTF-8. The JSON value can hold it, but turning it into
        // text fails, and the store has to report that as a failed save that names the key.
        s.extra = {{"assets", json("caf\xe9")}};
        EXPECT_FALSE(store->saveLife(std::move(s), error));
        EXPECT_NE(error.find("assets"), std::string::npos) << error;
        StoredLife life = store->readLife();
        EXPECT_EQ(life.snapshots.front().day, 1);
        EXPECT_EQ(life.logCount, 1);
        // The day, its log entry and the extra key stand or fall together: all three still read as
        // day 1 left them.
        EXPECT_EQ(store->load("assets").value, json({{"car", 1}}));
    }
}

// A database that is not the game's is kept aside like an unreadable file and never written.
TEST_F(LifeStoreTest, AForeignDatabaseIsNeverWrittenInto) {
    // The second one has a table named `saves`, as the game's file does, but with other columns: a
    // matching table name alone must not make a file count as the game's.
    const char* foreign[] = {
        "CREATE TABLE notes(id INTEGER PRIMARY KEY, text TEXT); INSERT INTO notes VALUES(1, 'x')",
        "CREATE TABLE saves(id INTEGER PRIMARY KEY, blob BLOB); INSERT INTO saves VALUES(1, 'x')",
    };
    for (const char* make : foreign) {
        SCOPED_TRACE(make);
        // Clears away the previous round's new save and the file it moved aside, so each foreign
        // database starts in an empty folder.
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        {
            std::string error;
            auto db = Database::open(file, error);
            ASSERT_TRUE(db) << error;
            // With a rollback journal the whole content is in the main file once the connection
            // closes, so comparing that one file's bytes is enough, and a "-wal" file found later
            // cannot come from this setup.
            sql(*db, "PRAGMA journal_mode=DELETE");
            sql(*db, make);
        }
        const std::string before = read(file);
        GameStorage storage(file);
        EXPECT_NE(storage.problem().find("not a Campus Days save"), std::string::npos)
            << storage.problem();
        EXPECT_EQ(storage.readLife().status, Status::Unreadable);
        EXPECT_EQ(read(file), before);
        // `+=` adds to the file name without a separator, where `/` would make a path inside it.
        // It works on a temporary copy, so `file` keeps its value.
        EXPECT_FALSE(fs::exists(fs::path(file) += "-wal"));
        LogBook entries = {"a"};
        // The file is moved at the first save, not at the open: up to here it was still in its
        // place, byte for byte. The save then succeeds in a new database at the same path.
        ASSERT_TRUE(saveDay(storage, 1, entries, 0));
        ASSERT_FALSE(storage.movedAside().empty());
        EXPECT_EQ(read(storage.movedAside()), before);
    }
}

// A healthy save where nothing can be written beside it opens for reading only and leaves no
// file behind.
TEST_F(LifeStoreTest, AReadOnlyOpenWritesNothing) {
    {
        GameStorage storage(file);
        ASSERT_TRUE(saveDay(storage, 3, {"a", "b"}, 0));
    }
    const std::string before = read(file);
    // Closing the storage has to fold the write-ahead log back into the main file. Otherwise
    // `before` would miss part of the save, and the later check for a "-wal" file would prove
    // nothing.
    ASSERT_FALSE(fs::exists(fs::path(file) += "-wal"));
    std::string error;
    std::shared_ptr<Database> db = Database::openReadOnly(file, error, GameStorage::schemaIsOurs);
    ASSERT_TRUE(db) << error;
    EXPECT_TRUE(db->readOnly());
    auto store = SqliteSaveStore::create(db, error);
    ASSERT_TRUE(store) << error;
    StoredLife life = store->readLife();
    ASSERT_EQ(life.status, Status::Ok) << life.error;
    EXPECT_EQ(life.snapshots.front().day, 3);
    LogBook entries = {"a", "b", "c"};
    LifeSave s;
    s.day = 4;
    s.record = "{}";
    s.log = &entries;
    EXPECT_FALSE(store->saveLife(std::move(s), error));
    EXPECT_NE(error.find("read-only"), std::string::npos) << error;
    // The store shares ownership of the connection, so both have to be let go before it closes.
    // The checks for leftover files are meant for the time after that.
    store.reset();
    db.reset();
    EXPECT_EQ(read(file), before);
    EXPECT_FALSE(fs::exists(fs::path(file) += "-wal"));
    EXPECT_FALSE(fs::exists(fs::path(file) += "-shm"));
}

// Permissions bind only a user without the power to override them.
TEST_F(LifeStoreTest, AFolderThatCannotBeWrittenIsNoUnreadableSave) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root; the run test covers it";
    {
        GameStorage storage(file);
        ASSERT_TRUE(saveDay(storage, 3, {"a"}, 0));
    }
    const fs::path empty = dir / "empty";
    // Made while `dir` can still be written; after the next step nothing can be created in it.
    fs::create_directories(empty);
    // Read and search permission still let the save be found and opened, but no file can be made
    // beside it, which SQLite needs for a journal or write-ahead log.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    fs::permissions(empty, fs::perms::owner_read | fs::perms::owner_exec);

    GameStorage healthy(file);
    EXPECT_TRUE(healthy.problem().empty()) << healthy.problem();
    EXPECT_NE(healthy.unwritable().find("cannot be written"), std::string::npos);
    EXPECT_EQ(healthy.readLife().snapshots.front().day, 3);
    std::string error;
    EXPECT_FALSE(healthy.sync(error));

    // The folder has no save and cannot take one. That must read as a missing life, not an
    // unreadable one, and the reason comes out through `unwritable()` and the failed save.
    GameStorage none(Database::fileIn(empty));
    EXPECT_TRUE(none.problem().empty()) << none.problem();
    EXPECT_NE(none.unwritable().find("cannot be written"), std::string::npos);
    EXPECT_EQ(none.readLife().status, Status::Missing);
    LogBook entries = {"a"};
    LifeSave s;
    s.day = 1;
    s.record = "{}";
    s.log = &entries;
    EXPECT_FALSE(none.saveLife(std::move(s), error));
    EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
    fs::permissions(empty, fs::perms::owner_all);
    fs::permissions(dir, fs::perms::owner_all);
}

TEST_F(LifeStoreTest, ALinkToNowhereIsNeitherReadNorReplaced) {
    // The folder "unmounted" is never made, so the link points nowhere, as it would to a drive
    // that is not there. Treating it as an absent file would put a new save in place of the link.
    const fs::path target = dir / "unmounted" / "campus-days.db";
    fs::create_symlink(target, file);
    GameStorage storage(file);
    EXPECT_TRUE(storage.problem().empty()) << storage.problem();
    EXPECT_NE(storage.unwritable().find("which does not exist"), std::string::npos)
        << storage.unwritable();
    EXPECT_EQ(storage.readLife().status, Status::Missing);
    EXPECT_FALSE(saveDayFails(storage).empty());
    // `is_symlink` looks at the link itself, while `exists` follows it and would say that nothing
    // is there.
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(fs::read_symlink(file), target);
    EXPECT_FALSE(fs::exists(target.parent_path()));
}

TEST_F(LifeStoreTest, DaySavesUseTheWriteAheadLogWithoutASyncPerCommit) {
    GameStorage storage(file);
    ASSERT_TRUE(saveDay(storage, 1, {"a"}, 0));
    std::string error;
    // A second connection beside the storage's own. The journal mode is recorded in the file, but
    // `synchronous` belongs to each connection, so the value read below is the one that
    // `Database::open` sets.
    auto db = Database::open(file, error);
    ASSERT_TRUE(db) << error;
    auto mode = db->prepare("PRAGMA journal_mode", error);
    ASSERT_TRUE(mode && mode->step() == Statement::Step::Row);
    EXPECT_EQ(mode->columnText(0), "wal");
    auto sync = db->prepare("PRAGMA synchronous", error);
    ASSERT_TRUE(sync && sync->step() == Statement::Step::Row);
    EXPECT_EQ(sync->columnInt(0), 1);  // NORMAL
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// The title's look at the log agrees with reading it, on both stores, whatever is missing.
TEST_F(LifeStoreTest, CheckingTheLogAgreesWithReadingIt) {
    const LogBook entries = {"a", "b", "c", "d", "e"};
    auto db = openDb();
    std::string error;
    auto sqlite = SqliteSaveStore::create(db, error);
    ASSERT_TRUE(sqlite) << error;
    MemorySaveStore memory;
    for (SaveStore* store :
         {static_cast<SaveStore*>(sqlite.get()), static_cast<SaveStore*>(&memory)})
        ASSERT_TRUE(saveDay(*store, 1, entries, 0));
    // The damages add up, and only the SQLite store gets them: its entries go from 0 1 2 3 4 to 0
    // 1 3 4, then 0 1 3, then -1 1 3. The last keeps the number of rows while entry 0 goes
    // missing, so counting rows is not enough.
    const char* damages[] = {"", "DELETE FROM life_log WHERE seq = 2",
                             "DELETE FROM life_log WHERE seq = 4",
                             "UPDATE life_log SET seq = -1 WHERE seq = 0"};
    for (const char* damage : damages) {
        SCOPED_TRACE(damage);
        if (*damage) sql(*db, damage);
        for (SaveStore* store :
             {static_cast<SaveStore*>(sqlite.get()), static_cast<SaveStore*>(&memory)}) {
            // Below zero, an empty log, a part, all five entries, and one more than there are.
            for (int64_t length : {-1, 0, 3, 5, 6}) {
                SCOPED_TRACE(length);
                LogBook out;
                std::string readError, checkError;
                const bool read = store->readLog(length, out, readError);
                // No answers are written down here: whatever `readLog` says is the measure, and
                // the check has to agree with it.
                EXPECT_EQ(store->checkLog(length, checkError), read) << checkError;
                if (!read) {
                    EXPECT_FALSE(checkError.empty());
                }
            }
        }
    }
}

// Reading the log ahead a piece at a time changes nothing a read then gets: the same entries,
// the same fault named, and a write in between is never answered from what was read before.
TEST_F(LifeStoreTest, ReadingTheLogAheadHandsOverWhatAReadWouldRead) {
    const LogBook entries = {"a", "b", "c", "d", "e", "f", "g"};
    struct Case {
        const char* what;
        const char* damage;  // done to the file before reading ahead
        size_t pieces;       // how many pieces of 3 are read ahead
        int64_t length;
    };
    // Read in pieces of 3, the seven entries fall into 0 to 2, 3 to 5, and 6 alone. Five pieces
    // therefore ask past the end, a missing entry 4 spoils the second piece, and a missing entry 1
    // the first.
    const Case cases[] = {
        {"nothing read ahead", "", 0, 7},
        {"part of it read ahead", "", 1, 7},
        {"all of it read ahead, and more asked for", "", 5, 7},
        {"read ahead for another length", "", 2, 5},
        {"an entry missing after the first piece", "DELETE FROM life_log WHERE seq = 4", 3, 7},
        {"an entry missing in the first piece", "DELETE FROM life_log WHERE seq = 1", 3, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(file);
        auto db = openDb();
        std::string error;
        auto store = SqliteSaveStore::create(db, error);
        ASSERT_TRUE(store) << error;
        ASSERT_TRUE(saveDay(*store, 1, entries, 0));
        if (*c.damage) sql(*db, c.damage);
        LogBook expected;
        std::string expectedError;
        // Read before anything is read ahead, so this is the plain answer, fault message included,
        // that the later read must match.
        const bool readable = store->readLog(c.length, expected, expectedError);
        // Always reads ahead for a length of 7, so the case that then reads 5 asks for another
        // length than the one prepared.
        for (size_t i = 0; i < c.pieces; ++i) store->readLogAhead(7, 3);
        LogBook out;
        std::string readError;
        EXPECT_EQ(store->readLog(c.length, out, readError), readable);
        // A read that fails must hand over nothing, not even the entries that came before the
        // missing one.
        EXPECT_EQ(out, readable ? expected : LogBook{});
        EXPECT_EQ(readError, expectedError);
    }

    // A day saved after the log was read ahead: the read gets the new day's log.
    fs::remove(file);
    auto db = openDb();
    std::string error;
    auto store = SqliteSaveStore::create(db, error);
    ASSERT_TRUE(store) << error;
    ASSERT_TRUE(saveDay(*store, 1, {"a", "b", "c"}, 0));
    EXPECT_TRUE(store->readLogAhead(3, 2));
    // The day and the number of entries stay the same, so neither can show that what was read
    // ahead is out of date. If it were still used, the log would begin with "a" and "b".
    ASSERT_TRUE(saveDay(*store, 1, {"x", "y", "z"}, 0));  // a new life rewrites its log
    EXPECT_EQ(log(*store), (LogBook{"x", "y", "z"}));
}

}  // namespace
}  // namespace platform
