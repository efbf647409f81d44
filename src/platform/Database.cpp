#include "platform/Database.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/DebugLog.h"
#include "platform/StorageSync.h"

namespace platform {
namespace {

// Long enough to ride out a checkpoint by another connection, short enough that a stuck lock
// turns into a message rather than a frozen screen.
constexpr int kBusyTimeoutMs = 2000;

constexpr std::array<std::string_view, 2> kCompanions = {"-wal", "-shm"};

// In a browser, the copy to its storage after a save puts the pages the save wrote into the
// write-ahead log, and every page a checkpoint moved from there into the file (web/page.js).
// With SQLite's checkpoints after 1,000 pages, one day press in a hundred moved a hundred
// days' pages, and the first one after a Continue everything the Continue wrote: checkpoints
// after 32 pages (about three days) move a few days' pages, and a save that writes more than
// that (a Continue) moves its own pages with its own copy.
constexpr int kBrowserCheckpointPages = 32;

std::string display(const std::filesystem::path& p) {
    const std::u8string u8 = p.u8string();
    return std::string(u8.begin(), u8.end());
}

std::string errorOf(sqlite3* db) {
    return db != nullptr ? sqlite3_errmsg(db) : "out of memory";
}

std::filesystem::path withSuffix(const std::filesystem::path& p, std::string_view suffix) {
    std::filesystem::path out = p;
    out += std::string(suffix);
    return out;
}

bool present(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found &&
           !ec;
}

std::string stamp(std::chrono::system_clock::time_point now) {
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    std::array<char, 32> buf{};
    const size_t n = std::strftime(buf.data(), buf.size(), "%Y%m%d-%H%M%S", &local);
    return std::string(buf.data(), n);
}

// Runs the first statement of a query and returns its first column as text, for pragmas.
std::optional<std::string> firstText(Database& db, std::string_view sql, std::string& error) {
    auto st = db.prepare(sql, error);
    if (!st) return std::nullopt;
    switch (st->step()) {
        case Statement::Step::Row:
            return std::string(st->columnText(0));
        case Statement::Step::Done:
            return std::string();
        case Statement::Step::Error:
            break;
    }
    error = st->error();
    return std::nullopt;
}

// The file's health as quick_check reports it ("ok", or its problems), table by table, leaving
// out the tables that are read only when their screen opens (the hall's lives, which can be
// far larger than the life itself): their readers say when a row cannot be read. None when the
// check could not run (the database's error code says why).
std::optional<std::string> health(Database& db, std::string& error) {
    auto names = db.prepare("SELECT name FROM sqlite_master WHERE type = 'table'", error);
    if (!names) return std::nullopt;
    std::vector<std::string> tables;
    Statement::Step step;
    while ((step = names->step()) == Statement::Step::Row)
        tables.emplace_back(names->columnText(0));
    if (step == Statement::Step::Error) {
        error = names->error();
        return std::nullopt;
    }
    names.reset();
    int checked = 0;
    for (const auto& table : tables) {
        if (std::find(std::begin(Database::kCheckedByTheirReaders),
                      std::end(Database::kCheckedByTheirReaders),
                      table) != std::end(Database::kCheckedByTheirReaders))
            continue;
        std::string quotedName = "\"";
        for (char c : table) quotedName += c == '"' ? std::string("\"\"") : std::string(1, c);
        quotedName += "\"";
        auto report = firstText(db, "PRAGMA quick_check(" + quotedName + ")", error);
        if (!report || *report != "ok") return report;
        ++checked;
    }
    // An empty file (or one of only such tables) is checked whole: there is little to read.
    if (checked == 0) return firstText(db, "PRAGMA quick_check", error);
    return std::string("ok");
}

// The path as the path part of a "file:" URI: every byte but the unreserved ones and '/'
// percent-encoded, so '?', '#' and '%' in a folder name stay part of the name.
std::string uriPath(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// The check lists every problem, one per line, after a heading; the first says enough.
std::string firstProblem(std::string_view report) {
    constexpr std::string_view kHeading = "*** in database main ***\n";
    if (report.substr(0, kHeading.size()) == kHeading) report.remove_prefix(kHeading.size());
    return std::string(report.substr(0, report.find('\n')));
}

}  // namespace

// --- Statement ---

void Statement::Finalize::operator()(sqlite3_stmt* s) const {
    if (owner)
        owner->giveBack(s);
    else
        sqlite3_finalize(s);
}

bool Statement::bindText(int index, std::string_view text) {
    return sqlite3_bind_text64(stmt_.get(), index, text.data(), text.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8) == SQLITE_OK;
}

bool Statement::bindInt(int index, int64_t value) {
    return sqlite3_bind_int64(stmt_.get(), index, value) == SQLITE_OK;
}

bool Statement::bindDouble(int index, double value) {
    return sqlite3_bind_double(stmt_.get(), index, value) == SQLITE_OK;
}

Statement::Step Statement::step() {
    switch (sqlite3_step(stmt_.get())) {
        case SQLITE_ROW:
            return Step::Row;
        case SQLITE_DONE:
            return Step::Done;
        default:
            return Step::Error;
    }
}

void Statement::reset() {
    sqlite3_reset(stmt_.get());
}

Statement::Type Statement::columnType(int column) const {
    switch (sqlite3_column_type(stmt_.get(), column)) {
        case SQLITE_INTEGER:
            return Type::Integer;
        case SQLITE_FLOAT:
            return Type::Float;
        case SQLITE_TEXT:
            return Type::Text;
        case SQLITE_BLOB:
            return Type::Blob;
        default:
            return Type::Null;
    }
}

std::string_view Statement::columnText(int column) const {
    const auto* text = sqlite3_column_text(stmt_.get(), column);
    if (text == nullptr) return {};
    return std::string_view(reinterpret_cast<const char*>(text),
                            static_cast<size_t>(sqlite3_column_bytes(stmt_.get(), column)));
}

int64_t Statement::columnInt(int column) const {
    return sqlite3_column_int64(stmt_.get(), column);
}

int64_t Database::lastInsertId() const {
    return sqlite3_last_insert_rowid(db_.get());
}

double Statement::columnDouble(int column) const {
    return sqlite3_column_double(stmt_.get(), column);
}

std::string Statement::error() const {
    return errorOf(db_);
}

// --- Database ---

void Database::Close::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

Database::Database(Key, std::filesystem::path file, sqlite3* db)
    : file_(std::move(file)), db_(db) {}

Database::~Database() {
    for (auto& [sql, statements] : idle_)
        for (sqlite3_stmt* s : statements) sqlite3_finalize(s);
}

void Database::giveBack(sqlite3_stmt* s) {
    if (s == nullptr) return;
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    // A few of each text are enough (statements run one after the other, rarely nested).
    const char* sql = sqlite3_sql(s);
    if (sql == nullptr) {
        sqlite3_finalize(s);
        return;
    }
    auto& kept = idle_[sql];
    if (kept.size() >= 4) {
        sqlite3_finalize(s);
        return;
    }
    kept.push_back(s);
}

std::optional<Statement> Database::next(std::string_view& sql, bool& none, std::string& error) {
    none = false;
    if (auto it = idle_.find(sql); it != idle_.end() && !it->second.empty()) {
        sqlite3_stmt* raw = it->second.back();
        it->second.pop_back();
        sql = {};
        return Statement(db_.get(), raw, this);
    }
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(db_.get(), sql.data(), static_cast<int>(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &raw, &tail);
    // Only a statement that is the whole text is kept for the text.
    const bool whole = rc == SQLITE_OK && tail == sql.data() + sql.size();
    Statement st(db_.get(), raw, whole ? this : nullptr);
    if (rc != SQLITE_OK) {
        error = errorOf(db_.get());
        return std::nullopt;
    }
    sql.remove_prefix(static_cast<size_t>(tail - sql.data()));
    none = raw == nullptr;
    return st;
}

std::filesystem::path Database::fileIn(const std::filesystem::path& dataDir) {
    return dataDir / kFileName;
}

std::unique_ptr<Database> Database::open(const std::filesystem::path& file, std::string& error,
                                         const Check& check, bool* diskTrouble) {
    return openWith(file, false, error, check, diskTrouble);
}

std::unique_ptr<Database> Database::openReadOnly(const std::filesystem::path& file,
                                                 std::string& error, const Check& check,
                                                 bool* diskTrouble) {
    return openWith(file, true, error, check, diskTrouble);
}

std::unique_ptr<Database> Database::openWith(const std::filesystem::path& file, bool readOnly,
                                             std::string& error, const Check& check,
                                             bool* diskTrouble) {
    bool ignored = false;
    bool& disk = diskTrouble ? *diskTrouble : ignored;
    disk = false;
    if (file.empty()) {
        error = "no database file was given";
        return nullptr;
    }
    std::error_code ec;
    // Absolute, so a name can never be taken for an SQLite "file:" URI.
    std::filesystem::path path = std::filesystem::absolute(file, ec);
    if (ec) {
        error = "cannot use the path " + display(file) + ": " + ec.message();
        return nullptr;
    }
    const std::string shown = display(path);
    if (!readOnly && path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) {
            error = "cannot create the folder " + display(path.parent_path()) + ": " + ec.message();
            return nullptr;
        }
    }
    if (std::filesystem::is_directory(path, ec)) {
        error = shown + " is a folder, not a database file";
        return nullptr;
    }

    // Read-only: with a write-ahead log beside the file, first as a reader that sees it; when
    // even that needs to write (its shared-memory index cannot be made in the folder), and
    // always without a log, as an unchanging file, which creates nothing beside it.
    const bool withLog = readOnly && present(withSuffix(path, "-wal"));
    const int attempts = withLog ? 2 : 1;
    std::unique_ptr<Database> db;
    std::string why;
    std::optional<std::string> health;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        sqlite3* raw = nullptr;
        int rc = SQLITE_OK;
        if (!readOnly) {
            rc = sqlite3_open_v2(shown.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr);
        } else {
            const std::string uri = "file:" + uriPath(shown) +
                                    (withLog && attempt == 0 ? "?mode=ro" : "?mode=ro&immutable=1");
            rc =
                sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        }
        // The handle is ours even when the open failed; wrapping it first means it is always
        // closed.
        db = std::make_unique<Database>(Key{}, path, raw);
        db->readOnly_ = readOnly;
        if (rc != SQLITE_OK) {
            error = "cannot open " + shown + ": " + errorOf(raw);
            disk = true;
            return nullptr;
        }
        sqlite3_busy_timeout(raw, kBusyTimeoutMs);
        // Closing normally checkpoints a -wal file into the main file and deletes it. Until the
        // file has passed the check below, a failed open must close without writing or deleting
        // anything.
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

        // The health check comes before anything that writes (the journal mode is stored in the
        // file header), so a damaged or foreign file is left exactly as it was found.
        health = platform::health(*db, why);
        if (health || attempt + 1 == attempts) break;
        const int code = sqlite3_errcode(raw) & 0xff;
        if (code != SQLITE_CANTOPEN && code != SQLITE_READONLY && code != SQLITE_IOERR) break;
    }
    sqlite3* raw = db->db_.get();
    if (!health) {
        switch (sqlite3_errcode(raw) & 0xff) {
            case SQLITE_NOTADB:
                error = "cannot read " + shown + ": the file is not a database";
                break;
            case SQLITE_CORRUPT:
                error = "cannot read " + shown + ": the file is damaged (" + why + ")";
                break;
            default:
                error = "cannot read " + shown + ": " + why;
                disk = db->diskTrouble();
        }
        return nullptr;
    }
    if (*health != "ok") {
        error = "cannot read " + shown + ": the file is damaged (" + firstProblem(*health) + ")";
        return nullptr;
    }
    if (check && !check(*db, why)) {
        error = "cannot use " + shown + ": " + why;
        return nullptr;
    }
    // A small page cache: a day's save touches a handful of pages, and the one long read (a
    // continued life's log) reads each page once, so a cache the log's size would only keep
    // a copy of it in memory.
    if (!db->exec("PRAGMA cache_size=-256", why))
        DebugLog::LogWarning("save file " + shown + ": cannot size its page cache: " + why);
    if (readOnly) return db;

    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    // From here on the file has passed its check: whatever fails is the disk's doing.
    // A new file's pages are 1 KB: a day's save changes a few rows in a few pages, and each
    // changed page is written whole (with 4 KB pages a day wrote about 22 KB, with 1 KB about
    // 9 KB). A file that holds pages already keeps their size (it would take a rewrite of the
    // whole file to change it), so older saves load and save as they did.
    if (!db->exec("PRAGMA page_size=" + std::to_string(kNewPageSize), why))
        DebugLog::LogWarning("save file " + shown + ": cannot set its page size: " + why);
    auto mode = firstText(*db, "PRAGMA journal_mode=WAL", why);
    if (!mode) {
        error = "cannot set up " + shown + ": " + why;
        disk = true;
        return nullptr;
    }
    // Some file systems cannot hold the WAL's shared memory; the rollback journal SQLite falls
    // back to still makes every commit all-or-nothing, so carry on.
    if (*mode != "wal")
        DebugLog::LogWarning("save file " + shown + " uses journal mode " + *mode + ", not wal");
    if (kInBrowser &&
        !db->exec("PRAGMA wal_autocheckpoint=" + std::to_string(kBrowserCheckpointPages), why))
        DebugLog::LogWarning("save file " + shown + ": cannot set its checkpoints: " + why);

