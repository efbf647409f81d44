/*
 * Keeps whole numbers under string keys, in a database table or in a map. The database store is
 * made by create(), which readies the table before any read or write. Its reads turn each failure
 * into the caller's default through fallBack(), while writes report theirs through a bool and a
 * message. Both stores refuse to write under an empty key.
 */
#include "platform/PreferenceStore.h"

#include <limits>

#include "platform/Database.h"
#include "platform/DebugLog.h"

namespace platform {
namespace {

std::string quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

// Logs the reason and returns the default, so a failing branch in getInt() is a single return.
int fallBack(std::string_view key, int defaultValue, const std::string& why) {
    DebugLog::LogWarning("preference " + quoted(key) + " " + why + "; using " +
                         std::to_string(defaultValue));
    return defaultValue;
}

}  // namespace

// --- SqlitePreferenceStore ---

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::create(std::shared_ptr<Database> db,
                                                                     std::string& error) {
    if (!db) {
        error = "the preference store has no database";
        return nullptr;
    }
    std::string why;
    // A read-only file is read as it is; a missing table reads as defaults.
    if (!db->readOnly() &&
        !db->exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)",
                  why)) {
        error = "cannot set up the preferences in " + db->file().string() + ": " + why;
        return nullptr;
    }
    // make_unique needs a public constructor; the private Key still keeps code outside the class
    // from calling it, so a store is made only after the checks above.
    return std::make_unique<SqlitePreferenceStore>(Key{}, std::move(db));
}

int SqlitePreferenceStore::getInt(std::string_view key, int defaultValue) {
    std::string why;
    auto st = db_->prepare("SELECT value FROM prefs WHERE key = ?1", why);
    // A read-only file without the table ends here: the SELECT does not compile, and the default
    // comes back with a warning.
    if (!st) return fallBack(key, defaultValue, "cannot be read: " + why);
    if (!st->bindText(1, key)) return fallBack(key, defaultValue, "cannot be read: " + st->error());
    switch (st->step()) {
        case Statement::Step::Done:
            // No row means the preference was never set, which is normal, so nothing is logged.
            return defaultValue;
        case Statement::Step::Error:
            return fallBack(key, defaultValue, "cannot be read: " + st->error());
        case Statement::Step::Row:
            break;
    }
    // The column's INTEGER affinity still lets hand-edited text or a huge number through.
    if (st->columnType(0) != Statement::Type::Integer)
        return fallBack(key, defaultValue, "is not a whole number");
    const int64_t v = st->columnInt(0);
    // Checked while still 64 bits wide: 3000000000 is past a 32-bit int's 2147483647 and gives the
    // default, where a bare cast would give another number.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return fallBack(key, defaultValue, "is out of range (" + std::to_string(v) + ")");
    return static_cast<int>(v);
}

bool SqlitePreferenceStore::setInt(std::string_view key, int value, std::string& error) {
    if (key.empty()) {
        error = "cannot set a preference: the key is empty";
        return false;
    }
    std::string why;
    // A single statement is its own transaction.
    auto st = db_->prepare(
        "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
        "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
        why);
    if (!st) {
        error = "cannot set the preference " + quoted(key) + ": " + why;
        return false;
    }
    // The `||` chain stops at the first failure, so the statement is not run with a value left
    // unbound. An INSERT returns no rows, so success is Done, not Row.
    if (!st->bindText(1, key) || !st->bindInt(2, value) || st->step() != Statement::Step::Done) {
        error = "cannot set the preference " + quoted(key) + ": " + st->error();
        return false;
    }
    return true;
}

// --- MemoryPreferenceStore ---

int MemoryPreferenceStore::getInt(std::string_view key, int defaultValue) {
    // The map's std::less<> lets find() compare a string_view directly, without building a string.
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool MemoryPreferenceStore::setInt(std::string_view key, int value, std::string& error) {
    if (key.empty()) {
        error = "cannot set a preference: the key is empty";
        return false;
    }
    values_.insert_or_assign(std::string(key), value);
    return true;
}

}  // namespace platform
