// The save and preference stores: what the game relies on when it saves at a day press, loads
// on continue and counts launches, and how the stores behave with broken or foreign files.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/DataDir.h"
#include "platform/Database.h"
#include "platform/PreferenceStore.h"
#include "platform/SaveStore.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Status = LoadResult::Status;

// A folder of its own for one test, removed with everything in it afterwards.
class TempDir {
public:
    // The name joins process id, a counter and the test's name, so test processes running side by
    // side, and several folders within one process, never share a path. Clearing the path first
    // drops what an earlier process with the same id may have left.
    TempDir() {
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "campus-days-stores-" + std::to_string(::getpid()) + "-" +
                           std::to_string(counter++) + "-" + (info ? info->name() : "x");
        // A parameterised test's name holds a slash, as in "SaveManyWritesEveryEntry/Sqlite". Left
        // in, it would make a nested folder, and the destructor would remove only the inner one.
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = fs::temp_directory_path() / name;
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    // The error_code overload keeps a failed removal from throwing, since an exception leaving a
    // destructor ends the whole test program.
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Binary mode keeps the bytes exact for comparisons with damaged files. A file that is not there
// reads as an empty string, so a missing file shows up as a failed comparison, not as an
// exception.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces whatever the file held. The stream closes on return, so the bytes are there for the
// next call that opens the file.
void writeFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// Uses EXPECT because the ASSERT macros cannot stand in a function that returns a value. On
// failure the caller gets null with the reason already reported, so tests check the pointer before
// they use it.
std::shared_ptr<Database> openOrFail(const fs::path& file) {
    std::string error;
    std::shared_ptr<Database> db = Database::open(file, error);
    EXPECT_TRUE(db) << error;
    return db;
}

// Takes the shared pointer by value: a test that passes a copy keeps its own handle on the same
// connection, for raw SQL beside the store. Null on failure, as with openOrFail.
std::unique_ptr<SqliteSaveStore> saveStoreOn(std::shared_ptr<Database> db) {
    std::string error;
    auto store = SqliteSaveStore::create(std::move(db), error);
    EXPECT_TRUE(store) << error;
    return store;
}

std::unique_ptr<SqlitePreferenceStore> prefStoreOn(std::shared_ptr<Database> db) {
    std::string error;
    auto store = SqlitePreferenceStore::create(std::move(db), error);
    EXPECT_TRUE(store) << error;
    return store;
}

// A failed ASSERT here leaves only this helper; the calling test is marked as failed but runs on.
void runSql(Database& db, std::string_view sql) {
    std::string error;
    ASSERT_TRUE(db.exec(sql, error)) << error;
}

// One value for each thing the JSON text has to carry through a save: letters beyond ASCII, a
// fraction, a whole number, a boolean, a null, nested objects with different keys, and quotes and
// a newline that need escaping.
json samplePlayer() {
    return {{"name", "Zoë Ng"},
            {"money", 1250.75},
            {"energy", 42},
            {"enrolled", true},
            {"partner", nullptr},
            {"courses", json::array({{{"title", "Maths 1"}, {"grade", 3}}, {{"title", "Art"}}})},
            {"log", json::array({"Mon: slept", "Tue: \"worked\"\n"})}};
}

// ---------------------------------------------------------------------------------------------
// Behaviour both save stores share: the memory store must stand in for the real one in tests.

enum class Kind { Sqlite, Memory };
// GoogleTest finds this by argument-dependent lookup and prints the name in its messages; a scoped
// enum would otherwise show as a bare number or bytes.
void PrintTo(Kind k, std::ostream* os) {
    *os << (k == Kind::Sqlite ? "Sqlite" : "Memory");
}

// Runs each test once per store. db_ is set only for the SQLite run and memory_ only for the
// other, so a test can ask either pointer which store it has.
class SaveStoreTest : public ::testing::TestWithParam<Kind> {
protected:
    // A fatal failure in here makes GoogleTest skip the test body, so the tests can use store_
    // without checking it again.
    void SetUp() override {
        if (GetParam() == Kind::Sqlite) {
            db_ = openOrFail(Database::fileIn(dir_.path()));
            ASSERT_TRUE(db_);
            store_ = saveStoreOn(db_);
            ASSERT_TRUE(store_);
        } else {
            auto memory = std::make_unique<MemorySaveStore>();
            // The raw pointer is taken before the move, because store_ knows the object only by
            // its base type and plantRaw is called on the memory store itself. store_ owns the
            // object; memory_ only borrows it.
            memory_ = memory.get();
            store_ = std::move(memory);
        }
    }

    // Puts text into the slot without going through the JSON writer.
    void plantRaw(const std::string& key, const std::string& text) {
        if (memory_ != nullptr) return memory_->plantRaw(key, text);
        std::string error;
        // Writes to the table behind the store's back. The replace form lets a test plant one text
        // after another under the same key.
        auto st = db_->prepare("INSERT OR REPLACE INTO saves(key, value) VALUES(?1, ?2)", error);
        ASSERT_TRUE(st) << error;
        // SQLite numbers its parameters from 1, matching ?1 and ?2 in the statement.
        ASSERT_TRUE(st->bindText(1, key) && st->bindText(2, text));
        ASSERT_EQ(st->step(), Statement::Step::Done) << st->error();
    }

    // Checks the status before the value, so a load that fails reports the store's own message and
    // not a puzzling difference between two JSON values.
    void expectStored(std::string_view key, const json& expected) {
        LoadResult r = store_->load(key);
        ASSERT_EQ(r.status, Status::Ok) << key << ": " << r.error;
        EXPECT_EQ(r.value, expected) << key;
    }

    // Declared first and so destroyed last: the store and the database let go of their files
    // before the folder is removed.
    TempDir dir_;
    std::shared_ptr<Database> db_;
    std::unique_ptr<SaveStore> store_;
    MemorySaveStore* memory_ = nullptr;
};

// The hall's lives: kept in order, their summaries read without the whole lives, one taken
// out by its id (the others keep theirs, and a new one never takes a removed one's), and the
// lives kept with the next day's save go in with it.
TEST_P(SaveStoreTest, KeptLivesAreReadAsSummariesAndOneCanBeRemoved) {
    std::string error;
    // The lives go in with id 0 and come back with ids the store gave them; the later steps use
    // only the ids read back.
    ASSERT_TRUE(store_->keepLives({{0, "{\"name\":\"A\"}", "{\"whole\":1}", false},
                                   {0, "{\"name\":\"B\"}", "{\"whole\":2}", true},
                                   {0, "{\"name\":\"C\"}", "{\"whole\":3}", false}},
                                  error))
        << error;
    std::vector<KeptLife> lives;
    ASSERT_TRUE(store_->readLifeSummaries(lives, error)) << error;
    ASSERT_EQ(lives.size(), 3u);
    for (const auto& l : lives) EXPECT_TRUE(l.whole.empty()) << l.summary;
    EXPECT_TRUE(lives[1].imported);
    const int64_t b = lives[1].id, c = lives[2].id;
    ASSERT_TRUE(store_->removeLife(b, error)) << error;
    // Removing an id that is already gone counts as success, so a repeated removal does no harm.
    ASSERT_TRUE(store_->removeLife(b, error)) << "a life already gone: " << error;
    ASSERT_TRUE(store_->keepLives({{0, "{\"name\":\"D\"}", "{}", false}}, error)) << error;
    // The vector still holds the three summaries from before. Reading must replace them, not add
    // to them: A, C and D make three, where appending would give six.
    ASSERT_TRUE(store_->readLives(lives, error)) << error;
    ASSERT_EQ(lives.size(), 3u);
    EXPECT_EQ(lives[0].summary, "{\"name\":\"A\"}");
    EXPECT_EQ(lives[0].whole, "{\"whole\":1}");
    EXPECT_EQ(lives[1].id, c);
    EXPECT_EQ(lives[2].summary, "{\"name\":\"D\"}");
    // C has the highest id handed out so far, and B's lies below it. An id above C's therefore
    // cannot be the one that B left free.
    EXPECT_GT(lives[2].id, c);

    // Only queues the life: it must stay invisible to readLives until a saveLife succeeds.
    store_->keepWithNextSave({{0, "{\"name\":\"E\"}", "{}", false}});
    ASSERT_TRUE(store_->readLives(lives, error)) << error;
    EXPECT_EQ(lives.size(), 3u) << "not before the save";
    LogBook log{"a"};
    LifeSave day;
    day.day = 1;
    day.record = "{}";
    // The save holds a pointer to the log, not a copy, so the log has to outlive both saveLife
    // calls.
    day.log = &log;
    ASSERT_TRUE(store_->saveLife(day, error)) << error;
    // The second save of the same day checks that the queue was emptied by the first. The count is
    // then four (A, C, D, E); a queue that was kept would give five.
    ASSERT_TRUE(store_->saveLife(day, error)) << error;
    ASSERT_TRUE(store_->readLives(lives, error)) << error;
    ASSERT_EQ(lives.size(), 4u) << "kept once, with the first save after";
    EXPECT_EQ(lives[3].summary, "{\"name\":\"E\"}");
}

TEST_P(SaveStoreTest, RoundTripsAnObjectAndOverwritesItsOneSlot) {
    std::string error;
    ASSERT_TRUE(store_->save("player", samplePlayer(), error)) << error;
    EXPECT_TRUE(store_->has("player"));
    EXPECT_FALSE(store_->has("events"));
    expectStored("player", samplePlayer());

    const json later = {{"name", "Zoë Ng"}, {"money", 3}};
    ASSERT_TRUE(store_->save("player", later, error)) << error;
    expectStored("player", later);
    // Loading alone could not tell an overwritten row from a second one, so the SQLite run also
    // counts the rows. The memory store has no table to count.
    if (db_) {
        auto st = db_->prepare("SELECT COUNT(*) FROM saves", error);
        ASSERT_TRUE(st) << error;
        ASSERT_EQ(st->step(), Statement::Step::Row);
        EXPECT_EQ(st->columnInt(0), 1);
    }
}

TEST_P(SaveStoreTest, MissingKeyIsMissingNotAnError) {
    std::string error;
    // Another key is saved first, so the test shows that Missing is decided for each key and not
    // just for an empty store.
    ASSERT_TRUE(store_->save("events", json::object(), error)) << error;
    LoadResult r = store_->load("player");
    EXPECT_EQ(r.status, Status::Missing);
    EXPECT_TRUE(r.error.empty()) << r.error;
    EXPECT_FALSE(store_->has("player"));
}

TEST_P(SaveStoreTest, BrokenTextIsUnreadableWithAMessage) {
    // Among these are text cut off inside a string, text that is no JSON, a complete object with
    // more text after it, and bytes that are not UTF-8. The object with a tail shows that the
    // whole text must parse, not just its start.
    const char* broken[] = {"", "{\"name\": \"Zo", "not json at all", "{\"a\": 1} trailing",
                            "\xff\xfe{}"};
    std::string error;
    ASSERT_TRUE(store_->save("events", {{"week", 2}}, error)) << error;
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        plantRaw("player", text);
        // has() answers whether something is stored, not whether it can be read, so a damaged slot
        // still counts as present.
        EXPECT_TRUE(store_->has("player"));
        LoadResult r = store_->load("player");
        EXPECT_EQ(r.status, Status::Unreadable);
        EXPECT_NE(r.error.find("\"player\""), std::string::npos) << r.error;
    }
    // Damage to one slot leaves the others usable.
    expectStored("events", {{"week", 2}});
}

TEST_P(SaveStoreTest, SaveManyWritesEveryEntry) {
    std::string error;
    ASSERT_TRUE(store_->saveMany({{"player", samplePlayer()}, {"events", {{"week", 3}}}}, error))
        << error;
    expectStored("player", samplePlayer());
    expectStored("events", {{"week", 3}});
}

TEST_P(SaveStoreTest, AnEntryThatCannotBeWrittenLeavesEveryEntryUnchanged) {
    struct Case {
        const char* what;
        std::string key;
        json value;
        const char* inMessage;
    };
    // The first value ends in a lone 0xE9 byte, which starts a multi-byte UTF-8 sequence that
    // never continues, so it cannot be written as JSON text. The second has a fine value under a
    // key the store refuses.
    const Case cases[] = {
        {"a string that is not UTF-8", "events", json("caf\xe9"), "\"events\""},
        {"an empty key", "", json(1), "key"},
    };
    std::string error;
    ASSERT_TRUE(store_->saveMany({{"player", {{"day", 1}}}, {"events", {{"week", 1}}}}, error))
        << error;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        error.clear();
        // The valid entry comes first on purpose. If entries were written one by one, player would
        // already be at day 2 when the bad one failed; the checks below want day 1.
        EXPECT_FALSE(store_->saveMany({{"player", {{"day", 2}}}, {c.key, c.value}}, error));
        EXPECT_NE(error.find(c.inMessage), std::string::npos) << error;
        // Cleared so that the message left by saveMany cannot pass for one from save.
        error.clear();
        EXPECT_FALSE(store_->save(c.key, c.value, error));
        EXPECT_FALSE(error.empty());
        expectStored("player", {{"day", 1}});
        expectStored("events", {{"week", 1}});
    }
}

