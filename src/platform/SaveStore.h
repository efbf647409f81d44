// The save store: whole JSON objects kept under string keys, one slot per key, and the saved
// life, kept apart so that a day's save costs the same on day 10 and day 10,000.
//
// The life is the small record (every field of the character but the life log), written whole
// at every save, and the life log, which only grows and so is only appended to. saveLife()
// writes the day's new log entries, the record and any other keys in one transaction: after a
// crash the store holds the previous day or the new one, never a mix. The last kLifeSnapshots
// records are kept, each with the log's length when it was written, so a damaged newest record
// can give way to the one before.
//
// A save from before the log had its own place holds the whole record, log inside, under the
// key "player"; readLife() hands it over as it is and the next saveLife() replaces it.
//
// SqliteSaveStore is the real store; MemorySaveStore keeps the same texts in memory for tests.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/LogBook.h"

namespace platform {

class Database;
class Statement;

struct LoadResult {
    enum class Status { Ok, Missing, Unreadable } status = Status::Missing;
    nlohmann::json value;
    // Set when Unreadable: what went wrong, naming the key.
    std::string error;
};

// A life of the hall of lives: kept when a new life replaced it, never rewritten.
struct KeptLife {
    int64_t id = 0;       // given by the store, in the order kept
    std::string summary;  // JSON: what the hall shows and ranks
    std::string whole;    // JSON: the whole life as it was saved
    bool imported = false;
};

// A kept life's figures, as the hall shows and ranks them, kept in columns of their own so
// the hall reads neither the summary's JSON nor the whole life.
struct KeptFigures {
    int64_t id = 0;
    bool imported = false;
    // False when the summary did not read as a life's (no name, not JSON): a damaged row.
    bool readable = false;
    std::string name, title, ending, lifeId;
    int64_t days = 0, bank = 0, earned = 0, partners = 0, milestones = 0;
    double gpa = 0;
};
// The figures of a summary (JSON text), as the store keeps them.
KeptFigures figuresOf(std::string_view summary);

// One day's save of the life.
struct LifeSave {
    using Entries = std::vector<std::pair<std::string, nlohmann::json>>;
    // The snapshot's number, growing by one each day of a life (the day presses so far). A
    // lower number than the newest stored one starts over from there: a new life, or a life
    // continued from an older snapshot.
    int64_t day = 0;
    // The record without its log, as JSON text.
    std::string record;
    // The whole log; only entries from `logStored` on are written.
    const LogBook* log = nullptr;
    // How many of the log's first entries the caller knows to be stored already (0 for a new
    // life). The store trusts it only as far as its own log goes.
    size_t logStored = 0;
    // Other keys, written in the same transaction.
    Entries extra;
    // Full: the save must be on the disk when saveLife() returns (quitting, the background).
    bool durable = false;
    // The life chart's row of the day that ended at this day's press (empty: none), kept in
    // a table of its own under `day - 1`. Stored rows from that day on (without a row, from
    // this day on) belong to a life or a future that no longer is and go.
    std::string chartRow;
};

struct LifeSnapshot {
    int64_t day = 0;
    std::string record;
    // The log's length when the record was written; -1 for a save from before, whose record
    // holds its log.
    int64_t logLength = -1;
    // A save from before the log had its own place: the record holds its log. Only such a
    // save may have no log length; any other with one below 0 is damaged.
    bool holdsLog = false;
};

struct StoredLife {
    LoadResult::Status status = LoadResult::Status::Missing;
    std::string error;  // when Unreadable
    // Newest first.
    std::vector<LifeSnapshot> snapshots;
    // Entries in the stored log.
    int64_t logCount = 0;
};

class SaveStore {
public:
    using Entries = std::vector<std::pair<std::string, nlohmann::json>>;
    static constexpr int kLifeSnapshots = 7;

    virtual ~SaveStore() = default;

    // False with a message when the value cannot be serialized (e.g. a string that is not
    // UTF-8) or the write fails; the stored value is then unchanged.
    virtual bool save(std::string_view key, const nlohmann::json& value, std::string& error) = 0;
    // All entries or none. With a repeated key the later entry wins.
    virtual bool saveMany(const Entries& entries, std::string& error) = 0;
    // Unreadable when the stored text is not JSON or the storage fails.
    virtual LoadResult load(std::string_view key) = 0;
    // True when something is stored under the key, even if it would not load.
    virtual bool has(std::string_view key) = 0;

