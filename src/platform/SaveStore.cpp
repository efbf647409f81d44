/*
 * Stores keyed JSON texts in a SQLite file or in memory, and keeps the running life under "player"
 * split up: a few day snapshots, one shared action log and a chart row per day. Saving a life
 * rewrites the log just from the first entry that may differ, and the file store does a whole save
 * in one transaction, so a failure leaves the earlier state standing. Loading goes the other way:
 * readLife gives the snapshots newest first, readLog fetches as many entries as a snapshot counts,
 * and wholeLife joins the two into a single record. Ended lives go into a separate list with a
 * summary, from which figuresOf derives the columns that the hall shows. Failures come back as a
 * status or as false with an error text.
 */
#include "platform/SaveStore.h"

#include <algorithm>
#include <ctime>
#include <limits>

#include "platform/Database.h"
#include "platform/DebugLog.h"

namespace platform {
namespace {

// The SQL in readLife and lifeWrite spells this key out as 'player', so a change here has to be
// made there too.
constexpr std::string_view kLifeKey = "player";

std::string quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

// The save methods call this before they change anything stored, so an empty key costs no
// half-done write.
bool checkKey(std::string_view key, std::string& error) {
    if (!key.empty()) return true;
    error = "cannot save: the key is empty";
    return false;
}

// Both stores keep the same compact text, so a test on the memory store sees what the file
// would hold.
bool serialize(std::string_view key, const nlohmann::json& value, std::string& out,
               std::string& error) {
    // dump() throws on a string that is not valid UTF-8. Caught here, that becomes an ordinary
    // failed save that names the key.
    try {
        out = value.dump();
        return true;
    } catch (const nlohmann::json::exception& e) {
        error = "cannot save " + quoted(key) + ": " + e.what();
        return false;
    }
}

// Turns a parse exception into the Unreadable status, so a damaged text can be told apart from a
// key that was not found.
LoadResult parse(std::string_view key, std::string_view text) {
    LoadResult r;
    try {
        r.value = nlohmann::json::parse(text);
        r.status = LoadResult::Status::Ok;
    } catch (const nlohmann::json::exception& e) {
        r.status = LoadResult::Status::Unreadable;
        r.error = "the save " + quoted(key) + " is not readable: " + e.what();
    }
    return r;
}

LoadResult unreadable(std::string_view key, const std::string& why) {
    LoadResult r;
    r.status = LoadResult::Status::Unreadable;
    r.error = "cannot load " + quoted(key) + ": " + why;
    return r;
}

}  // namespace

// --- both ---

LoadResult SaveStore::wholeLife() {
    // Rebuilds the one-record form of the life from its parts. A life that is absent or unreadable
    // passes on with its own status and error.
    StoredLife life = readLife();
    if (life.status != LoadResult::Status::Ok) {
        LoadResult r;
        r.status = life.status;
        r.error = life.error;
        return r;
    }
    // front() relies on two rules of readLife: Ok is set only when there is at least one snapshot,
    // and the newest comes first.
    const LifeSnapshot& newest = life.snapshots.front();
    LoadResult r = parse(kLifeKey, newest.record);
    // A record that holds its own log is complete as it is. Its logLength is -1, which readLog
    // would refuse, so it has to leave here.
    if (r.status != LoadResult::Status::Ok || newest.holdsLog) return r;
    // Setting a member by name throws on a JSON array, number or string, so the kind is checked
    // first. The log is not read for such a record.
    if (!r.value.is_object()) return unreadable(kLifeKey, "the record is not an object");
    LogBook log;
    std::string why;
    if (!readLog(newest.logLength, log, why)) return unreadable(kLifeKey, why);
    r.value["actionLog"] = log;
    return r;
}

// --- SqliteSaveStore ---

namespace {
// Room for a log of `length` entries read whole, so it is not moved while it grows (a move
// holds it twice for a moment): more than the entries take on average, which costs only
// address space until written, and leaves room for the days played after a Continue.
void reserveLog(LogBook& log, int64_t length, int64_t heldFrom) {
    constexpr size_t kRoomPerEntry = 64;
    const auto entries = static_cast<size_t>(std::max<int64_t>(length, 0));
    const auto held = static_cast<size_t>(std::max<int64_t>(length - heldFrom, 0));
    // With 10000 entries held from 8960 on, 1040 texts are in memory: room is made for 10000 +
    // 2500 + 256 = 12756 entries and (1040 + 256) * 64 = 82944 for their text. The clamps above
    // matter because a negative length cast to size_t would ask for a huge block.
    log.reserve(entries + entries / 4 + 256, (held + 256) * kRoomPerEntry);
}

// Of a log of `length` entries read back, the first whose text is held in memory: the last
// whole pages, about kHeldEntries entries; the older ones are read back when asked for.
constexpr int64_t kHeldEntries = 1024;
int64_t heldFromOf(int64_t length) {
    const auto page = static_cast<int64_t>(LogBook::kPageEntries);
    // The integer division rounds down to a page start, so at least kHeldEntries stay in memory,
    // and up to a page less one more. If a page held 256 entries, a length of 3000 would give 1976
    // / 256 = 7 pages, hence 1792, with 1208 held. Logs shorter than kHeldEntries give a result
    // clamped to 0 and are held whole.
    return std::max<int64_t>(0, (length - kHeldEntries) / page * page);
}
}  // namespace

// create() takes the table names from here to judge a read-only file. The columns repeat its
// CREATE TABLE statements by hand, so a change to one belongs in the other. The list is static, so
// the returned reference stays valid.
const std::vector<std::pair<std::string, std::vector<std::string>>>& SqliteSaveStore::schema() {
    static const std::vector<std::pair<std::string, std::vector<std::string>>> tables = {
        {"saves", {"key", "value", "saved_at"}},
        {"life", {"day", "record", "log_length", "saved_at"}},
        {"life_log", {"seq", "entry"}},
        {"life_chart", {"day", "row"}},
        {"lives", {"id", "summary", "whole", "imported", "kept_at"}},
        {"lives_figures",
         {"id", "imported", "readable", "name", "days", "gpa", "bank", "earned", "partners",
          "milestones", "title", "ending", "life_id"}},
    };
    return tables;
}

// Derives the hall's figures from a summary without throwing: the parser is told not to raise, and
// a text that is not a JSON object returns the figures at their defaults. A member that is missing
// or of the wrong type becomes an empty text or 0. The row's own id and imported flag are not in
// the summary, so callers add them.
KeptFigures figuresOf(std::string_view summary) {
    KeptFigures f;
    const auto j = nlohmann::json::parse(summary, nullptr, false);
    if (!j.is_object()) return f;
    auto text = [&](const char* key) {
        auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    auto whole = [&](const char* key) -> int64_t {
        auto it = j.find(key);
        if (it == j.end() || !it->is_number()) return 0;
        // Going through double accepts 1200.0 as well as 1200, and 12.9 becomes 12. The limit of
        // 9e15 lies just under 2^53, up to which a double holds whole numbers exactly. A value
        // such as 1e300 gives 0, since casting it to int64_t would be undefined.
        const double v = it->get<double>();
        return v >= -9e15 && v <= 9e15 ? static_cast<int64_t>(v) : 0;
    };
    auto name = j.find("name");
    // The name alone decides whether a summary counts as readable; the other figures may be absent
    // without changing that.
    f.readable = name != j.end() && name->is_string();
    f.name = text("name");
    f.title = text("title");
    f.ending = text("ending");
    f.lifeId = text("id");
    f.days = whole("days");
    f.bank = whole("bank");
    f.earned = whole("earned");
    f.partners = whole("partners");
    f.milestones = whole("milestones");
    auto gpa = j.find("gpa");
    f.gpa = gpa != j.end() && gpa->is_number() ? gpa->get<double>() : 0;
    return f;
}

// The general way: parse every summary. The file store uses its figures table instead and comes
// here only when a file lacks it.
bool SaveStore::readLifeFigures(std::vector<KeptFigures>& out, std::string& error) {
    out.clear();
    std::vector<KeptLife> lives;
    if (!readLifeSummaries(lives, error)) return false;
    out.reserve(lives.size());
    for (const auto& l : lives) {
        out.push_back(figuresOf(l.summary));
        // This is the number of the row in the store, which removeLife takes. The "id" inside the
        // summary went into lifeId and is a different thing.
        out.back().id = l.id;
        out.back().imported = l.imported;
    }
    return true;
}

// An id that is not kept is no error: the result is true with an empty summary. This version reads
// through all the summaries to find one; the file store overrides it with a lookup by id.
bool SaveStore::readLifeSummary(int64_t id, std::string& summary, std::string& error) {
    summary.clear();
    std::vector<KeptLife> lives;
    if (!readLifeSummaries(lives, error)) return false;
    for (auto& l : lives)
        if (l.id == id) summary = std::move(l.summary);
    return true;
}

// Opens the store over a database in one of two ways. A writable file gets any missing tables and
// has its figures filled in; a read-only one is merely looked at, and flags note what it lacks.
// Returns null with an error when there is no database or the tables cannot be made.
std::unique_ptr<SqliteSaveStore> SqliteSaveStore::create(std::shared_ptr<Database> db,
                                                         std::string& error) {
    if (!db) {
        error = "the save store has no database";
        return nullptr;
    }
    std::string why;
    if (db->readOnly()) {
        // Nothing can be made here; a file without the tables simply holds no saves.
        auto store = std::make_unique<SqliteSaveStore>(Key{}, db);
        auto tables = db->tables(why);
        // Without this table readLifeFigures has to work the figures out from the summaries.
        store->figureColumns_ =
            std::find(tables.begin(), tables.end(), "lives_figures") != tables.end();
        // A missing saves, life or life_log table clears hasTables_. From then on loads, listings
        // and has() answer as for an empty store, and saves are refused.
        for (const auto& [name, cols] : schema())
            // A file from before the chart holds a life all the same.
            if (name != "life_chart" && name != "lives" && name != "lives_figures" &&
                std::find(tables.begin(), tables.end(), name) == tables.end())
                store->hasTables_ = false;
        return store;
    }
    // IF NOT EXISTS leaves tables already in the file as they are, rows included. A column added
    // to one of these statements therefore does not reach a file that has the table already.
    if (!db->exec(
            "CREATE TABLE IF NOT EXISTS saves("
            "key TEXT PRIMARY KEY, value TEXT NOT NULL, saved_at INTEGER);"
            "CREATE TABLE IF NOT EXISTS life(day INTEGER PRIMARY KEY, record TEXT NOT NULL, "
            "log_length INTEGER NOT NULL, saved_at INTEGER);"
            "CREATE TABLE IF NOT EXISTS life_log(seq INTEGER PRIMARY KEY, entry TEXT NOT NULL);"
            "CREATE TABLE IF NOT EXISTS life_chart(day INTEGER PRIMARY KEY, row TEXT NOT NULL);"
            "CREATE TABLE IF NOT EXISTS lives(id INTEGER PRIMARY KEY, summary TEXT NOT NULL, "
            "whole TEXT NOT NULL, imported INTEGER NOT NULL, kept_at INTEGER);"
            "CREATE TABLE IF NOT EXISTS lives_figures(id INTEGER PRIMARY KEY, imported INTEGER, "
            "readable INTEGER, name TEXT, days INTEGER, gpa REAL, bank INTEGER, earned INTEGER, "
            "partners INTEGER, milestones INTEGER, title TEXT, ending TEXT, life_id TEXT)",
            why)) {
        error = "cannot set up the saves in " + db->file().string() + ": " + why;
        return nullptr;
    }
    auto store = std::make_unique<SqliteSaveStore>(Key{}, std::move(db));
    // Not being able to is no reason to refuse the life: the hall says what it cannot read.
    if (!store->fillFigures(why))
        DebugLog::LogWarning("The hall's figures could not be brought up to date: " + why);
    return store;
}

bool SqliteSaveStore::fillFigures(std::string& why) {
    // Kept lives without figures (kept before the figures had a table, or by a build that did
    // not know it) get them from their summaries; figures of a life no longer kept go. Only
    // the lives' ids and summaries are read, never the whole lives.
    auto missing = db_->prepare(
        "SELECT id, summary, imported FROM lives WHERE id NOT IN (SELECT id FROM lives_figures)",
        why);
    if (!missing) return false;
    // The whole record stays empty in these rows, since insertFigures uses just the summary and
    // the imported flag.
    std::vector<KeptLife> rows;
    Statement::Step step;
    while ((step = missing->step()) == Statement::Step::Row)
        rows.push_back({missing->columnInt(0),
                        std::string(missing->columnText(1)),
                        {},
                        missing->columnInt(2) != 0});
    if (step == Statement::Step::Error) {
        why = missing->error();
        return false;
    }
    // The reading statement is let go before the transaction starts changing the tables it read
    // from.
    missing.reset();
    auto tx = Transaction::begin(*db_, why);
    if (!tx) return false;
    if (!db_->exec("DELETE FROM lives_figures WHERE id NOT IN (SELECT id FROM lives)", why))
        return false;
    // Leaving early drops the transaction, which undoes the rows put in so far. The same lives are
    // then still missing figures and are met again at the next open.
    for (const auto& l : rows)
        if (!insertFigures(l.id, l, why)) return false;
    return tx->commit(why);
}

// Writes the figures row for one kept life. The id is passed apart from the life because a newly
// inserted life gets its number from the database, not from life.id. The caller holds the
// transaction; a failure here just reports, and the caller's early return undoes the rest.
bool SqliteSaveStore::insertFigures(int64_t id, const KeptLife& life, std::string& why) {
    auto put = db_->prepare(
        "INSERT OR REPLACE INTO lives_figures(id, imported, readable, name, days, gpa, bank, "
        "earned, partners, milestones, title, ending, life_id) VALUES(?1, ?2, ?3, ?4, ?5, ?6, "
        "?7, ?8, ?9, ?10, ?11, ?12, ?13)",
        why);
    if (!put) return false;
    const KeptFigures f = figuresOf(life.summary);
    // The numbers follow the column list of the statement above, not the order in which
    // readLifeFigures selects them. The chain stops at the first bind that fails, so the error
    // read below belongs to it.
    if (!put->bindInt(1, id) || !put->bindInt(2, life.imported ? 1 : 0) ||
        !put->bindInt(3, f.readable ? 1 : 0) || !put->bindText(4, f.name) ||
        !put->bindInt(5, f.days) || !put->bindDouble(6, f.gpa) || !put->bindInt(7, f.bank) ||
        !put->bindInt(8, f.earned) || !put->bindInt(9, f.partners) ||
        !put->bindInt(10, f.milestones) || !put->bindText(11, f.title) ||
        !put->bindText(12, f.ending) || !put->bindText(13, f.lifeId) ||
        put->step() != Statement::Step::Done) {
        why = put->error();
        return false;
    }
    return true;
}

// A single-row form of saveMany. The value is serialized before write() opens a transaction, so a
// bad one leaves the file untouched.
bool SqliteSaveStore::save(std::string_view key, const nlohmann::json& value, std::string& error) {
    if (!checkKey(key, error)) return false;
    Rows rows(1);
    rows[0].first = key;
    if (!serialize(key, value, rows[0].second, error)) return false;
    return write(rows, error);
}

// Puts all the entries into one transaction, so either all are stored or none. If a key comes
// twice, the later value stays, because the rows are written in order.
bool SqliteSaveStore::saveMany(const Entries& entries, std::string& error) {
    Rows rows(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& [key, value] = entries[i];
        if (!checkKey(key, error)) return false;
        rows[i].first = key;
        if (!serialize(key, value, rows[i].second, error)) return false;
    }
    return write(rows, error);
}

bool SqliteSaveStore::write(const Rows& rows, std::string& error) {
    // Entries read ahead come from the log that this write may delete, so they are dropped first.
    forgetAhead();
    if (!hasTables_) {
        error = "cannot save: the save file is read-only";
        return false;
    }
    std::string why;
    auto tx = Transaction::begin(*db_, why);
    if (!tx) {
        error = "cannot save: " + why;
        return false;
    }
    // A whole record under "player" is a life of its own: it replaces the kept one.
    for (const auto& row : rows) {
        if (row.first != kLifeKey) continue;
        if (!db_->exec("DELETE FROM life; DELETE FROM life_log; DELETE FROM life_chart", why)) {
            error = "cannot save: " + why;
            return false;
        }
        // One pass has emptied all three tables, so a second "player" row would have nothing more
        // to clear.
        break;
    }
    // The deletions above share the transaction with this step: if a row cannot be written, the
    // old life comes back with the rollback.
    if (!upsert(rows, error)) return false;
    if (!tx->commit(why)) {
        error = "cannot save: " + why;
        return false;
    }
    return true;
}

// Inserts the texts or overwrites those already under the same keys, where "excluded" is SQLite's
// name for the row that could not be inserted. It opens no transaction itself; write() and
// lifeWrite() each call it inside theirs.
bool SqliteSaveStore::upsert(const Rows& rows, std::string& error) {
    std::string why;
    auto st = db_->prepare(
        "INSERT INTO saves(key, value, saved_at) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET value = excluded.value, saved_at = excluded.saved_at",
        why);
    if (!st) {
        error = "cannot save: " + why;
        return false;
    }
    // Read once, so the rows of one save carry the same time.
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    for (const auto& [key, text] : rows) {
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so this
        // has to come before the binds on each pass.
        st->reset();
        if (!st->bindText(1, key) || !st->bindText(2, text) || !st->bindInt(3, now) ||
            st->step() != Statement::Step::Done) {
            // The transaction rolls back as it goes out of scope, taking the earlier rows with it.
            error = "cannot save " + quoted(key) + ": " + st->error();
            return false;
        }
    }
    return true;
}

// Checks that the save can be made at all and sets how hard the file is synced; lifeWrite does the
// storing.
bool SqliteSaveStore::saveLife(LifeSave save, std::string& error) {
    if (!hasTables_ || db_->readOnly()) {
        error = "cannot save: the save file is read-only";
        return false;
    }
    if (!save.log) {
        error = "cannot save the life: no log was given";
        return false;
    }
    std::string why;
    // SQLite does not change its sync level inside a transaction, so this happens before lifeWrite
    // begins one, and the way back comes after that one has ended. If full syncing cannot be had,
    // a durable save is refused rather than made with less.
    if (save.durable && !db_->setSync(Database::Sync::Full, why)) {
        error = "cannot save: " + why;
        return false;
    }
    const bool ok = lifeWrite(save, error);
    // Lives waiting to be kept are let go only once the commit has stored them. After a failed
    // save they stay here and go along with the next one.
    if (ok) pendingKeep_.clear();
    if (save.durable) {
        // Back to the day's pace whatever happened; a failure here only costs speed.
        if (!db_->setSync(Database::Sync::Normal, why))
            DebugLog::LogWarning("cannot set the save file back to normal syncing: " + why);
    }
    return ok;
}

// Stores the day in one transaction: the changed end of the log, the new snapshot, the chart row,
// the other keys and the lives waiting for the hall. Any early return after the transaction begins
// undoes all of it, so the file does not hold a snapshot whose log entries are missing.
bool SqliteSaveStore::lifeWrite(LifeSave& save, std::string& error) {
    // The log table is about to change, so entries read ahead from it may no longer match.
    forgetAhead();
    std::string why;
    auto fail = [&](const std::string& what) {
        error = "cannot save the life: " + what;
        return false;
    };
    // Serialize the other keys before the transaction, so a bad value costs no write.
    Rows rows(save.extra.size());
    for (size_t i = 0; i < save.extra.size(); ++i) {
        const auto& [key, value] = save.extra[i];
        if (!checkKey(key, error)) return false;
        if (key == kLifeKey) return fail("the key \"player\" belongs to the life");
        rows[i].first = key;
        if (!serialize(key, value, rows[i].second, error)) return false;
    }
    auto tx = Transaction::begin(*db_, why);
    if (!tx) return fail(why);

    // The number after the last stored entry: entries 0 to 499 give 500, and an empty table gives
    // 0 through coalesce.
    auto stored = db_->prepare("SELECT coalesce(max(seq) + 1, 0) FROM life_log", why);
    if (!stored || stored->step() != Statement::Step::Row)
        return fail(stored ? stored->error() : why);
    const auto& log = *save.log;
    // The smallest of three limits: what the caller says is stored and unchanged, what the table
    // reaches, and the length of the log. With 500, 480 and 520 the start is 480 and entries 480
    // to 519 are written. With a log cut to 450 the start is 450: nothing is written, and the
    // DELETE below removes the rest.
    const auto start = static_cast<int64_t>(
        std::min<uint64_t>({save.logStored, static_cast<uint64_t>(stored->columnInt(0)),
                            static_cast<uint64_t>(log.size())}));
    // This statement still stands on its result row, so it is let go before the table it reads is
    // changed.
    stored.reset();

    // Entries past the log's end go; those from `start` on are written over (an entry the
    // log no longer holds in memory is read back from the file before its row is written).
    auto cut = db_->prepare("DELETE FROM life_log WHERE seq >= ?1", why);
    if (!cut || !cut->bindInt(1, static_cast<int64_t>(log.size())) ||
        cut->step() != Statement::Step::Done)
        return fail(cut ? cut->error() : why);
    auto add = db_->prepare("INSERT OR REPLACE INTO life_log(seq, entry) VALUES(?1, ?2)", why);
    if (!add) return fail(why);
    for (auto i = static_cast<size_t>(start); i < log.size(); ++i) {
        add->reset();
        if (!add->bindInt(1, static_cast<int64_t>(i)) || !add->bindText(2, log[i]) ||
            add->step() != Statement::Step::Done)
            return fail("log entry " + std::to_string(i) + ": " + add->error());
    }

    // Snapshots from this day on belong to a life or a future that no longer is.
    auto drop = db_->prepare("DELETE FROM life WHERE day >= ?1", why);
    if (!drop || !drop->bindInt(1, save.day) || drop->step() != Statement::Step::Done)
        return fail(drop ? drop->error() : why);
    // The oldest goes before the newest comes, so a page the oldest leaves empty takes the
    // newest: the other way round, the newest took a page of its own and the emptied one went
    // to the file's list of free pages, a page more to write every other day.
    auto prune = db_->prepare(
        "DELETE FROM life WHERE day < (SELECT day FROM life ORDER BY day DESC LIMIT 1 OFFSET ?1)",
        why);
    // The days left are all before save.day, and the offset picks the oldest one to keep, leaving
    // room for the new one. With three snapshots to keep and days 9, 8 and 7 stored, saving day 10
    // uses offset 1, finds day 8 and deletes 7. With fewer rows the subquery is NULL, the
    // comparison is not true and nothing goes. The count works out for kLifeSnapshots of 2 or
    // more.
    if (!prune || !prune->bindInt(1, kLifeSnapshots - 2) || prune->step() != Statement::Step::Done)
        return fail(prune ? prune->error() : why);
    auto put = db_->prepare(
        "INSERT INTO life(day, record, log_length, saved_at) VALUES(?1, ?2, ?3, ?4)", why);
    // The snapshots share one log table, so each stores how many entries from the start belong to
    // it. The insert can be a plain one, as any row for this day went with the deletion above.
    if (!put || !put->bindInt(1, save.day) || !put->bindText(2, save.record) ||
        !put->bindInt(3, static_cast<int64_t>(log.size())) ||
        !put->bindInt(4, static_cast<int64_t>(std::time(nullptr))) ||
        put->step() != Statement::Step::Done)
        return fail(put ? put->error() : why);
    // A chart row describes the day before the one being saved. Saving day 10 with a row replaces
    // everything from day 9 on and writes day 9; without a row, day 9 is kept and the cut starts
    // at 10.
    const int64_t chartFrom = save.chartRow.empty() ? save.day : save.day - 1;
    auto chartCut = db_->prepare("DELETE FROM life_chart WHERE day >= ?1", why);
    if (!chartCut || !chartCut->bindInt(1, chartFrom) || chartCut->step() != Statement::Step::Done)
        return fail(chartCut ? chartCut->error() : why);
    if (!save.chartRow.empty()) {
        auto row = db_->prepare("INSERT INTO life_chart(day, row) VALUES(?1, ?2)", why);
        if (!row || !row->bindInt(1, chartFrom) || !row->bindText(2, save.chartRow) ||
            row->step() != Statement::Step::Done)
            return fail(row ? row->error() : why);
    }
    // A whole record from before the log had its own table is now replaced.
    if (!db_->exec("DELETE FROM saves WHERE key = 'player'", why)) return fail(why);
    if (!upsert(rows, error)) return false;
    // In the same transaction as the new snapshot, so the life being replaced cannot vanish
    // without having reached the hall.
    if (!pendingKeep_.empty() && !insertLives(pendingKeep_, why))
        return fail("the life it replaces could not be kept in the hall (" + why +
                    "); it stays saved");
    if (!tx->commit(why)) return fail(why);
    return true;
}

// Looks for day snapshots first and for a whole record under "player" only when there are none.
// With neither, the result goes back as constructed, with no error.
StoredLife SqliteSaveStore::readLife() {
    StoredLife life;
    if (!hasTables_) return life;
    // The snapshots are cleared as well, so a read that broke off halfway is not taken for a
    // shorter history.
    auto bad = [&](const std::string& why) {
        life.status = LoadResult::Status::Unreadable;
        life.error = "cannot load the life: " + why;
        life.snapshots.clear();
        return life;
    };
    std::string why;
    auto st = db_->prepare("SELECT day, record, log_length FROM life ORDER BY day DESC", why);
    if (!st) return bad(why);
    Statement::Step step;
    while ((step = st->step()) == Statement::Step::Row)
        life.snapshots.push_back(
            {st->columnInt(0), std::string(st->columnText(1)), st->columnInt(2)});
    if (step == Statement::Step::Error) return bad(st->error());
    if (!life.snapshots.empty()) {
        // Derived from the highest number, not from counting rows, so a gap in the log does not
        // show here; readLog and checkLog find it.
        auto count = db_->prepare("SELECT coalesce(max(seq) + 1, 0) FROM life_log", why);
        if (!count) return bad(why);
        if (count->step() != Statement::Step::Row) return bad(count->error());
        life.logCount = count->columnInt(0);
        life.status = LoadResult::Status::Ok;
        return life;
    }
    auto legacy = db_->prepare("SELECT value FROM saves WHERE key = 'player'", why);
    if (!legacy) return bad(why);
    switch (legacy->step()) {
        case Statement::Step::Done:
            return life;
        case Statement::Step::Row:
            // A whole record has no day or separate log, so it gets day 0, length -1 and the mark
            // that its text holds the log. wholeLife depends on that mark to leave readLog out.
            life.snapshots.push_back({0, std::string(legacy->columnText(0)), -1, true});
            life.status = LoadResult::Status::Ok;
            return life;
        case Statement::Step::Error:
            break;
    }
    return bad(legacy->error());
}

// Continues a log from its present size up to `end`, so it serves both a full read and one done in
// pieces. It expects `log` to hold entries 0 to size - 1 already. Entries before heldFrom are
// added by their length alone.
bool SqliteSaveStore::readLogPart(int64_t end, int64_t heldFrom, LogBook& log, std::string& error) {
    std::string why;
    auto st = db_->prepare(
        "SELECT seq, entry FROM life_log WHERE seq >= ?1 AND seq < ?2 ORDER BY seq", why);
    // From the start, any entry numbered below 0 is met too, and named as a fault.
    const int64_t from =
        log.empty() ? std::numeric_limits<int64_t>::min() : static_cast<int64_t>(log.size());
    if (!st || !st->bindInt(1, from) || !st->bindInt(2, end)) {
        error = "cannot read the life log: " + (st ? st->error() : why);
        return false;
    }
    Statement::Step step;
    while ((step = st->step()) == Statement::Step::Row) {
        // Rows come in order of number, so the first one that differs from the log's size shows
        // the gap: with rows 0, 1 and 3, row 3 arrives at size 2 and entry 2 is named. Rows
        // missing at the very end cause no mismatch here, which is why the callers compare the
        // size afterwards.
        if (st->columnInt(0) != static_cast<int64_t>(log.size())) {
            error = "the life log misses entry " + std::to_string(log.size());
            return false;
        }
        // (An older entry's text is looked at in the file's page, not copied.)
        if (st->columnInt(0) < heldFrom)
            log.pushStored(st->columnText(1).size());
        else
            log.push_back(st->columnText(1));
    }
    if (step == Statement::Step::Error) {
        error = "cannot read the life log: " + st->error();
        return false;
    }
    return true;
}

// Reads exactly `length` entries, fewer than the table holds when an older snapshot asks. The log
// is built aside and moved out at the end, so `out` is unchanged on failure.
bool SqliteSaveStore::readLog(int64_t length, LogBook& out, std::string& error) {
    LogBook log;
    // What was read ahead counts only if it was meant for the same length, since the length
    // decides which entries are held as text. readLogPart then goes on from wherever that reading
    // stopped.
    if (aheadLength_ == length) log = std::move(ahead_);
    forgetAhead();
    const int64_t heldFrom = heldFromOf(length);
    // A log taken over from readLogAhead had its room reserved there.
    if (log.empty()) reserveLog(log, length, heldFrom);
    if (!readLogPart(length, heldFrom, log, error)) return false;
    // Catches a log that ends too early, and a negative length as well.
    if (static_cast<int64_t>(log.size()) != length) {
        error = "the life log holds " + std::to_string(log.size()) + " entries, not " +
                std::to_string(length);
        return false;
    }
    // Entries added by length have no text in memory, so the log is given the means to read them
    // back from the file.
    log.keepStored(log.size(), logReader());
    out = std::move(log);
    return true;
}

LogBook::Reader SqliteSaveStore::logReader() {
    // The file it was read from, even when the store has opened another since (the next
    // save writes the whole log into that one).
    std::shared_ptr<Database> db = db_;
    // The function holds the database and not the store, so a log can go on reading after the
    // store is gone. Entries are passed in order as they are read: when a gap turns up, `each` has
    // already seen those before it. The text belongs to SQLite's current row, so a receiver that
    // keeps it has to copy it.
    return [db](size_t first, size_t end, const std::function<void(std::string_view)>& each,
                std::string& error) {
        std::string why;
        auto st = db->prepare(
            "SELECT seq, entry FROM life_log WHERE seq >= ?1 AND seq < ?2 ORDER BY seq", why);
        if (!st || !st->bindInt(1, static_cast<int64_t>(first)) ||
            !st->bindInt(2, static_cast<int64_t>(end))) {
            error = "cannot read the life log: " + (st ? st->error() : why);
            return false;
        }
        size_t at = first;
        Statement::Step step;
        while ((step = st->step()) == Statement::Step::Row) {
            // Stopping here leaves `at` on the missing number. Asked for 5 up to 9 with rows 5, 6
            // and 8, it stops at 7, which the check after the loop reports.
            if (st->columnInt(0) != static_cast<int64_t>(at)) break;
            each(st->columnText(1));
            ++at;
        }
        if (step == Statement::Step::Error) {
            error = "cannot read the life log: " + st->error();
            return false;
        }
        if (at != end) {
            error = "the life log misses entry " + std::to_string(at);
            return false;
        }
        return true;
    };
}

// Reads the log in pieces before readLog asks for it, and returns true while more is left. For
// 2500 entries and a count of 1000, three calls reach 1000, 2000 and 2500 and return true, true
// and false. Asking for another length starts over.
bool SqliteSaveStore::readLogAhead(int64_t length, size_t count) {
    if (aheadLength_ != length) {
        forgetAhead();
        aheadLength_ = length;
        reserveLog(ahead_, length, heldFromOf(length));
    }
    if (aheadDone_) return false;
    const int64_t end = std::min(length, static_cast<int64_t>(ahead_.size() + count));
    std::string error;
    const size_t before = ahead_.size();
    // A fault is left for readLog to find and name; what was read ahead is kept.
    if (!readLogPart(end, heldFromOf(length), ahead_, error) ||
        static_cast<int64_t>(ahead_.size()) != end) {
        // Cuts back to the last complete piece, so readLog resumes before the fault and meets it
        // itself. aheadDone_ stops further calls from running into it again.
        ahead_.resize(before);
        aheadDone_ = true;
        return false;
    }
    aheadDone_ = end >= length;
    return !aheadDone_;
}

// Answers whether readLog would succeed by counting rows, without copying the entries. It takes
// the slow way just when the count is wrong, to name the entry.
bool SqliteSaveStore::checkLog(int64_t length, std::string& error) {
    // The entries are numbered without repeats, so `length` of them below `length`, none
    // below 0, are exactly the ones readLog() would read.
    std::string why;
    auto st =
        db_->prepare("SELECT count(*), coalesce(min(seq), 0) FROM life_log WHERE seq < ?1", why);
    if (!st || !st->bindInt(1, length) || st->step() != Statement::Step::Row) {
        error = "cannot read the life log: " + (st ? st->error() : why);
        return false;
    }
    const int64_t present = st->columnInt(0);
    // For a length of 3, rows 0, 1 and 2 pass. Rows 0 and 2 fail by their count; rows -1, 0 and 1
    // have the right count and fail by their smallest number. An empty table passes for length 0,
    // since min() of nothing is turned into 0.
    if (length >= 0 && present == length && st->columnInt(1) >= 0) return true;
    if (length >= 0) {
        // Say which entry is missing, as readLog() would.
        LogBook scratch;
        // This uses up whatever was read ahead, as any call of readLog does.
        if (!readLog(length, scratch, error)) return false;
    }
    error =
        "the life log holds " + std::to_string(present) + " entries, not " + std::to_string(length);
    return false;
}

bool SqliteSaveStore::readChart(ChartRows& out, std::string& error) {
    out.clear();
    if (!hasTables_) return true;
    std::string why;
    auto tables = db_->tables(why);
    // A read-only file may have a life and no chart table. That gives an empty chart and success.
    if (std::find(tables.begin(), tables.end(), "life_chart") == tables.end()) return true;
    auto st = db_->prepare("SELECT day, row FROM life_chart ORDER BY day", why);
    if (!st) {
        error = "cannot read the life chart: " + why;
        return false;
    }
    Statement::Step step;
    while ((step = st->step()) == Statement::Step::Row)
        out.emplace_back(st->columnInt(0), std::string(st->columnText(1)));
    if (step == Statement::Step::Error) {
        error = "cannot read the life chart: " + st->error();
        // A chart read halfway is not handed out.
        out.clear();
        return false;
    }
    return true;
}

// Adds lives to the hall along with their figures, inside the caller's transaction. The id is left
// out of the INSERT so that SQLite assigns it; the one in KeptLife is ignored.
bool SqliteSaveStore::insertLives(const std::vector<KeptLife>& lives, std::string& why) {
    auto put = db_->prepare(
        "INSERT INTO lives(summary, whole, imported, kept_at) VALUES(?1, ?2, ?3, ?4)", why);
    if (!put) return false;
    for (const auto& l : lives) {
        put->reset();
        if (!put->bindText(1, l.summary) || !put->bindText(2, l.whole) ||
            !put->bindInt(3, l.imported ? 1 : 0) ||
            !put->bindInt(4, static_cast<int64_t>(std::time(nullptr))) ||
            put->step() != Statement::Step::Done) {
            why = put->error();
            return false;
        }
        // The id has to be taken now: insertFigures makes an insert of its own, after which
        // lastInsertId() would no longer stand for this table's row.
        if (!insertFigures(db_->lastInsertId(), l, why)) return false;
    }
    return true;
}

// Wraps insertLives in a transaction, so a group of lives is kept whole or not at all. lifeWrite
// calls insertLives directly because it is already in a transaction, and SQLite does not nest
// them.
bool SqliteSaveStore::keepLives(const std::vector<KeptLife>& lives, std::string& error) {
    if (!hasTables_ || db_->readOnly()) {
        error = "cannot keep the lives: the save file is read-only";
        return false;
    }
    std::string why;
    auto fail = [&](const std::string& what) {
        error = "cannot keep the lives: " + what;
        return false;
    };
    auto tx = Transaction::begin(*db_, why);
    if (!tx) return fail(why);
    if (!insertLives(lives, why)) return fail(why);
    if (!tx->commit(why)) return fail(why);
    return true;
}

// Removing an id that is not there deletes nothing and still returns true.
bool SqliteSaveStore::removeLife(int64_t id, std::string& error) {
    if (!hasTables_ || db_->readOnly()) {
        error = "cannot remove the life: the save file is read-only";
        return false;
    }
    std::string why;
    auto tx = Transaction::begin(*db_, why);
    if (!tx) {
        error = "cannot remove the life: " + why;
        return false;
    }
    // Both rows go in one transaction. Figures left behind would keep the life in the hall's list,
    // as readLifeFigures reads that table without looking at lives.
    for (const char* sql :
         {"DELETE FROM lives WHERE id = ?1", "DELETE FROM lives_figures WHERE id = ?1"}) {
        auto st = db_->prepare(sql, why);
        if (!st || !st->bindInt(1, id) || st->step() != Statement::Step::Done) {
            error = "cannot remove the life: " + (st ? st->error() : why);
            return false;
        }
    }
    if (!tx->commit(why)) {
        error = "cannot remove the life: " + why;
        return false;
    }
    return true;
}

// Shared by the two listings below. The statement has to select id, summary, whole and imported in
// that order, because the columns are read by position. A file without the table gives an empty
// list and success.
bool SqliteSaveStore::readLivesOf(const char* sql, std::vector<KeptLife>& out, std::string& error) {
    out.clear();
    if (!hasTables_) return true;
    std::string why;
    auto tables = db_->tables(why);
    if (std::find(tables.begin(), tables.end(), "lives") == tables.end()) return true;
    auto st = db_->prepare(sql, why);
    if (!st) {
        error = "cannot read the hall of lives: " + why;
        return false;
    }
    Statement::Step step;
    while ((step = st->step()) == Statement::Step::Row)
        out.push_back({st->columnInt(0), std::string(st->columnText(1)),
                       std::string(st->columnText(2)), st->columnInt(3) != 0});
    if (step == Statement::Step::Error) {
        error = "cannot read the hall of lives: " + st->error();
        out.clear();
        return false;
    }
    return true;
}

bool SqliteSaveStore::readLives(std::vector<KeptLife>& out, std::string& error) {
    return readLivesOf("SELECT id, summary, whole, imported FROM lives ORDER BY id", out, error);
}

// Lists the hall from ready-made columns, with no JSON to parse. The order by id is the same as on
// the fallback path, so both give the lives in one sequence.
bool SqliteSaveStore::readLifeFigures(std::vector<KeptFigures>& out, std::string& error) {
    if (!figureColumns_) return SaveStore::readLifeFigures(out, error);
    out.clear();
    if (!hasTables_) return true;
    std::string why;
    auto st = db_->prepare(
        "SELECT id, imported, readable, name, title, ending, life_id, days, bank, earned, "
        "partners, milestones, gpa FROM lives_figures ORDER BY id",
        why);
    if (!st) {
        error = "cannot read the hall of lives: " + why;
        return false;
    }
    Statement::Step step;
    while ((step = st->step()) == Statement::Step::Row) {
        // The positions below follow this SELECT, which is ordered differently from the INSERT in
        // insertFigures.
        KeptFigures f;
        f.id = st->columnInt(0);
        f.imported = st->columnInt(1) != 0;
        f.readable = st->columnInt(2) != 0;
        f.name = st->columnText(3);
        f.title = st->columnText(4);
        f.ending = st->columnText(5);
        f.lifeId = st->columnText(6);
        f.days = st->columnInt(7);
        f.bank = st->columnInt(8);
        f.earned = st->columnInt(9);
        f.partners = st->columnInt(10);
        f.milestones = st->columnInt(11);
        f.gpa = st->columnDouble(12);
        out.push_back(std::move(f));
    }
    if (step == Statement::Step::Error) {
        error = "cannot read the hall of lives: " + st->error();
        out.clear();
        return false;
    }
    return true;
}

// Fetches one row by its id. As in the general version, an unknown id gives an empty summary and
// true.
bool SqliteSaveStore::readLifeSummary(int64_t id, std::string& summary, std::string& error) {
    summary.clear();
    if (!hasTables_) return true;
    std::string why;
    auto st = db_->prepare("SELECT summary FROM lives WHERE id = ?1", why);
    if (!st || !st->bindInt(1, id)) {
        error = "cannot read the hall of lives: " + (st ? st->error() : why);
        return false;
    }
    const auto step = st->step();
    if (step == Statement::Step::Row) summary = st->columnText(0);
    if (step == Statement::Step::Error) {
        error = "cannot read the hall of lives: " + st->error();
        return false;
    }
    return true;
}

bool SqliteSaveStore::readLifeSummaries(std::vector<KeptLife>& out, std::string& error) {
    // The whole lives stay on the disk: the hall reads only what it shows.
    return readLivesOf("SELECT id, summary, '', imported FROM lives ORDER BY id", out, error);
}

// Writes no rows of its own; it asks the database for a checkpoint and reports if that fails.
bool SqliteSaveStore::sync(std::string& error) {
    if (db_->readOnly()) {
        error = "cannot save: the save file is read-only";
        return false;
    }
    std::string why;
    if (db_->checkpoint(why)) return true;
    error = "cannot save: " + why;
    return false;
}

// "player" has no single row to fetch in the split form, so it is put together by wholeLife. For
// other keys, no row gives a default result, while a database fault gives Unreadable: callers can
// tell a new game from a damaged one.
LoadResult SqliteSaveStore::load(std::string_view key) {
    if (key == kLifeKey) return wholeLife();
    if (!hasTables_) return {};
    std::string why;
    auto st = db_->prepare("SELECT value FROM saves WHERE key = ?1", why);
    if (!st) return unreadable(key, why);
    if (!st->bindText(1, key)) return unreadable(key, st->error());
    switch (st->step()) {
        case Statement::Step::Done:
            return {};
        case Statement::Step::Row:
            return parse(key, st->columnText(0));
        case Statement::Step::Error:
            break;
    }
    return unreadable(key, st->error());
}

bool SqliteSaveStore::has(std::string_view key) {
    if (!hasTables_) return false;
    std::string why;
    // A life may be stored as snapshots or as one whole record, so the query for "player" covers
    // both, and the first row found is answer enough. Both statements use ?1, so the same bind
    // below serves either.
    auto st = db_->prepare(key == kLifeKey ? "SELECT 1 FROM life UNION ALL "
                                             "SELECT 1 FROM saves WHERE key = ?1"
                                           : "SELECT 1 FROM saves WHERE key = ?1",
                           why);
    if (st && st->bindText(1, key)) {
        switch (st->step()) {
            case Statement::Step::Row:
                return true;
            case Statement::Step::Done:
                return false;
            case Statement::Step::Error:
                why = st->error();
                break;
        }
    } else if (st) {
        why = st->error();
    }
    // There is no error to hand back from here, so a failed lookup is logged and answered like an
    // absent save.
    DebugLog::LogWarning("cannot look for the save " + quoted(key) + ": " + why);
    return false;
}

// --- MemorySaveStore ---

bool MemorySaveStore::save(std::string_view key, const nlohmann::json& value, std::string& error) {
    if (!checkKey(key, error)) return false;
    std::string text;
    if (!serialize(key, value, text, error)) return false;
    // The same rule as in the file store: a whole record replaces the split life. Left in place,
    // the snapshots would hide it, since readLife looks at them first.
    if (key == kLifeKey) {
        snapshots_.clear();
        log_ = std::make_shared<LogBook>();  // a reader handed out reads what it was made for
        chart_.clear();
    }
    texts_.insert_or_assign(std::string(key), std::move(text));
    return true;
}

bool MemorySaveStore::saveMany(const Entries& entries, std::string& error) {
    // Serialize everything before touching the map, so a failure leaves it as it was.
    std::vector<std::string> texts(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!checkKey(entries[i].first, error)) return false;
        if (!serialize(entries[i].first, entries[i].second, texts[i], error)) return false;
    }
    // Nothing in this loop is refused any more; keys and values were checked above. For a key that
    // comes twice the later value stays.
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].first == kLifeKey) {
            snapshots_.clear();
            log_ = std::make_shared<LogBook>();  // a reader handed out reads what it was made for
            chart_.clear();
        }
        texts_.insert_or_assign(entries[i].first, std::move(texts[i]));
    }
    return true;
}

