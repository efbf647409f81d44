#include "platform/GameStorage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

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

constexpr const char* kOpenElsewhere = "your life is open in another game";

}  // namespace

GameStorage::CloseFd::~CloseFd() {
    if (fd >= 0) ::close(fd);
}

fs::path GameStorage::lockFileOf(const fs::path& file) {
    return file.parent_path() / "campus-days.lock";
}

void GameStorage::takeLock() {
    // A lock held outside this process: in a browser, the page holds the life with a Web Lock
    // while a tab plays it, and starts a second tab's game with this set.
    if (const char* held = std::getenv(kHeldElsewhereVariable);
        held && std::string_view(held) == "1") {
        openElsewhere_ = true;
        return;
    }
    std::error_code ec;
    const fs::path lockFile = lockFileOf(fs::absolute(file_, ec));
    fs::create_directories(lockFile.parent_path(), ec);
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A folder that cannot be written holds no lock file, and no game can write there either.
    if (fd < 0) fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    lock_.fd = fd;
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0 && errno == EWOULDBLOCK) openElsewhere_ = true;
    // The lock file is the word to other games; the save file's own lock is what holds, even
    // when the lock file is deleted or replaced while a game runs.
    if (!openElsewhere_ && fs::exists(file_, ec) && !holdTheFile()) openElsewhere_ = true;
}

bool GameStorage::holdTheFile() {
    struct stat now {};
    if (::stat(file_.c_str(), &now) != 0 || !S_ISREG(now.st_mode)) return true;
    struct stat held {};
    if (fileLock_.fd >= 0 && ::fstat(fileLock_.fd, &held) == 0 && held.st_dev == now.st_dev &&
        held.st_ino == now.st_ino)
        return true;
    const int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return true;  // nothing to hold it by: the lock file's word stands alone
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const bool heldElsewhere = errno == EWOULDBLOCK;
        ::close(fd);
        return !heldElsewhere;
    }
    if (fileLock_.fd >= 0) ::close(fileLock_.fd);
    fileLock_.fd = fd;
    return true;
}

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
    takeLock();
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
    bool disk = false;
    diskTrouble_.clear();
    if (openElsewhere_) {
        // The other game writes; this one only reads what it has written.
        unwritable_ = kOpenElsewhere;
        if (!exists) return true;
        db_ = Database::openReadOnly(file_, error, schemaIsOurs, &disk);
        if (!db_) {
            // Not damage: the other game may be halfway through making the file.
            problem_.clear();
            error.clear();
            return true;
        }
        saves_ = SqliteSaveStore::create(db_, error);
        if (saves_) prefs_ = SqlitePreferenceStore::create(db_, error);
        if (!saves_ || !prefs_) {
            saves_.reset();
            prefs_.reset();
            db_.reset();
            error.clear();
        }
        return true;
    }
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
        db_ = Database::open(file_, error, schemaIsOurs, &disk);
    } else if (!folderWritable(dir, why)) {
        unwritable_ = "the folder " + shown(dir) + " cannot be written (" + why + ")";
        db_ = Database::openReadOnly(file_, error, schemaIsOurs, &disk);
    } else if (::access(file_.c_str(), W_OK) != 0) {
        unwritable_ =
            "the save file " + shown(file_) + " cannot be written (" + std::strerror(errno) + ")";
        db_ = Database::openReadOnly(file_, error, schemaIsOurs, &disk);
    } else {
        db_ = Database::open(file_, error, schemaIsOurs, &disk);
    }
    if (!db_) {
        unwritable_.clear();
        if (!disk) return false;
        // A full or failing disk says nothing about the life in the file: it stays where it
        // is, unread, until the disk lets the game read it.
        diskTrouble_ = error;
        error.clear();
        return true;
    }
    if (db_->readOnly() && unwritable_.empty())
        unwritable_ = "the save file " + shown(file_) + " is read-only";
    saves_ = SqliteSaveStore::create(db_, error);
    if (saves_) prefs_ = SqlitePreferenceStore::create(db_, error);
    if (!saves_ || !prefs_) {
        disk = db_->diskTrouble();
        saves_.reset();
        prefs_.reset();
        db_.reset();
        unwritable_.clear();
        if (!disk) return false;
        diskTrouble_ = error;
        error.clear();
        return true;
    }
    rememberTheOpenedFile();
    return true;
}

bool GameStorage::retry() {
    if (diskTrouble_.empty()) return true;
    std::string error;
    if (!open(error)) problem_ = error;
    return diskTrouble_.empty();
}

