// The game's one SQLite file, <data dir>/campus-days.db, which holds the saved life and the
// preferences. Opening never throws and never writes to a file it cannot read: a damaged or
// foreign file is reported, and moveAside() sets it aside so a new game can start a fresh one
// while the old file is kept for the player. Statements take data only through bound
// parameters.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class Database;

// One prepared statement. It must not outlive the Database that prepared it.
class Statement {
public:
    enum class Step { Row, Done, Error };
    enum class Type { Integer, Float, Text, Blob, Null };

    // Parameter indexes start at 1. On failure the message is in error().
    bool bindText(int index, std::string_view text);
    bool bindInt(int index, int64_t value);
    bool bindDouble(int index, double value);

    Step step();
    // Rewinds the statement so it can run again; bindings are kept.
    void reset();

    // Column reads are valid after step() returned Row. The text view lives until the next
    // step() or reset().
    Type columnType(int column) const;
    std::string_view columnText(int column) const;
    int64_t columnInt(int column) const;
    double columnDouble(int column) const;

    // The connection's message for the last failure.
    std::string error() const;

private:
    friend class Database;
    // A statement of a Database goes back to it when done, to be run again without being
    // compiled again (a day's save runs the same dozen statements every day).
    struct Finalize {
        Database* owner = nullptr;
        void operator()(sqlite3_stmt* s) const;
    };
    Statement(sqlite3* db, sqlite3_stmt* stmt, Database* owner = nullptr)
        : db_(db), stmt_(stmt, Finalize{owner}) {}

    sqlite3* db_;
    std::unique_ptr<sqlite3_stmt, Finalize> stmt_;
};

class Database {
public:
    static constexpr std::string_view kFileName = "campus-days.db";
    // <dataDir>/campus-days.db
    static std::filesystem::path fileIn(const std::filesystem::path& dataDir);

    // A look at a healthy file's contents before anything is written to it; false with a
    // message refuses the file (a foreign database, say) and leaves it as it was found.
    using Check = std::function<bool(Database& db, std::string& error)>;

    // The page size a new database file is made with (one made before keeps its own).
    static constexpr int kNewPageSize = 1024;

    // Opens or creates the file (and its folder). Returns null with a message when the folder
    // cannot be made, the file cannot be opened, or it is not a healthy SQLite database, or
    // the check refused it.
    // `diskTrouble`, when given, says whether a failure was the disk's (full, an I/O error, a
    // file it would not open) rather than the file's contents: such a file may be healthy and
    // must not be taken for damaged.
    static std::unique_ptr<Database> open(const std::filesystem::path& file, std::string& error,
                                          const Check& check = {}, bool* diskTrouble = nullptr);
    // Opens an existing file for reading only, writing nothing beside it (for a save in a
    // folder that cannot be written). Null with a message as open().
    static std::unique_ptr<Database> openReadOnly(const std::filesystem::path& file,
                                                  std::string& error, const Check& check = {},
                                                  bool* diskTrouble = nullptr);

    // Renames an unreadable database and its -wal/-shm companions to
    // <stem>.unreadable-YYYYmmdd-HHMMSS[-N].db beside it. Close any Database on the file first.
    // If a companion cannot be moved, whatever was already moved is put back, so the original
    // name never ends up paired with a stale journal.
    static bool moveAside(const std::filesystem::path& file, std::filesystem::path& movedTo,
                          std::string& error);
    // The same with the clock reading given, for a predictable name.
    static bool moveAside(const std::filesystem::path& file, std::filesystem::path& movedTo,
                          std::string& error, std::chrono::system_clock::time_point now);

    // Tables the check at opening leaves out: read only when their screen opens, and far
    // larger than the life, so their readers say when a row cannot be read.
    static constexpr const char* kCheckedByTheirReaders[] = {"lives"};

    // Only open() can make the key, so every Database has passed its checks.
    class Key {
        friend class Database;
        explicit Key() = default;
    };
    Database(Key, std::filesystem::path file, sqlite3* db);
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    const std::filesystem::path& file() const { return file_; }
    bool readOnly() const { return readOnly_; }

    // How hard a commit pushes to the disk: Normal (the default) lets a write-ahead-log commit
    // reach the disk at the next checkpoint, so a power cut may lose the last commits but never
    // mixes them; Full syncs the commit itself. Every commit stays all-or-nothing either way.
    enum class Sync { Normal, Full };
    bool setSync(Sync sync, std::string& error);
    // Copies the write-ahead log into the file and syncs both.
    bool checkpoint(std::string& error);

    // The row id the last INSERT on this connection gave.
    int64_t lastInsertId() const;
    // The names of the tables in the file, and the column names of one (empty if missing).
    std::vector<std::string> tables(std::string& error);
    std::vector<std::string> columns(std::string_view table, std::string& error);

    // Whether the last failure on this connection was the disk's, not the contents'.
    bool diskTrouble() const;

    // Prepares one statement. Data must go through bind*, never into the SQL text.
    std::optional<Statement> prepare(std::string_view sql, std::string& error);
    // Runs fixed SQL (one or more statements, no parameters) and discards any rows.
    bool exec(std::string_view sql, std::string& error);

    // Writes the whole database, compacted, into a new file (which must not exist yet).
    bool copyInto(const std::filesystem::path& file, std::string& error);
    // Replaces everything this database holds with what `from` holds, in one step: a failure
    // leaves it as it was.
    bool replaceWith(Database& from, std::string& error);
    // SQLite's own check of every page and index: false, with the first problem, when the file
    // is damaged.
    bool wholeAndSound(std::string& error);

private:
    friend class Transaction;
    friend class Statement;
    struct Close {
        void operator()(sqlite3* db) const;
    };
    bool inTransaction() const;
    // The statement for `sql` when one that ran it is idle, else the next statement of `sql`
    // compiled (with `sql` advanced past it; `none` when only blanks were left).
    std::optional<Statement> next(std::string_view& sql, bool& none, std::string& error);
    // Takes back a statement that ran, reset and unbound.
    void giveBack(sqlite3_stmt* s);
    static std::unique_ptr<Database> openWith(const std::filesystem::path& file, bool readOnly,
                                              std::string& error, const Check& check,
                                              bool* diskTrouble);

    std::filesystem::path file_;
    bool readOnly_ = false;
    std::unique_ptr<sqlite3, Close> db_;
    // Compiled statements not in use, by their SQL text; finalized before the connection
    // closes.
    std::map<std::string, std::vector<sqlite3_stmt*>, std::less<>> idle_;
};

// A write transaction: taken at begin() (so a second writer waits for the busy timeout up
// front instead of failing halfway), rolled back on destruction unless commit() succeeded.
class Transaction {
public:
    static std::optional<Transaction> begin(Database& db, std::string& error);

    Transaction(Transaction&& other) noexcept;
    Transaction& operator=(Transaction&&) = delete;
    ~Transaction();

    bool commit(std::string& error);

private:
    explicit Transaction(Database& db) : db_(&db) {}
    Database* db_;
};

}  // namespace platform