// Follows the same steps and cut points as lifeWrite, without a transaction: whatever may be
// refused is checked before the first change to the store.
bool MemorySaveStore::saveLife(LifeSave save, std::string& error) {
    if (!save.log) {
        error = "cannot save the life: no log was given";
        return false;
    }
    std::vector<std::string> texts(save.extra.size());
    for (size_t i = 0; i < save.extra.size(); ++i) {
        if (!checkKey(save.extra[i].first, error)) return false;
        if (save.extra[i].first == kLifeKey) {
            error = "cannot save the life: the key \"player\" belongs to the life";
            return false;
        }
        if (!serialize(save.extra[i].first, save.extra[i].second, texts[i], error)) return false;
    }
    const auto& log = *save.log;
    // The first entry to be written again: the smallest of what the caller calls stored, what the
    // store has and what the log holds, as in lifeWrite.
    const size_t start = std::min({save.logStored, log_->size(), log.size()});
    // Read before the stored log changes: an entry the log no longer holds reads from it.
    std::vector<std::string> added;
    // start is at most log.size(), so the subtraction cannot wrap around.
    added.reserve(log.size() - start);
    for (size_t i = start; i < log.size(); ++i) added.emplace_back(log[i]);
    // A reader handed out keeps reading the entries it was made for.
    if (start < log_->size() && log_.use_count() > 1) log_ = std::make_shared<LogBook>(*log_);
    // When entries are only appended, the shared log is extended in place: the ones a reader was
    // made for stay as they were. A copy is needed just when a cut would change them.
    log_->resize(start);
    for (const std::string& e : added) log_->push_back(e);
    // Days from this one on are replaced, so what remains is older and the new snapshot can go in
    // front, keeping the newest-first order readLife hands out.
    std::erase_if(snapshots_, [&](const LifeSnapshot& s) { return s.day >= save.day; });
    snapshots_.insert(snapshots_.begin(),
                      {save.day, std::move(save.record), static_cast<int64_t>(log.size())});
    // The oldest are at the back, so shortening the list drops those.
    if (snapshots_.size() > static_cast<size_t>(kLifeSnapshots)) snapshots_.resize(kLifeSnapshots);
    const int64_t chartFrom = save.chartRow.empty() ? save.day : save.day - 1;
    // The same cut as in the file store: day 10 with a row clears from day 9 on. That also frees
    // the place for emplace below, which does not overwrite an existing day.
    chart_.erase(chart_.lower_bound(chartFrom), chart_.end());
    if (!save.chartRow.empty()) chart_.emplace(chartFrom, std::move(save.chartRow));
    texts_.erase(std::string(kLifeKey));
    for (size_t i = 0; i < texts.size(); ++i)
        texts_.insert_or_assign(save.extra[i].first, std::move(texts[i]));
    // Taken out and cleared first, so the next save does not add the same lives again.
    std::vector<KeptLife> keep = std::move(pendingKeep_);
    pendingKeep_.clear();
    keepLives(keep, error);
    return true;
}

