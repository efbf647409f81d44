// The save store: whole JSON objects kept under string keys, one slot per key. The game
// writes "player" and "events" together at every day press and on quit, so saveMany() puts
// several entries down in one transaction: after a crash the store holds the previous set or
// the new one, never a mix. SqliteSaveStore is the real store; MemorySaveStore keeps the same
// serialized text in memory for tests.
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class Database;

struct LoadResult {
    enum class Status { Ok, Missing, Unreadable } status = Status::Missing;
    nlohmann::json value;
    // Set when Unreadable: what went wrong, naming the key.
    std::string error;
};

class SaveStore {
public:
    using Entries = std::vector<std::pair<std::string, nlohmann::json>>;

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
};

// Table saves(key TEXT PRIMARY KEY, value TEXT NOT NULL, saved_at INTEGER) in the game's
// database, which it shares with the preference store.
class SqliteSaveStore : public SaveStore {
    struct Key {
        explicit Key() = default;
    };

public:
    // Creates the table when missing. Null with a message when that fails.
    static std::unique_ptr<SqliteSaveStore> create(std::shared_ptr<Database> db,
                                                   std::string& error);
    SqliteSaveStore(Key, std::shared_ptr<Database> db) : db_(std::move(db)) {}

    bool save(std::string_view key, const nlohmann::json& value, std::string& error) override;
    bool saveMany(const Entries& entries, std::string& error) override;
    LoadResult load(std::string_view key) override;
    bool has(std::string_view key) override;

private:
    using Rows = std::vector<std::pair<std::string_view, std::string>>;
    bool write(const Rows& rows, std::string& error);

    std::shared_ptr<Database> db_;
};

class MemorySaveStore : public SaveStore {
public:
    bool save(std::string_view key, const nlohmann::json& value, std::string& error) override;
    bool saveMany(const Entries& entries, std::string& error) override;
    LoadResult load(std::string_view key) override;
    bool has(std::string_view key) override;

    // Stores text as-is, so a test can plant what a damaged or hand-edited save looks like.
    void plantRaw(std::string key, std::string text);

private:
    std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace platform
