// The preference store: small whole numbers under string keys that outlive a saved life,
// such as the launch counter "TimesLaunched" that decides whether the title screen offers
// to continue. Reads never fail: a missing, odd or unreadable value gives the caller's
// default (and a warning in the debug log), so a bad preference cannot block the game.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Database;

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    virtual int getInt(std::string_view key, int defaultValue) = 0;
    virtual bool setInt(std::string_view key, int value, std::string& error) = 0;
};

// Table prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL), in the same file as the saves.
class SqlitePreferenceStore : public PreferenceStore {
    struct Key {
        explicit Key() = default;
    };

public:
    // Creates the table when missing. Null with a message when that fails.
    static std::unique_ptr<SqlitePreferenceStore> create(std::shared_ptr<Database> db,
                                                         std::string& error);
    SqlitePreferenceStore(Key, std::shared_ptr<Database> db) : db_(std::move(db)) {}
    // The table's columns, in the order made.
    static std::vector<std::string> columnNames() { return {"key", "value"}; }

    int getInt(std::string_view key, int defaultValue) override;
    bool setInt(std::string_view key, int value, std::string& error) override;

private:
    std::shared_ptr<Database> db_;
};

class MemoryPreferenceStore : public PreferenceStore {
public:
    int getInt(std::string_view key, int defaultValue) override;
    bool setInt(std::string_view key, int value, std::string& error) override;

private:
    std::map<std::string, int, std::less<>> values_;
};

}  // namespace platform
