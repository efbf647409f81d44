// A backup of the whole save, for moving a life to another device or keeping it safe: one
// file (a database file of the game's own tables) with the life, the hall of lives, the chart
// and the preferences. A restore reads such a file whole before anything is replaced, keeps the
// life it replaces in the hall (with the hall's own lives), and then replaces the save with it
// in one step: a refused or failed restore leaves the save as it was.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/Behaviour.h"
#include "platform/GameStorage.h"
#include "platform/Widgets.h"

namespace life {

// The backup's name in the data folder (the settings' buttons), and the browser's download.
inline constexpr const char* kBackupName = "campus-days-backup.db";

// What a backup holds, for the player's message.
struct BackupContents {
    int day = 0;           // the day of its life
    std::string name;      // its life's name
    size_t lives = 0;      // the hall's kept lives
    size_t chartDays = 0;  // the chart's days
};

bool writeBackup(platform::GameStorage& storage, const std::filesystem::path& file,
                 std::string& error);

// Reads the backup `file` whole without changing it (a copy is read, in `scratchDir`): SQLite's
// check of every page, only the game's tables, the life as Continue reads it (the record, the
// whole log, what it owned, its goal), every kept life of the hall and the chart. False, with
// the first thing that does not read, otherwise.
bool checkBackup(const std::filesystem::path& file, const std::filesystem::path& scratchDir,
                 BackupContents& found, std::string& error);

// Checks `file` as checkBackup does, keeps the life saved in `storage` in the hall, adds the
// hall's lives to the backup's and replaces the save with it.
bool restoreBackup(platform::GameStorage& storage, const std::filesystem::path& file,
                   BackupContents& found, std::string& error);

// The player's words on a backup written or restored.
std::string backupWritten(const std::string& where);
std::string backupRestored(const BackupContents& found);

// A note for the title a restore goes to (the settings it was asked from are gone by then):
// taken once.
std::string takeRestoreNote();

}  // namespace life

// The settings' Back up my life and Restore, on the title's and the main scene's manager: the
// backup goes to the data folder (in a browser, a download) and a restore reads it from there
// (in a browser, the file the player picks). Also the script commands `backup` and `restore`.
class lifeBackup : public platform::Behaviour {
public:
    platform::GameStorage* storage = nullptr;
    std::filesystem::path dataDir;
    // Keeps the life being played before its save is copied or replaced (the main scene).
    std::function<void()> saveFirst;
    // After a restore: the title, which reads the restored life.
    std::function<void()> restored;
    platform::Text* backupText = nullptr;

    // What they say goes into backupText; true when it worked.
    bool backup(const std::filesystem::path& file, std::string& said);
    bool restore(const std::filesystem::path& file, std::string& said);
    void onBackup();
    void onRestore();

private:
    void say(const std::string& text);
};