void GameStorage::noteDiskTrouble(const std::string& error) {
    if (db_ && db_->diskTrouble()) diskTrouble_ = error;
}

void GameStorage::markUnreadable(std::string why) {
    // The other game's life is its to judge, and a disk that cannot be read now says nothing
    // about the life: neither is ever set aside.
    if (openElsewhere_ || !diskTrouble_.empty()) return;
    problem_ = std::move(why);
}

bool GameStorage::backupTo(const fs::path& to, std::string& error) {
    if (!db_ || !problem_.empty()) {
        error = problem_.empty() ? "nothing has been saved here yet"
                                 : "the saved life cannot be read: " + problem_;
        return false;
    }
    std::error_code ec;
    if (!to.parent_path().empty()) fs::create_directories(to.parent_path(), ec);
    fs::path part = to;
    part += ".part";
    fs::remove(part, ec);
    if (!db_->copyInto(part, error)) {
        fs::remove(part, ec);
        return false;
    }
    fs::rename(part, to, ec);
    if (ec) {
        error = "cannot write " + shown(to) + ": " + ec.message();
        fs::remove(part, ec);
        return false;
    }
    return true;
}

bool GameStorage::restoreFrom(Database& checked, std::string& error) {
    if (!readyForWriting(error)) return false;
    if (!db_->replaceWith(checked, error)) {
        error = "cannot replace the save: " + error;
        return false;
    }
    if (!open(error)) {
        problem_ = error;
        return false;
    }
    return true;
}