    // NORMAL: in WAL mode a commit is not synced by itself; the log is synced at each
    // checkpoint. A crash or kill never loses a commit (it is in the log), a power cut may roll
    // back to an earlier whole commit. Saves that must reach the disk (quitting, leaving for
    // the background) ask for a full sync with setSync(). Old pages are not zeroed on delete:
    // that only doubled what every save wrote.
    if (!db->exec("PRAGMA synchronous=NORMAL; PRAGMA secure_delete=OFF", why)) {
        error = "cannot set up " + shown + ": " + why;
        disk = true;
        return nullptr;
    }
    if (sqlite3_db_readonly(raw, "main") == 1) {
        db->readOnly_ = true;
        DebugLog::LogWarning("save file " + shown + " is read-only; saving will fail");
    }
    return db;
}

bool Database::diskTrouble() const {
    switch (sqlite3_errcode(db_.get()) & 0xff) {
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_CANTOPEN:
        case SQLITE_NOMEM:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_PROTOCOL:
        case SQLITE_NOLFS:
            return true;
        default:
            return false;
    }
}

std::optional<Statement> Database::prepare(std::string_view sql, std::string& error) {
    bool none = false;
    auto st = next(sql, none, error);
    if (st && none) {
        error = "no statement in the SQL text";
        return std::nullopt;
    }
    return st;
}

bool Database::exec(std::string_view sql, std::string& error) {
    while (!sql.empty()) {
        bool none = false;
        auto st = next(sql, none, error);
        if (!st) return false;
        if (none) continue;  // only whitespace or comments were left
        Statement::Step s;
        while ((s = st->step()) == Statement::Step::Row) {
        }
        if (s == Statement::Step::Error) {
            error = st->error();
            return false;
        }
    }
    return true;
}

bool Database::copyInto(const std::filesystem::path& file, std::string& error) {
    auto st = prepare("VACUUM INTO ?1", error);
    if (!st) return false;
    const std::u8string u8 = file.u8string();
    if (!st->bindText(1, std::string_view(reinterpret_cast<const char*>(u8.data()), u8.size()))) {
        error = "cannot name the file " + file.string();
        return false;
    }
    if (st->step() == Statement::Step::Error) {
        error = "cannot write " + file.string() + ": " + st->error();
        return false;
    }
    return true;
}

bool Database::replaceWith(Database& from, std::string& error) {
    sqlite3_backup* copy = sqlite3_backup_init(db_.get(), "main", from.db_.get(), "main");
    if (!copy) {
        error = sqlite3_errmsg(db_.get());
        return false;
    }
    const int stepped = sqlite3_backup_step(copy, -1);
    const int finished = sqlite3_backup_finish(copy);
    if (stepped != SQLITE_DONE || finished != SQLITE_OK) {
        error = sqlite3_errstr(stepped != SQLITE_DONE ? stepped : finished);
        return false;
    }
    return true;
}

bool Database::wholeAndSound(std::string& error) {
    auto st = prepare("PRAGMA integrity_check(1)", error);
    if (!st) return false;
    if (st->step() != Statement::Step::Row) {
        error = "the file could not be checked: " + st->error();
        return false;
    }
    const std::string said(st->columnText(0));
    if (said == "ok") return true;
    error = "the file is damaged (" + said + ")";
    return false;
}

bool Database::setSync(Sync sync, std::string& error) {
    return exec(sync == Sync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL",
                error);
}

bool Database::checkpoint(std::string& error) {
    auto st = prepare("PRAGMA wal_checkpoint(FULL)", error);
    if (!st) return false;
    if (st->step() != Statement::Step::Row) {
        error = st->error();
        return false;
    }
    // (busy, frames in the log, frames copied): busy means another connection held it up.
    if (st->columnInt(0) != 0) {
        error = "the save file is busy";
        return false;
    }
    return true;
}

std::vector<std::string> Database::tables(std::string& error) {
    std::vector<std::string> out;
    auto st = prepare("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", error);
    if (!st) return out;
    while (st->step() == Statement::Step::Row) out.emplace_back(st->columnText(0));
    return out;
}

std::vector<std::string> Database::columns(std::string_view table, std::string& error) {
    std::vector<std::string> out;
    auto st = prepare("SELECT name FROM pragma_table_info(?1) ORDER BY cid", error);
    if (!st || !st->bindText(1, table)) return out;
    while (st->step() == Statement::Step::Row) out.emplace_back(st->columnText(0));
    return out;
}

bool Database::inTransaction() const {
    return sqlite3_get_autocommit(db_.get()) == 0;
}

bool Database::moveAside(const std::filesystem::path& file, std::filesystem::path& movedTo,
                         std::string& error) {
    return moveAside(file, movedTo, error, std::chrono::system_clock::now());
}

bool Database::moveAside(const std::filesystem::path& file, std::filesystem::path& movedTo,
                         std::string& error, std::chrono::system_clock::time_point now) {
    if (!present(file)) {
        error = "nothing to move aside: " + display(file) + " does not exist";
        return false;
    }
    const std::filesystem::path dir = file.parent_path();
    std::filesystem::path base = file.stem();
    base += ".unreadable-" + stamp(now);

    std::filesystem::path target;
    constexpr int kMaxTries = 1000;
    for (int n = 1; n <= kMaxTries && target.empty(); ++n) {
        std::filesystem::path candidate = dir / base;
        if (n > 1) candidate += "-" + std::to_string(n);
        candidate += ".db";
        bool taken = present(candidate);
        for (auto suffix : kCompanions) taken = taken || present(withSuffix(candidate, suffix));
        if (!taken) target = candidate;
    }
    if (target.empty()) {
        error =
            "cannot move " + display(file) + " aside: too many files named " + display(base) + "*";
        return false;
    }

    // Main file first, then its companions; on a failure undo in reverse order.
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> done;
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> todo = {{file, target}};
    for (auto suffix : kCompanions) {
        auto from = withSuffix(file, suffix);
        if (present(from)) todo.emplace_back(from, withSuffix(target, suffix));
    }
    for (const auto& [from, to] : todo) {
        std::error_code ec;
        std::filesystem::rename(from, to, ec);
        if (ec) {
            error = "cannot rename " + display(from) + " to " + display(to) + ": " + ec.message();
            for (auto it = done.rbegin(); it != done.rend(); ++it) {
                std::error_code back;
                std::filesystem::rename(it->second, it->first, back);
            }
            return false;
        }
        done.emplace_back(from, to);
    }
    movedTo = target;
    return true;
}

// --- Transaction ---

std::optional<Transaction> Transaction::begin(Database& db, std::string& error) {
    if (!db.exec("BEGIN IMMEDIATE", error)) return std::nullopt;
    return Transaction(db);
}

Transaction::Transaction(Transaction&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

Transaction::~Transaction() {
    // SQLite may already have rolled back on its own (disk full, I/O error); a second ROLLBACK
    // would only fail.
    if (db_ != nullptr && db_->inTransaction()) {
        std::string ignored;
        db_->exec("ROLLBACK", ignored);
    }
}

bool Transaction::commit(std::string& error) {
    if (db_ == nullptr) {
        error = "the transaction is already finished";
        return false;
    }
    if (!db_->exec("COMMIT", error)) return false;
    db_ = nullptr;
    return true;
}

}  // namespace platform
