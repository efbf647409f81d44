// The game's one database file, seen as both the save store and the preference store.
// A file that cannot be read is never overwritten: reads act as if nothing were saved, and
// the first write moves the old file aside (renamed beside the new one) and starts a fresh
// file, carrying over the preferences this run has seen. A foreign database (tables that are
// not the game's, or the game's tables with other columns) counts as unreadable.
//
// Where the folder cannot be written, a healthy save is opened for reading only: the life can
// be continued, and every save fails with a message saying why. An empty folder that cannot be
// written is no unreadable save: nothing is saved and saving says why.
//
// One game holds a save folder at a time: a lock file beside the database (campus-days.lock)
// is held with flock() while the storage lives, and the system lets go of it when the process
// ends, however it ends. The save file itself is held the same way, so a lock file deleted or
// replaced while a game runs lets no second game in. A second game finds either held and opens
// the life for reading only, so there are never two writers of one life. A page in a browser
// holds its life with the browser's own lock instead, and says so through
// kHeldElsewhereVariable.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/Database.h"
#include "platform/PreferenceStore.h"
#include "platform/SaveStore.h"

namespace platform {

class GameStorage : public SaveStore, public PreferenceStore {
public:
    explicit GameStorage(std::filesystem::path file);

    // Non-empty while the saved life cannot be read (the file, or the record in it).
    const std::string& problem() const { return problem_; }
    // The record in an otherwise healthy file did not load: treat the file as unreadable.
    void markUnreadable(std::string why);
    // Where the last unreadable file was moved, once it was.
    const std::filesystem::path& movedAside() const { return movedAside_; }
    // Non-empty when nothing can be saved in the folder (the file is then read-only, or there
    // is none): why, for the player.
    const std::string& unwritable() const { return unwritable_; }
    const std::filesystem::path& file() const { return file_; }
    // Non-empty while the disk will not let the life be read (full, an I/O error): no damage,
    // so nothing is set aside and nothing written until retry() reads it.
    const std::string& diskTrouble() const { return diskTrouble_; }
    // Opens the file again after disk trouble; true when it can be read now.
    bool retry();
    // True when another game holds this save folder: the life can be looked at, not saved.
    bool openElsewhere() const { return openElsewhere_; }
    // Set to 1 in the environment, the folder counts as held by another game whatever its
    // lock file says (the browser's page holds its lock itself).
    static constexpr const char* kHeldElsewhereVariable = "CAMPUS_LIFE_HELD_ELSEWHERE";
    // The lock file beside a database file.
    static std::filesystem::path lockFileOf(const std::filesystem::path& file);

    // A backup: the whole file (the life, the hall, the chart, the preferences) written to
    // `to`, which is replaced whole or left as it was.
    bool backupTo(const std::filesystem::path& to, std::string& error);
    // Replaces everything saved with what `checked` holds (a backup its reader has checked
    // whole), in one step; then reads it as a save read at the start.
    bool restoreFrom(Database& checked, std::string& error);

    bool save(std::string_view key, const nlohmann::json& value, std::string& error) override;
    bool saveMany(const Entries& entries, std::string& error) override;
    LoadResult load(std::string_view key) override;
    bool has(std::string_view key) override;
    bool saveLife(LifeSave save, std::string& error) override;
    StoredLife readLife() override;
    bool readLog(int64_t length, LogBook& out, std::string& error) override;
    LogBook::Reader logReader() override;
    bool readLogAhead(int64_t length, size_t count) override;
    bool checkLog(int64_t length, std::string& error) override;
    bool readChart(ChartRows& out, std::string& error) override;
    bool keepLives(const std::vector<KeptLife>& lives, std::string& error) override;
    bool readLives(std::vector<KeptLife>& out, std::string& error) override;
    bool readLifeSummaries(std::vector<KeptLife>& out, std::string& error) override;
    bool readLifeFigures(std::vector<KeptFigures>& out, std::string& error) override;
    bool readLifeSummary(int64_t id, std::string& summary, std::string& error) override;
    bool removeLife(int64_t id, std::string& error) override;
    bool sync(std::string& error) override;
    std::string takeNotice() override;
    int getInt(std::string_view key, int defaultValue) override;
    bool setInt(std::string_view key, int value, std::string& error) override;

    // Whether the file holds only the game's own tables, with the game's columns.
    static bool schemaIsOurs(Database& db, std::string& error);

private:
    bool open(std::string& error);
    void takeLock();
    // Holds the save file itself locked (flock, apart from SQLite's own locks); false when
    // another game holds it.
    bool holdTheFile();
    void noteDiskTrouble(const std::string& error);
    void rememberTheOpenedFile();
    bool stillTheOpenedFile() const;
    bool writeAnew(std::string& error);
    bool readyForWriting(std::string& error);

    std::filesystem::path file_;
    std::shared_ptr<Database> db_;
    std::unique_ptr<SqliteSaveStore> saves_;
    std::unique_ptr<SqlitePreferenceStore> prefs_;
    std::map<std::string, int, std::less<>> seenPrefs_;
    std::string problem_;
    std::string unwritable_;
    std::string diskTrouble_;
    std::filesystem::path movedAside_;
    // The lock file, held for as long as this storage lives.
    struct CloseFd {
        int fd = -1;
        CloseFd() = default;
        CloseFd(const CloseFd&) = delete;
        CloseFd& operator=(const CloseFd&) = delete;
        ~CloseFd();
    };
    CloseFd lock_;
    CloseFd fileLock_;
    bool openElsewhere_ = false;
    // The file the database was opened on (device and inode), checked before every save.
    bool opened_ = false;
    uint64_t openedDevice_ = 0;
    uint64_t openedInode_ = 0;
    bool lostFile_ = false;
    std::string notice_;
};

}  // namespace platform