    // The life. save(), saveMany() and load() of the key "player" still see the whole record
    // (log inside), for tools and tests; a whole record saved so replaces the life.
    virtual bool saveLife(LifeSave save, std::string& error) = 0;
    virtual StoredLife readLife() = 0;
    // The first `length` entries of the stored log.
    virtual bool readLog(int64_t length, LogBook& out, std::string& error) = 0;
    // Reads up to `count` more of the entries a coming readLog(length) will hand over, so
    // that it has that much less to read (the title reads a long life's log a piece a frame
    // before Continue is pressed). False once nothing is left to read ahead, or when this store
    // cannot; any write forgets what was read ahead.
    virtual bool readLogAhead(int64_t length, size_t count) {
        (void)length;
        (void)count;
        return false;
    }
    // What reads back the stored log's entries once a save or readLog has stored them, so
    // that their text may leave memory (LogBook::keepStored); empty: the store cannot.
    virtual LogBook::Reader logReader() { return {}; }
    // Whether readLog(length) would succeed, without handing the entries over (the title's
    // look at a long life). False with readLog's message when not.
    virtual bool checkLog(int64_t length, std::string& error) {
        LogBook scratch;
        return readLog(length, scratch, error);
    }
    // The life chart's rows, oldest first, each under its day's snapshot number.
    using ChartRows = std::vector<std::pair<int64_t, std::string>>;
    virtual bool readChart(ChartRows& out, std::string& error) = 0;
    // The hall of lives: adds all of `lives` or none (their ids are the store's to give).
    virtual bool keepLives(const std::vector<KeptLife>& lives, std::string& error) = 0;
    // Every kept life, in the order kept.
    virtual bool readLives(std::vector<KeptLife>& out, std::string& error) = 0;
    // Every kept life without its whole (what the hall shows and ranks), in the order kept.
    virtual bool readLifeSummaries(std::vector<KeptLife>& out, std::string& error) {
        if (!readLives(out, error)) return false;
        for (auto& l : out) l.whole.clear();
        return true;
    }
    // Every kept life's figures, in the order kept.
    virtual bool readLifeFigures(std::vector<KeptFigures>& out, std::string& error);
    // One kept life's summary (empty when there is no such life).
    virtual bool readLifeSummary(int64_t id, std::string& summary, std::string& error);
    // Takes the kept life with that id out of the hall (no such life: nothing to do).
    virtual bool removeLife(int64_t id, std::string& error) = 0;
    // Lives to keep with the next saveLife(), in its transaction (a new life's first save keeps
    // the life it replaces); replaces any not yet kept. The store forgets them once kept.
    void keepWithNextSave(std::vector<KeptLife> lives) { pendingKeep_ = std::move(lives); }
    const std::vector<KeptLife>& keptWithNextSave() const { return pendingKeep_; }
    // Makes what is stored reach the disk (after saves made without `durable`).
    virtual bool sync(std::string& error) {
        (void)error;
        return true;
    }

    // Something the player should hear about a save that went through (the file had gone
    // and was written anew, say); empty when nothing. Said once.
    virtual std::string takeNotice() { return {}; }

protected:
    // The whole record of the newest snapshot, log inside, as load("player") gives it.
    LoadResult wholeLife();
    std::vector<KeptLife> pendingKeep_;
};

// Tables in the game's database, which it shares with the preference store:
//   saves(key TEXT PRIMARY KEY, value TEXT NOT NULL, saved_at INTEGER)      other keys
//   life(day INTEGER PRIMARY KEY, record TEXT NOT NULL, log_length INTEGER NOT NULL,
//        saved_at INTEGER)                                                  the snapshots
//   life_log(seq INTEGER PRIMARY KEY, entry TEXT NOT NULL)                   the log, from 0
//   life_chart(day INTEGER PRIMARY KEY, row TEXT NOT NULL)                   a row a day
//   lives(id INTEGER PRIMARY KEY, summary TEXT NOT NULL, whole TEXT NOT NULL,
//         imported INTEGER NOT NULL, kept_at INTEGER)                        the hall of lives
//   lives_figures(id INTEGER PRIMARY KEY, imported, readable, name, days, gpa, bank, earned,
//         partners, milestones, title, ending, life_id)     each kept life's figures, by its id
class SqliteSaveStore : public SaveStore {
    struct Key {
        explicit Key() = default;
    };

public:
    // Creates the table when missing. Null with a message when that fails.
    static std::unique_ptr<SqliteSaveStore> create(std::shared_ptr<Database> db,
                                                   std::string& error);
    SqliteSaveStore(Key, std::shared_ptr<Database> db) : db_(std::move(db)) {}