// Gives the same shape as the file store: snapshots newest first, or one whole record with day 0,
// length -1 and the mark that it holds its log.
StoredLife MemorySaveStore::readLife() {
    StoredLife life;
    if (!snapshots_.empty()) {
        life.status = LoadResult::Status::Ok;
        life.snapshots = snapshots_;
        life.logCount = static_cast<int64_t>(log_->size());
        return life;
    }
    auto it = texts_.find(kLifeKey);
    if (it == texts_.end()) return life;
    life.status = LoadResult::Status::Ok;
    life.snapshots.push_back({0, it->second, -1, true});
    return life;
}

bool MemorySaveStore::readLog(int64_t length, LogBook& out, std::string& error) {
    // The sign is tested first, because a negative length cast to size_t would turn into a huge
    // number. A length below the stored size is fine and reads the beginning, as an older snapshot
    // needs.
    if (length < 0 || static_cast<size_t>(length) > log_->size()) {
        error = "the life log holds " + std::to_string(log_->size()) + " entries, not " +
                std::to_string(length);
        return false;
    }
    // As the file's store reads it: the older entries only by their length.
    const int64_t heldFrom = heldFromOf(length);
    LogBook read;
    for (int64_t i = 0; i < length; ++i) {
        const std::string_view e = (*log_)[static_cast<size_t>(i)];
        if (i < heldFrom)
            read.pushStored(e.size());
        else
            read.push_back(e);
    }
    read.keepStored(read.size(), logReader());
    out = std::move(read);
    return true;
}

