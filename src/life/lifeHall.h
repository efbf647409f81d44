// The hall of lives, on the title's and the main scene's manager: every life kept in the
// data folder, with the one being played (or, from the title, the saved one) marked, ranked
// by the column the player picks; a life's story on a tap; export and import as CSV.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "life/hall.h"
#include "platform/Behaviour.h"
#include "platform/SaveStore.h"
#include "platform/Widgets.h"
#include "ui/ListPanel.h"

class lifeHall : public platform::Behaviour {
public:
    platform::SaveStore* saveStore = nullptr;
    const std::map<std::string, std::string, std::less<>>* strings = nullptr;
    std::filesystem::path dataDir;
    // The life being played, or the saved one seen from the title; none without one.
    std::function<std::optional<life::hallEntry>()> currentLife;
    // The identity of the life being played (the main scene's; none on the title).
    std::shared_ptr<std::string> currentId;

    ui::ListPanel* hallPanel = nullptr;
    std::vector<platform::Button*> columnButtons;
    platform::Text* hallMessageText = nullptr;
    platform::GameObject* hallStoryPanel = nullptr;
    platform::Text* hallStoryText = nullptr;
    platform::Text* hallStoryTitleText = nullptr;  // laid out as the story of the life played
    // The story's "Remove from the hall" (hidden for the current life) and its question.
    platform::GameObject* hallRemoveButton = nullptr;
    platform::GameObject* hallRemoveQuestion = nullptr;
    platform::Text* hallRemoveQuestionText = nullptr;

    static constexpr const char* kCsvName = "campus-days-lives.csv";

    // The word of the interface under `key` (the key itself if the table lacks it).
    std::string word(const std::string& key) const;

    // The kept lives and the current one, in the order kept (the current one last).
    std::vector<life::hallEntry> entries() const;
    void showHall();
    void rankBy(life::Column c);
    life::Column column() const { return column_; }
    void openStory(size_t entry);
    std::string csv() const { return life::toCsv(entries()); }
    void onHallExport();
    void onHallImport();
    // Imports the CSV file and says what came of it.
    void importFile(const std::filesystem::path& file);
    // Imports every life of the CSV file the hall does not hold yet, or none; says how many
    // or why not. With none imported from a file that holds lives, `importNote()` says why.
    bool importFrom(const std::filesystem::path& file, size_t& count, std::string& error);
    const std::string& importNote() const { return importNote_; }
    // The story's life (as last drawn) out of the hall, once the player said yes.
    void onHallRemove();
    void removeShown(size_t entry);
    size_t storyShown() const { return storyOf_; }
    // How many kept lives the last drawing found damaged.
    size_t damagedCount() const;

    // Keeps the life saved in `store` whole in the hall (a new life is about to replace it);
    // true when there was none.
    static bool keepSavedLife(platform::SaveStore& store, std::string& error);
    // The same, kept in the transaction of the store's next saveLife (the new life's first
    // save): the old life stays saved until both are written.
    static bool keepSavedLifeWithNextSave(platform::SaveStore& store, std::string& error);
    // The saved life as the hall keeps it; none when no life is saved.
    static std::optional<platform::KeptLife> keptOfSaved(platform::SaveStore& store,
                                                         std::string& error);
    // The saved life's entry, if one reads back.
    static std::optional<life::hallEntry> savedEntry(platform::SaveStore& store,
                                                     nlohmann::json* whole = nullptr);

private:
    void draw();
    life::Column column_ = life::Column::Days;
    std::vector<life::hallEntry> shown_;
    size_t storyOf_ = SIZE_MAX;
    std::string importNote_;
    mutable std::string readError_;  // why the kept lives did not read, at the last reading
};