// The lambda names the runs, so they read as "/Sqlite" and "/Memory" in the results and in test
// filters, where they would otherwise be "/0" and "/1".
INSTANTIATE_TEST_SUITE_P(Stores, SaveStoreTest, ::testing::Values(Kind::Sqlite, Kind::Memory),
                         [](const auto& info) {
                             return info.param == Kind::Sqlite ? "Sqlite" : "Memory";
                         });

// ---------------------------------------------------------------------------------------------
// Preferences, on both stores.

class PreferenceStoreTest : public ::testing::TestWithParam<Kind> {
protected:
    // Only the SQLite run opens a file; in the memory run db_ stays null and the folder stays
    // empty.
    void SetUp() override {
        if (GetParam() == Kind::Sqlite) {
            db_ = openOrFail(Database::fileIn(dir_.path()));
            ASSERT_TRUE(db_);
            prefs_ = prefStoreOn(db_);
            ASSERT_TRUE(prefs_);
        } else {
            prefs_ = std::make_unique<MemoryPreferenceStore>();
        }
    }

    TempDir dir_;
    std::shared_ptr<Database> db_;
    std::unique_ptr<PreferenceStore> prefs_;
};

// Asking with two different defaults shows that the default is handed back and not stored. The
// values written afterwards include a negative one and the largest 32-bit int, so neither may be
// mistaken for a missing entry.
TEST_P(PreferenceStoreTest, DefaultUntilWrittenThenTheLastWrite) {
    EXPECT_EQ(prefs_->getInt("TimesLaunched", 0), 0);
    EXPECT_EQ(prefs_->getInt("TimesLaunched", -5), -5);
    std::string error;
    for (int v : {2, 4, -1, 2147483647}) {
        ASSERT_TRUE(prefs_->setInt("TimesLaunched", v, error)) << error;
        EXPECT_EQ(prefs_->getInt("TimesLaunched", 0), v);
    }
    EXPECT_EQ(prefs_->getInt("Other", 9), 9);
    EXPECT_FALSE(prefs_->setInt("", 1, error));
}