// The captured pointer raises the use count that saveLife checks before cutting the log. A plain
// reference here would escape that check, and the reader's entries could change under it.
LogBook::Reader MemorySaveStore::logReader() {
    std::shared_ptr<const LogBook> log = log_;
    return [log](size_t first, size_t end, const std::function<void(std::string_view)>& each,
                 std::string& error) {
        // Checked before the loop, so on failure `each` has not been called at all, unlike in the
        // file's reader.
        if (end > log->size()) {
            error = "the life log misses entry " + std::to_string(log->size());
            return false;
        }
        for (size_t i = first; i < end; ++i) each((*log)[i]);
        return true;
    };
}

bool MemorySaveStore::readChart(ChartRows& out, std::string& error) {
    (void)error;
    // The map is sorted by day, so the rows come in the order the file store reads them.
    out.assign(chart_.begin(), chart_.end());
    return true;
}

// Works on copies and gives each a fresh number, ignoring the id it came with. The counter goes on
// after a removal, so a removed life's number is not handed out again by it.
bool MemorySaveStore::keepLives(const std::vector<KeptLife>& lives, std::string& error) {
    (void)error;
    for (KeptLife l : lives) {
        l.id = ++lastLifeId_;
        lives_.push_back(std::move(l));
    }
    return true;
}

