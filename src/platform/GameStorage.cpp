#include "platform/GameStorage.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string shown(const fs::path& p) {
    const std::u8string u8 = p.u8string();
    return std::string(u8.begin(), u8.end());
}

// Whether files can be made and written in the folder; the reason when not.
bool folderWritable(const fs::path& dir, std::string& why) {
    if (::access(dir.c_str(), W_OK | X_OK) == 0) return true;
    why = std::strerror(errno);
    return false;
}

}  // namespace

bool GameStorage::schemaIsOurs(Database& db, std::string& error) {
    std::string why;
    const auto tables = db.tables(why);
    if (!why.empty()) {
        error = why;
        return false;
    }
    const auto& ours = SqliteSaveStore::schema();
    for (const auto& name : tables) {
        if (name.starts_with("sqlite_")) continue;  // SQLite's own bookkeeping
        std::vector<std::string> expected;
        if (name == "prefs") {
            expected = SqlitePreferenceStore::columnNames();
        } else {
            auto it = std::find_if(ours.begin(), ours.end(),
                                   [&](const auto& t) { return t.first == name; });
            if (it == ours.end()) {
                error = "the file is not a Campus Days save (it holds a table \"" + name + "\")";
                return false;
            }
            expected = it->second;
        }
        if (db.columns(name, why) != expected) {
            error =
                "the file is not a Campus Days save (its table \"" + name + "\" has other columns)";
            return false;
        }
    }
    return true;
}

GameStorage::GameStorage(std::filesystem::path file) : file_(std::move(file)) {
    std::string error;
    if (!open(error)) problem_ = error;
}

bool GameStorage::open(std::string& error) {
    saves_.reset();
    prefs_.reset();
    db_.reset();
    unwritable_.clear();
    std::error_code ec;
    const fs::path dir = fs::absolute(file_, ec).parent_path();
    const bool exists = fs::exists(file_, ec);
    std::string why;
    if (!exists && fs::is_symlink(fs::symlink_status(file_, ec))) {
        // The player's own link to somewhere that is not there now (an unmounted drive, say):
        // not a save to set aside, and nothing to write through.
        unwritable_ = "the save file " + shown(file_) + " is a link to " +
                      shown(fs::read_symlink(file_, ec)) + ", which does not exist";
        return true;
    }
    if (!exists) {
        fs::create_directories(dir, ec);
        if (ec || !folderWritable(dir, why)) {
            // Nothing saved and nothing can be: not an unreadable save, just no saving.
            unwritable_ = "the folder " + shown(dir) + " cannot be written (" +
                          (ec ? ec.message() : why) + ")";
            return true;
        }
        db_ = Database::open(file_, error, schemaIsOurs);
    } else if (!folderWritable(dir, why)) {
        unwritable_ = "the folder " + shown(dir) + " cannot be written (" + why + ")";
        db_ = Database::openReadOnly(file_, error, schemaIsOurs);
    } else if (::access(file_.c_str(), W_OK) != 0) {
        unwritable_ =
            "the save file " + shown(file_) + " cannot be written (" + std::strerror(errno) + ")";
        db_ = Database::openReadOnly(file_, error, schemaIsOurs);
    } else {
        db_ = Database::open(file_, error, schemaIsOurs);
    }
    if (!db_) {
        unwritable_.clear();
        return false;
    }
    if (db_->readOnly() && unwritable_.empty())
        unwritable_ = "the save file " + shown(file_) + " is read-only";
    saves_ = SqliteSaveStore::create(db_, error);
    if (saves_) prefs_ = SqlitePreferenceStore::create(db_, error);
    if (!saves_ || !prefs_) {
        saves_.reset();
        prefs_.reset();
        db_.reset();
        unwritable_.clear();
        return false;
    }
    return true;
}

void GameStorage::markUnreadable(std::string why) {
    problem_ = std::move(why);
}