    // The tables and their columns, in the order made; the file's check compares with these.
    static const std::vector<std::pair<std::string, std::vector<std::string>>>& schema();

    bool save(std::string_view key, const nlohmann::json& value, std::string& error) override;
    bool saveMany(const Entries& entries, std::string& error) override;
    LoadResult load(std::string_view key) override;
    bool has(std::string_view key) override;
    bool saveLife(LifeSave save, std::string& error) override;
    StoredLife readLife() override;
    bool readLog(int64_t length, LogBook& out, std::string& error) override;
    bool readLogAhead(int64_t length, size_t count) override;
    bool checkLog(int64_t length, std::string& error) override;
    LogBook::Reader logReader() override;
    bool readChart(ChartRows& out, std::string& error) override;
    bool keepLives(const std::vector<KeptLife>& lives, std::string& error) override;
    bool readLives(std::vector<KeptLife>& out, std::string& error) override;
    bool readLifeSummaries(std::vector<KeptLife>& out, std::string& error) override;
    bool readLifeFigures(std::vector<KeptFigures>& out, std::string& error) override;
    bool readLifeSummary(int64_t id, std::string& summary, std::string& error) override;
    bool removeLife(int64_t id, std::string& error) override;
    bool sync(std::string& error) override;

private:
    // Whether the file has the hall's figures (a read-only file from before may not).
    bool figureColumns_ = true;
    bool insertLives(const std::vector<KeptLife>& lives, std::string& why);
    bool fillFigures(std::string& why);
    bool insertFigures(int64_t id, const KeptLife& life, std::string& why);
    bool readLivesOf(const char* sql, std::vector<KeptLife>& out, std::string& error);
    // Appends the entries numbered `log.size()` up to `end` (exclusive), checking that none is
    // missing; those before `heldFrom` only by their length (they stay in the file).
    bool readLogPart(int64_t end, int64_t heldFrom, LogBook& log, std::string& error);
    // The first entries of a log of `aheadLength_` entries, read ahead; `aheadDone_` once
    // nothing more is to be read ahead (all of it, or a fault that readLog will name).
    LogBook ahead_;
    int64_t aheadLength_ = -1;
    bool aheadDone_ = false;
    void forgetAhead() {
        ahead_ = LogBook();
        aheadLength_ = -1;
        aheadDone_ = false;
    }
    using Rows = std::vector<std::pair<std::string_view, std::string>>;
    bool write(const Rows& rows, std::string& error);
    bool upsert(const Rows& rows, std::string& error);
    bool lifeWrite(LifeSave& save, std::string& error);
    bool hasTables_ = true;  // false in a read-only file that holds no saves yet

    std::shared_ptr<Database> db_;
};

class MemorySaveStore : public SaveStore {
public:
    bool save(std::string_view key, const nlohmann::json& value, std::string& error) override;
    bool saveMany(const Entries& entries, std::string& error) override;
    LoadResult load(std::string_view key) override;
    bool has(std::string_view key) override;
    bool saveLife(LifeSave save, std::string& error) override;
    StoredLife readLife() override;
    bool readLog(int64_t length, LogBook& out, std::string& error) override;
    LogBook::Reader logReader() override;
    bool readChart(ChartRows& out, std::string& error) override;
    bool keepLives(const std::vector<KeptLife>& lives, std::string& error) override;
    bool readLives(std::vector<KeptLife>& out, std::string& error) override;
    bool removeLife(int64_t id, std::string& error) override;

    // Stores text as-is, so a test can plant what a damaged or hand-edited save looks like.
    void plantRaw(std::string key, std::string text);

private:
    std::map<std::string, std::string, std::less<>> texts_;
    std::vector<LifeSnapshot> snapshots_;  // newest first
    // Shared with the readers handed out, which read what it holds when they read.
    std::shared_ptr<LogBook> log_ = std::make_shared<LogBook>();
    std::map<int64_t, std::string> chart_;
    std::vector<KeptLife> lives_;
    int64_t lastLifeId_ = 0;
};

}  // namespace platform