bool MemorySaveStore::removeLife(int64_t id, std::string& error) {
    (void)error;
    // An id that is not in the list changes nothing and still counts as success, as in the file
    // store.
    std::erase_if(lives_, [id](const KeptLife& l) { return l.id == id; });
    return true;
}

bool MemorySaveStore::readLives(std::vector<KeptLife>& out, std::string& error) {
    (void)error;
    out = lives_;
    return true;
}

LoadResult MemorySaveStore::load(std::string_view key) {
    // The split life is joined by wholeLife; other keys are parsed from their stored text, which
    // shows the same faults as a read from the file.
    if (key == kLifeKey) return wholeLife();
    auto it = texts_.find(key);
    if (it == texts_.end()) return {};
    return parse(key, it->second);
}

bool MemorySaveStore::has(std::string_view key) {
    if (key == kLifeKey && !snapshots_.empty()) return true;
    return texts_.find(key) != texts_.end();
}

// Puts a text in as it is, with no check of the key or the JSON, so a damaged save can be set up
// and load() will report it as Unreadable. For "player" the split life is cleared first, or
// readLife would go on answering from the snapshots.
void MemorySaveStore::plantRaw(std::string key, std::string text) {
    if (key == kLifeKey) {
        snapshots_.clear();
        log_ = std::make_shared<LogBook>();  // a reader handed out reads what it was made for
        chart_.clear();
    }
    texts_.insert_or_assign(std::move(key), std::move(text));
}

}  // namespace platform