INSTANTIATE_TEST_SUITE_P(Stores, PreferenceStoreTest, ::testing::Values(Kind::Sqlite, Kind::Memory),
                         [](const auto& info) {
                             return info.param == Kind::Sqlite ? "Sqlite" : "Memory";
                         });

// ---------------------------------------------------------------------------------------------
// The database file itself.

class SqliteFileTest : public ::testing::Test {
protected:
    // Only builds the path; the file appears when a test opens or writes it.
    fs::path file() const { return Database::fileIn(dir_.path()); }
    TempDir dir_;
};

TEST_F(SqliteFileTest, SaveManyRollsBackWhenALaterRowFails) {
    auto db = openOrFail(file());
    ASSERT_TRUE(db);
    auto store = saveStoreOn(db);
    ASSERT_TRUE(store);
    std::string error;
    ASSERT_TRUE(store->saveMany({{"player", {{"day", 1}}}, {"events", {{"week", 1}}}}, error));
    // The database itself refuses the third row, after the first two were already written
    // inside the transaction.
    runSql(*db,
           "CREATE TRIGGER refuse_marker BEFORE INSERT ON saves WHEN NEW.key = 'refuse-me' "
           "BEGIN SELECT RAISE(ABORT, 'marker refused'); END");

    error.clear();
    // The trigger fires on the third row alone, so the two updates before it have to be undone:
    // player must read day 1 again, not day 2, and the trigger's text must reach the caller.
    EXPECT_FALSE(store->saveMany(
        {{"player", {{"day", 2}}}, {"events", {{"week", 2}}}, {"refuse-me", 0}}, error));
    EXPECT_NE(error.find("marker refused"), std::string::npos) << error;
    EXPECT_EQ(store->load("player").value, json({{"day", 1}}));
    EXPECT_EQ(store->load("events").value, json({{"week", 1}}));
    EXPECT_FALSE(store->has("refuse-me"));

    // The failed transaction is closed, so the next save goes through.
    ASSERT_TRUE(store->saveMany({{"player", {{"day", 3}}}, {"events", {{"week", 3}}}}, error))
        << error;
    EXPECT_EQ(store->load("player").value, json({{"day", 3}}));
}

