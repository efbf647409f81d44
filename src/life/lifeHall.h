// The hall of lives, on the title's and the main scene's manager: every life kept in the
// data folder, with the one being played (or, from the title, the saved one) marked, ranked
// by the column the player picks; a life's story on a tap; export and import as CSV.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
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

    ui::ListPanel* hallPanel = nullptr;
    std::vector<platform::Button*> columnButtons;
    platform::Text* hallMessageText = nullptr;
    platform::GameObject* hallStoryPanel = nullptr;
    platform::Text* hallStoryText = nullptr;
    platform::Text* hallStoryTitleText = nullptr;  // laid out as the story of the life played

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
    // Imports every life of the CSV file, or none; says how many or why not.
    bool importFrom(const std::filesystem::path& file, size_t& count, std::string& error);

    // Keeps the life saved in `store` whole in the hall (a new life is about to replace it);
    // true when there was none.
    static bool keepSavedLife(platform::SaveStore& store, std::string& error);
    // The saved life's entry, if one reads back.
    static std::optional<life::hallEntry> savedEntry(platform::SaveStore& store,
                                                     nlohmann::json* whole = nullptr);

private:
    void draw();
    life::Column column_ = life::Column::Days;
    std::vector<life::hallEntry> shown_;
};
