#include "platform/GameStorage.h"

namespace platform {

GameStorage::GameStorage(std::filesystem::path file) : file_(std::move(file)) {
    std::string error;
    if (!open(error)) problem_ = error;
}

bool GameStorage::open(std::string& error) {
    saves_.reset();
    prefs_.reset();
    db_ = Database::open(file_, error);
    if (!db_) return false;
    saves_ = SqliteSaveStore::create(db_, error);
    if (saves_) prefs_ = SqlitePreferenceStore::create(db_, error);
    if (!saves_ || !prefs_) {
        saves_.reset();
        prefs_.reset();
        db_.reset();
        return false;
    }
    return true;
}

void GameStorage::markUnreadable(std::string why) {
    problem_ = std::move(why);
}

bool GameStorage::readyForWriting(std::string& error) {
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

LoadResult GameStorage::load(std::string_view key) {
    if (!problem_.empty()) return LoadResult{LoadResult::Status::Unreadable, {}, problem_};
    if (!saves_) return LoadResult{};
    return saves_->load(key);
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
    if (!prefs_ || !problem_.empty()) return true;
    return prefs_->setInt(key, value, error);
}

}  // namespace platform
