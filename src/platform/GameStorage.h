// The game's one database file, seen as both the save store and the preference store.
// A file that cannot be read is never overwritten: reads act as if nothing were saved, and
// the first write moves the old file aside (renamed beside the new one) and starts a fresh
// file, carrying over the preferences this run has seen. A foreign database (tables that are
// not the game's, or the game's tables with other columns) counts as unreadable.
//
// Where the folder cannot be written, a healthy save is opened for reading only: the life can
// be continued, and every save fails with a message saying why. An empty folder that cannot be
// written is no unreadable save: nothing is saved and saving says why.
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

    bool save(std::string_view key, const nlohmann::json& value, std::string& error) override;
    bool saveMany(const Entries& entries, std::string& error) override;
    LoadResult load(std::string_view key) override;
    bool has(std::string_view key) override;
    bool saveLife(LifeSave save, std::string& error) override;
    StoredLife readLife() override;
    bool readLog(int64_t length, std::vector<std::string>& out, std::string& error) override;
    bool readChart(ChartRows& out, std::string& error) override;
    bool keepLives(const std::vector<KeptLife>& lives, std::string& error) override;
    bool readLives(std::vector<KeptLife>& out, std::string& error) override;
    bool sync(std::string& error) override;
    int getInt(std::string_view key, int defaultValue) override;
    bool setInt(std::string_view key, int value, std::string& error) override;

    // Whether the file holds only the game's own tables, with the game's columns.
    static bool schemaIsOurs(Database& db, std::string& error);

private:
    bool open(std::string& error);
    bool readyForWriting(std::string& error);

    std::filesystem::path file_;
    std::shared_ptr<Database> db_;
    std::unique_ptr<SqliteSaveStore> saves_;
    std::unique_ptr<SqlitePreferenceStore> prefs_;
    std::map<std::string, int, std::less<>> seenPrefs_;
    std::string problem_;
    std::string unwritable_;
    std::filesystem::path movedAside_;
};

}  // namespace platform