bool GameStorage::readyForWriting(std::string& error) {
    if (!unwritable_.empty() && problem_.empty()) {
        error = "cannot save: " + unwritable_;
        return false;
    }
    if (problem_.empty() && saves_) return true;
    // Keep what is there for whoever wants to look at it; write from now on to a new file.
    saves_.reset();
    prefs_.reset();
    db_.reset();
    if (std::filesystem::exists(file_)) {
        std::filesystem::path moved;
        if (!Database::moveAside(file_, moved, error)) return false;
        movedAside_ = moved;
    }
    if (!open(error)) return false;
    if (!unwritable_.empty()) {
        error = "cannot save: " + unwritable_;
        return false;
    }
    problem_.clear();
    for (const auto& [key, value] : seenPrefs_) {
        std::string ignored;
        prefs_->setInt(key, value, ignored);
    }
    return true;
}

bool GameStorage::save(std::string_view key, const nlohmann::json& value, std::string& error) {
    return readyForWriting(error) && saves_->save(key, value, error);
}

bool GameStorage::saveMany(const Entries& entries, std::string& error) {
    return readyForWriting(error) && saves_->saveMany(entries, error);
}

bool GameStorage::saveLife(LifeSave save, std::string& error) {
    return readyForWriting(error) && saves_->saveLife(std::move(save), error);
}

LoadResult GameStorage::load(std::string_view key) {
    if (!problem_.empty()) return LoadResult{LoadResult::Status::Unreadable, {}, problem_};
    if (!saves_) return LoadResult{};
    return saves_->load(key);
}

StoredLife GameStorage::readLife() {
    if (!problem_.empty()) {
        StoredLife life;
        life.status = LoadResult::Status::Unreadable;
        life.error = problem_;
        return life;
    }
    if (!saves_) return StoredLife{};
    return saves_->readLife();
}

bool GameStorage::readLog(int64_t length, std::vector<std::string>& out, std::string& error) {
    if (!problem_.empty() || !saves_) {
        error = problem_.empty() ? "no life is saved" : problem_;
        return false;
    }
    return saves_->readLog(length, out, error);
}

bool GameStorage::readChart(ChartRows& out, std::string& error) {
    out.clear();
    // An unreadable file holds no chart worth showing; the life itself says why.
    if (!problem_.empty() || !saves_) return true;
    return saves_->readChart(out, error);
}

bool GameStorage::keepLives(const std::vector<KeptLife>& lives, std::string& error) {
    if (!problem_.empty() || !unwritable_.empty() || !saves_) {
        error =
            "cannot keep the lives: " +
            (problem_.empty() ? (unwritable_.empty() ? "no save file" : unwritable_) : problem_);
        return false;
    }
    return saves_->keepLives(lives, error);
}

bool GameStorage::readLives(std::vector<KeptLife>& out, std::string& error) {
    out.clear();
    if (!problem_.empty() || !saves_) return true;
    return saves_->readLives(out, error);
}

bool GameStorage::sync(std::string& error) {
    if (!problem_.empty() || !unwritable_.empty()) {
        error = "cannot save: " + (problem_.empty() ? unwritable_ : problem_);
        return false;
    }
    return !saves_ || saves_->sync(error);
}

bool GameStorage::has(std::string_view key) {
    return problem_.empty() && saves_ && saves_->has(key);
}

int GameStorage::getInt(std::string_view key, int defaultValue) {
    auto seen = seenPrefs_.find(key);
    if (seen != seenPrefs_.end()) return seen->second;
    int v = prefs_ ? prefs_->getInt(key, defaultValue) : defaultValue;
    if (prefs_) seenPrefs_.emplace(std::string(key), v);
    return v;
}

bool GameStorage::setInt(std::string_view key, int value, std::string& error) {
    seenPrefs_[std::string(key)] = value;
    // Preferences alone never replace an unreadable file; they wait for the next save.
    if (!prefs_ || !problem_.empty() || !unwritable_.empty()) return true;
    return prefs_->setInt(key, value, error);
}

}  // namespace platform