// A new file is made with small pages (a day's save writes each page it changes whole); a file
// made with other pages keeps them, and what it holds loads and saves as before.
TEST_F(SqliteFileTest, ANewFileHasSmallPagesAndAnOlderFileKeepsItsOwn) {
    auto pageSize = [](Database& db) {
        std::string why;
        auto st = db.prepare("PRAGMA page_size", why);
        EXPECT_TRUE(st) << why;
        return st && st->step() == Statement::Step::Row ? st->columnInt(0) : -1;
    };
    // Zero stands for no earlier file. In that round neither the file nor its folder exists, and
    // Database::open has to make both; the other rounds first build a file with the given page
    // size.
    for (const int older : {0, 4096, 512}) {
        SCOPED_TRACE(::testing::Message() << "made with pages of " << older);
        const fs::path dir = dir_.path() / std::to_string(older);
        const fs::path at = Database::fileIn(dir);
        std::string error;
        if (older) {
            // A save from a game whose files had pages of that size.
            fs::create_directories(dir);
            sqlite3* raw = nullptr;
            ASSERT_EQ(sqlite3_open(at.c_str(), &raw), SQLITE_OK);
            const std::string made = "PRAGMA page_size=" + std::to_string(older) +
                                     "; PRAGMA journal_mode=WAL;"
                                     "CREATE TABLE saves(key TEXT PRIMARY KEY, value TEXT NOT "
                                     "NULL, saved_at INTEGER);"
                                     "INSERT INTO saves VALUES('events', '{\"week\":4}', 0)";
            EXPECT_EQ(sqlite3_exec(raw, made.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(raw);
        }
        auto db = openOrFail(at);
        ASSERT_TRUE(db);
        EXPECT_EQ(pageSize(*db), older ? older : Database::kNewPageSize);
        auto store = saveStoreOn(db);
        ASSERT_TRUE(store);
        if (older) {
            EXPECT_EQ(store->load("events").value, json({{"week", 4}}));
        }
        ASSERT_TRUE(store->save("events", {{"week", 5}}, error)) << error;
        // The store shares the connection, so both references have to go before it closes. Only
        // then does the next open read the page size and the value back from the file.
        store.reset();
        db.reset();
        auto again = openOrFail(at);
        ASSERT_TRUE(again);
        EXPECT_EQ(pageSize(*again), older ? older : Database::kNewPageSize);
        EXPECT_EQ(saveStoreOn(again)->load("events").value, json({{"week", 5}}));
    }
}

TEST_F(SqliteFileTest, ReopeningFindsSavesAndPreferencesInTheSameFile) {
    std::string error;
    {
        // Both stores share one connection here. The inner scope ends it, so what is read below
        // comes from the file and not from anything held in memory.
        auto db = openOrFail(file());
        ASSERT_TRUE(db);
        auto saves = saveStoreOn(db);
        auto prefs = prefStoreOn(db);
        ASSERT_TRUE(saves && prefs);
        ASSERT_TRUE(saves->save("player", samplePlayer(), error)) << error;
        ASSERT_TRUE(prefs->setInt("TimesLaunched", 2, error)) << error;
    }
    auto db = openOrFail(file());
    ASSERT_TRUE(db);
    auto saves = saveStoreOn(db);
    auto prefs = prefStoreOn(db);
    ASSERT_TRUE(saves && prefs);
    LoadResult r = saves->load("player");
    ASSERT_EQ(r.status, Status::Ok) << r.error;
    EXPECT_EQ(r.value, samplePlayer());
    EXPECT_EQ(prefs->getInt("TimesLaunched", 0), 2);
}

TEST_F(SqliteFileTest, AHandEditedPreferenceFallsBackToTheDefault) {
    auto db = openOrFail(file());
    ASSERT_TRUE(db);
    auto prefs = prefStoreOn(db);
    ASSERT_TRUE(prefs);
    // Each row tests one rule. Taken as a number, 'three' would become 0, and 9000000000 cut to 32
    // bits would become 410065408; both must give the default instead. The last row shows that a
    // good value beside them still reads.
    runSql(*db, "INSERT INTO prefs VALUES('Words', 'three'), ('Huge', 9000000000), ('Ok', 5)");
    EXPECT_EQ(prefs->getInt("Words", 1), 1);
    EXPECT_EQ(prefs->getInt("Huge", 1), 1);
    EXPECT_EQ(prefs->getInt("Ok", 1), 5);
}

// A real database whose first page is intact but whose table pages are overwritten. It is
// left in rollback-journal mode, so switching it to WAL before the check would show as a
// changed header.
std::string damagedDatabase(const fs::path& file) {
    {
        auto db = openOrFail(file);
        auto store = saveStoreOn(db);
        std::string error;
        // Forty values of 1000 characters come to at least 40,000 bytes, well past the 12,288 that
        // the damage below reaches into.
        for (int i = 0; i < 40; ++i)
            EXPECT_TRUE(store->save("slot" + std::to_string(i), std::string(1000, 'x'), error));
        // Leaving WAL mode folds the journal into the main file, so the bytes read afterwards are
        // the whole database.
        runSql(*db, "PRAGMA journal_mode=DELETE");
    }
    std::string bytes = readFile(file);
    EXPECT_GT(bytes.size(), 3 * 4096u);
    // Overwrites bytes 4096 to 12287. The start of the file, with SQLite's header, stays as it
    // was, so the file still passes for a database and the damage is found only by looking further
    // in.
    for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
    return bytes;
}

TEST_F(SqliteFileTest, AnUnusableFileIsReportedAndLeftUntouched) {
    struct Case {
        const char* what;
        // A plain function pointer is enough: the lambdas below capture nothing and convert to it,
        // as damagedDatabase does.
        std::string (*make)(const fs::path&);
        bool withJournal;
        const char* inMessage;
    };
    const Case cases[] = {
        {"plain text", [](const fs::path&) { return std::string("this is not a database"); }, false,
         "the file is not a database"},
        {"plain text with a journal",
         [](const fs::path&) { return std::string("this is not a database"); }, true,
         "the file is not a database"},
        {"a damaged database", damagedDatabase, false, "the file is damaged"},
        {"a damaged database with a journal", damagedDatabase, true, "the file is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // damagedDatabase builds a real database at this very path before returning altered bytes,
        // so the write on the next line has to follow it and replace that file.
        const std::string bytes = c.make(file());
        writeFile(file(), bytes);
        // A journal beside it must survive too: closing after a failed check may not fold it
        // into the file or delete it.
        const fs::path wal = fs::path(file()) += "-wal";
        if (c.withJournal) writeFile(wal, "journal beside it");

        std::string error;
        EXPECT_EQ(Database::open(file(), error), nullptr);
        EXPECT_NE(error.find(Database::kFileName), std::string::npos) << error;
        EXPECT_NE(error.find(c.inMessage), std::string::npos) << error;
        // Compares every byte, so even a changed header field counts as touching the file.
        EXPECT_EQ(readFile(file()), bytes);
        if (c.withJournal) {
            EXPECT_EQ(readFile(wal), "journal beside it");
        }
        // The cases share one path, so a journal left from one would lie beside the next one's
        // file. Removing a file that is not there is no error.
        fs::remove(file());
        fs::remove(wal);
        fs::remove(fs::path(file()) += "-shm");
    }
}

// campus-days.unreadable-YYYYmmdd-HHMMSS.db, or with -N before .db when that name was taken.
bool isSetAsideName(std::string_view name) {
    constexpr std::string_view kHead = "campus-days.unreadable-";
    // A pattern, not a stamp: each d stands for one digit and the hyphen for itself, 15 characters
    // in all.
    constexpr std::string_view kStamp = "dddddddd-dddddd";
    // substr shortens its count for a name shorter than the head, so such a name simply compares
    // unequal.
    if (name.substr(0, kHead.size()) != kHead) return false;
    name.remove_prefix(kHead.size());
    // Without this check the loop would read past the end of a name cut off inside its stamp.
    if (name.size() < kStamp.size()) return false;
    for (size_t i = 0; i < kStamp.size(); ++i) {
        const bool ok = kStamp[i] == 'd' ? name[i] >= '0' && name[i] <= '9' : name[i] == kStamp[i];
        if (!ok) return false;
    }
    name.remove_prefix(kStamp.size());
    // What is left after the stamp is the ending. Only "-2" is accepted as a number because the
    // test below sets two files aside, so the second can clash just once.
    return name == ".db" || name == "-2.db";
}

TEST_F(SqliteFileTest, MoveAsideKeepsTheOldFileAndLetsAFreshOneStart) {
    // Taken once and given to both moves, so that they ask for the same name however long the test
    // runs.
    const auto now = std::chrono::system_clock::now();
    fs::path first;
    for (const char* text : {"first broken file", "second broken file"}) {
        SCOPED_TRACE(text);
        writeFile(file(), text);
        writeFile(fs::path(file()) += "-wal", std::string(text) + " journal");
        std::string error;
        ASSERT_EQ(Database::open(file(), error), nullptr);

        fs::path moved;
        ASSERT_TRUE(Database::moveAside(file(), moved, error, now)) << error;
        EXPECT_EQ(moved.parent_path(), dir_.path());
        EXPECT_TRUE(isSetAsideName(moved.filename().string())) << moved;
        EXPECT_EQ(readFile(moved), text);
        // The journal has to move along under the new name: SQLite pairs the two by name, and one
        // left behind would be taken for the fresh file's own.
        EXPECT_EQ(readFile(fs::path(moved) += "-wal"), std::string(text) + " journal");
        EXPECT_FALSE(fs::exists(file()));
        EXPECT_FALSE(fs::exists(fs::path(file()) += "-wal"));
        // The same second twice must not overwrite the first file set aside.
        if (first.empty()) {
            first = moved;
        } else {
            EXPECT_NE(moved, first);
            EXPECT_EQ(readFile(first), "first broken file");
        }
    }

    auto db = openOrFail(file());
    ASSERT_TRUE(db);
    auto store = saveStoreOn(db);
    ASSERT_TRUE(store);
    std::string error;
    EXPECT_EQ(store->load("player").status, Status::Missing);
    ASSERT_TRUE(store->save("player", samplePlayer(), error)) << error;
    EXPECT_EQ(store->load("player").value, samplePlayer());
}

TEST_F(SqliteFileTest, MoveAsideOfAMissingFileIsAnError) {
    fs::path moved;
    std::string error;
    EXPECT_FALSE(Database::moveAside(file(), moved, error));
    EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
}

TEST_F(SqliteFileTest, FolderWithSpacesAndNonAsciiCharacters) {
    // The u8 literals are read as UTF-8 whatever the locale. Neither folder exists yet, so opening
    // has to create both levels.
    const fs::path dir = dir_.path() / fs::path(u8"Mes données ✓") / fs::path(u8"日本 語");
    std::string error;
    {
        auto db = openOrFail(Database::fileIn(dir));
        ASSERT_TRUE(db);
        auto store = saveStoreOn(db);
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->save("player", samplePlayer(), error)) << error;
    }
    EXPECT_TRUE(fs::exists(Database::fileIn(dir)));
    // The database pointer is a temporary here; the store's share of it keeps the connection open
    // for the load.
    auto store = saveStoreOn(openOrFail(Database::fileIn(dir)));
    ASSERT_TRUE(store);
    EXPECT_EQ(store->load("player").value, samplePlayer());
}

TEST_F(SqliteFileTest, APlaceThatCannotHoldTheFileIsAnError) {
    writeFile(dir_.path() / "plain-file", "x");
    // Makes a folder that bears the database's own file name, for the second case below.
    fs::create_directories(dir_.path() / "folder" / Database::kFileName);
    struct Case {
        const char* what;
        fs::path file;
    };
    // The empty path needs a refusal of its own, because SQLite takes an empty name as a request
    // for a temporary database and would open it without complaint.
    const Case cases[] = {
        {"the folder is a file", dir_.path() / "plain-file" / Database::kFileName},
        {"the file is a folder", dir_.path() / "folder" / Database::kFileName},
        {"no name at all", fs::path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_EQ(Database::open(c.file, error), nullptr);
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(readFile(dir_.path() / "plain-file"), "x");
}

// ---------------------------------------------------------------------------------------------

TEST(DataDirTest, ChoosesTheFolderFromTheEnvironment) {
    // The cases run through the order of choice: an absolute XDG folder wins, a relative one is
    // passed over for .local/share under the home folder, and without a usable home the working
    // folder is taken. campus-days is added in each.
    struct Case {
        std::optional<std::string_view> xdg, home;
        fs::path expected;
    };
    // Passed in like the two variables, so the result depends neither on the real environment nor
    // on where the tests are started.
    const fs::path cwd = "/run/here";
    const Case cases[] = {
        {"/data", "/home/ana", "/data/campus-days"},
        {"relative/data", "/home/ana", "/home/ana/.local/share/campus-days"},
        {"", "/home/ana", "/home/ana/.local/share/campus-days"},
        {std::nullopt, "/home/ana", "/home/ana/.local/share/campus-days"},
        {std::nullopt, "", "/run/here/campus-days"},
        {std::nullopt, std::nullopt, "/run/here/campus-days"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg.value_or("(unset)"));
        EXPECT_EQ(dataDirFrom(c.xdg, c.home, cwd), c.expected);
    }
}

}  // namespace
}  // namespace platform
