#include "platform/SaveStore.h"

#include <ctime>

#include "platform/Database.h"
#include "platform/DebugLog.h"

namespace platform {
namespace {

std::string quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

bool checkKey(std::string_view key, std::string& error) {
    if (!key.empty()) return true;
    error = "cannot save: the key is empty";
    return false;
}

// Both stores keep the same compact text, so a test on the memory store sees what the file
// would hold.
bool serialize(std::string_view key, const nlohmann::json& value, std::string& out,
               std::string& error) {
    try {
        out = value.dump();
        return true;
    } catch (const nlohmann::json::exception& e) {
        error = "cannot save " + quoted(key) + ": " + e.what();
        return false;
    }
}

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

// --- SqliteSaveStore ---

std::unique_ptr<SqliteSaveStore> SqliteSaveStore::create(std::shared_ptr<Database> db,
                                                         std::string& error) {
    if (!db) {
        error = "the save store has no database";
        return nullptr;
    }
    std::string why;
    if (!db->exec("CREATE TABLE IF NOT EXISTS saves("
                  "key TEXT PRIMARY KEY, value TEXT NOT NULL, saved_at INTEGER)",
                  why)) {
        error = "cannot set up the saves in " + db->file().string() + ": " + why;
        return nullptr;
    }
    return std::make_unique<SqliteSaveStore>(Key{}, std::move(db));
}

bool SqliteSaveStore::save(std::string_view key, const nlohmann::json& value, std::string& error) {
    if (!checkKey(key, error)) return false;
    Rows rows(1);
    rows[0].first = key;
    if (!serialize(key, value, rows[0].second, error)) return false;
    return write(rows, error);
}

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
    std::string why;
    auto tx = Transaction::begin(*db_, why);
    if (!tx) {
        error = "cannot save: " + why;
        return false;
    }
    auto st = db_->prepare(
        "INSERT INTO saves(key, value, saved_at) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET value = excluded.value, saved_at = excluded.saved_at",
        why);
    if (!st) {
        error = "cannot save: " + why;
        return false;
    }
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    for (const auto& [key, text] : rows) {
        st->reset();
        if (!st->bindText(1, key) || !st->bindText(2, text) || !st->bindInt(3, now) ||
            st->step() != Statement::Step::Done) {
            // The transaction rolls back as it goes out of scope, taking the earlier rows with it.
            error = "cannot save " + quoted(key) + ": " + st->error();
            return false;
        }
    }
    if (!tx->commit(why)) {
        error = "cannot save: " + why;
        return false;
    }
    return true;
}

LoadResult SqliteSaveStore::load(std::string_view key) {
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
    std::string why;
    auto st = db_->prepare("SELECT 1 FROM saves WHERE key = ?1", why);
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
    DebugLog::LogWarning("cannot look for the save " + quoted(key) + ": " + why);
    return false;
}

// --- MemorySaveStore ---

bool MemorySaveStore::save(std::string_view key, const nlohmann::json& value, std::string& error) {
    if (!checkKey(key, error)) return false;
    std::string text;
    if (!serialize(key, value, text, error)) return false;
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
    for (size_t i = 0; i < entries.size(); ++i)
        texts_.insert_or_assign(entries[i].first, std::move(texts[i]));
    return true;
}

LoadResult MemorySaveStore::load(std::string_view key) {
    auto it = texts_.find(key);
    if (it == texts_.end()) return {};
    return parse(key, it->second);
}

bool MemorySaveStore::has(std::string_view key) {
    return texts_.find(key) != texts_.end();
}

void MemorySaveStore::plantRaw(std::string key, std::string text) {
    texts_.insert_or_assign(std::move(key), std::move(text));
}

}  // namespace platform
