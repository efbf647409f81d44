// The game's one database file, seen as both the save store and the preference store.
// A file that cannot be read is never overwritten: reads act as if nothing were saved, and
// the first write moves the old file aside (renamed beside the new one) and starts a fresh
// file, carrying over the preferences this run has seen.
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

    bool save(std::string_view key, const nlohmann::json& value, std::string& error) override;
    bool saveMany(const Entries& entries, std::string& error) override;
    LoadResult load(std::string_view key) override;
    bool has(std::string_view key) override;
    int getInt(std::string_view key, int defaultValue) override;
    bool setInt(std::string_view key, int value, std::string& error) override;

private:
    bool open(std::string& error);
    bool readyForWriting(std::string& error);

    std::filesystem::path file_;
    std::shared_ptr<Database> db_;
    std::unique_ptr<SqliteSaveStore> saves_;
    std::unique_ptr<SqlitePreferenceStore> prefs_;
    std::map<std::string, int, std::less<>> seenPrefs_;
    std::string problem_;
    std::filesystem::path movedAside_;
};

}  // namespace platform