bool GameStorage::readyForWriting(std::string& error) {
    if (openElsewhere_) {
        error = std::string("cannot save: ") + kOpenElsewhere;
        return false;
    }
    // Never write over a life that could not be read: try the disk again first.
    if (!diskTrouble_.empty() && !retry()) {
        error = "cannot save: " + diskTrouble_;
        return false;
    }
    // A file that went missing stays missed until a save has put the life back.
    if (lostFile_ && problem_.empty()) return writeAnew(error);
    if (!unwritable_.empty() && problem_.empty()) {
        error = "cannot save: " + unwritable_;
        return false;
    }
    if (problem_.empty() && saves_) return stillTheOpenedFile() || writeAnew(error);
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

void GameStorage::rememberTheOpenedFile() {
    struct stat st {};
    opened_ = db_ && !db_->readOnly() && ::stat(file_.c_str(), &st) == 0;
    if (opened_) {
        openedDevice_ = st.st_dev;
        openedInode_ = st.st_ino;
        if (!openElsewhere_ && !holdTheFile()) {
            // Another game made or holds this very file: it writes, this one only looks.
            openElsewhere_ = true;
            unwritable_ = kOpenElsewhere;
        }
    }
}

bool GameStorage::stillTheOpenedFile() const {
    if (!opened_) return true;
    struct stat st {};
    return ::stat(file_.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == openedDevice_ &&
           st.st_ino == openedInode_;
}

bool GameStorage::writeAnew(std::string& error) {
    // Deleted, or something else put in its place, while the game ran: writing on would go to
    // a file no one can find. The life is written whole at the save file's path instead.
    lostFile_ = true;
    saves_.reset();
    prefs_.reset();
    db_.reset();
    opened_ = false;
    std::error_code ec;
    const auto status = fs::symlink_status(file_, ec);
    if (fs::is_directory(status)) {
        error = "cannot save: the save file " + shown(file_) +
                " was replaced by a folder while the game ran";
        return false;
    }
    if (fs::is_regular_file(status)) {
        // Someone else's file now: kept, never written into.
        fs::path moved;
        if (!Database::moveAside(file_, moved, error)) {
            error = "cannot save: " + error;
            return false;
        }
        movedAside_ = moved;
    }
    std::string why;
    if (!open(why) || !diskTrouble_.empty()) {
        error = "cannot save: " + (why.empty() ? diskTrouble_ : why);
        diskTrouble_.clear();
        return false;
    }
    if (!unwritable_.empty() || !saves_) {
        error = "cannot save: " + (unwritable_.empty() ? std::string("no save file") : unwritable_);
        unwritable_.clear();
        return false;
    }
    for (const auto& [key, value] : seenPrefs_) {
        std::string ignored;
        prefs_->setInt(key, value, ignored);
    }
    lostFile_ = false;
    notice_ = "Your save file " + shown(file_) +
              " was removed or replaced while the game ran; your life is written anew there.";
    return true;
}

std::string GameStorage::takeNotice() {
    return std::exchange(notice_, std::string());
}

bool GameStorage::save(std::string_view key, const nlohmann::json& value, std::string& error) {
    return readyForWriting(error) && saves_->save(key, value, error);
}

bool GameStorage::saveMany(const Entries& entries, std::string& error) {
    return readyForWriting(error) && saves_->saveMany(entries, error);
}

bool GameStorage::saveLife(LifeSave save, std::string& error) {
    if (!readyForWriting(error)) return false;
    // The lives to keep go with this save, into the file's own store (which is made anew when
    // the file is).
    saves_->keepWithNextSave(pendingKeep_);
    if (!saves_->saveLife(std::move(save), error)) return false;
    pendingKeep_.clear();
    return true;
}

LoadResult GameStorage::load(std::string_view key) {
    if (!problem_.empty()) return LoadResult{LoadResult::Status::Unreadable, {}, problem_};
    if (!diskTrouble_.empty()) return LoadResult{LoadResult::Status::Unreadable, {}, diskTrouble_};
    if (!saves_) return LoadResult{};
    // A save file taken away holds nothing any more: what the next save compares against
    // is an empty file, so it writes every key anew.
    if (lostFile_ || !stillTheOpenedFile()) return LoadResult{};
    LoadResult r = saves_->load(key);
    if (r.status == LoadResult::Status::Unreadable) noteDiskTrouble(r.error);
    return r;
}

StoredLife GameStorage::readLife() {
    if (!problem_.empty() || !diskTrouble_.empty()) {
        StoredLife life;
        life.status = LoadResult::Status::Unreadable;
        life.error = problem_.empty() ? diskTrouble_ : problem_;
        return life;
    }
    if (!saves_) return StoredLife{};
    StoredLife life = saves_->readLife();
    if (life.status == LoadResult::Status::Unreadable) noteDiskTrouble(life.error);
    return life;
}

bool GameStorage::readLogAhead(int64_t length, size_t count) {
    return problem_.empty() && diskTrouble_.empty() && saves_ &&
           saves_->readLogAhead(length, count);
}

bool GameStorage::readLog(int64_t length, LogBook& out, std::string& error) {
    if (!problem_.empty() || !diskTrouble_.empty() || !saves_) {
        error = !problem_.empty()       ? problem_
                : !diskTrouble_.empty() ? diskTrouble_
                                        : "no life is saved";
        return false;
    }
    if (saves_->readLog(length, out, error)) return true;
    noteDiskTrouble(error);
    return false;
}

LogBook::Reader GameStorage::logReader() {
    return saves_ ? saves_->logReader() : LogBook::Reader();
}

bool GameStorage::checkLog(int64_t length, std::string& error) {
    if (!problem_.empty() || !diskTrouble_.empty() || !saves_) {
        error = !problem_.empty()       ? problem_
                : !diskTrouble_.empty() ? diskTrouble_
                                        : "no life is saved";
        return false;
    }
    if (saves_->checkLog(length, error)) return true;
    noteDiskTrouble(error);
    return false;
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

bool GameStorage::readLifeSummaries(std::vector<KeptLife>& out, std::string& error) {
    out.clear();
    if (!problem_.empty() || !saves_) return true;
    return saves_->readLifeSummaries(out, error);
}

bool GameStorage::readLifeFigures(std::vector<KeptFigures>& out, std::string& error) {
    out.clear();
    if (!problem_.empty() || !saves_) return true;
    return saves_->readLifeFigures(out, error);
}

bool GameStorage::readLifeSummary(int64_t id, std::string& summary, std::string& error) {
    summary.clear();
    if (!problem_.empty() || !saves_) return true;
    return saves_->readLifeSummary(id, summary, error);
}

bool GameStorage::removeLife(int64_t id, std::string& error) {
    if (!problem_.empty() || !unwritable_.empty() || !saves_) {
        error =
            "cannot remove the life: " +
            (problem_.empty() ? (unwritable_.empty() ? "no save file" : unwritable_) : problem_);
        return false;
    }
    return saves_->removeLife(id, error);
}

bool GameStorage::sync(std::string& error) {
    if (!problem_.empty() || !unwritable_.empty() || !diskTrouble_.empty()) {
        error = "cannot save: " + (!problem_.empty()       ? problem_
                                   : !diskTrouble_.empty() ? diskTrouble_
                                                           : unwritable_);
        return false;
    }
    if (lostFile_ || (saves_ && !stillTheOpenedFile())) {
        lostFile_ = true;
        error = "cannot save: the save file " + shown(file_) +
                " was removed or replaced while the game ran; the next save writes it anew";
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
