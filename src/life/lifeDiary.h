// The diary of the main scene ("UI Manager"): a search of the life log whose results are the
// days that hold the word, each opening the life log at that day, and the export of the whole
// life as Markdown into the data folder.
#pragma once

#include <filesystem>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Widgets.h"
#include "state/player.h"
#include "ui/ListPanel.h"

class lifeDiary : public platform::Behaviour {
public:
    ::player* player = nullptr;
    ui::ListPanel* diaryPanel = nullptr;
    platform::InputField* diarySearchField = nullptr;
    platform::Text* diaryResultText = nullptr;
    platform::Text* diaryExportText = nullptr;
    // The life log on the main screen, and the screens that lie over it.
    platform::GameObject* textScrollRect = nullptr;
    platform::GameObject* textToMove = nullptr;
    platform::Text* descriptionText = nullptr;
    platform::GameObject* profilePanel = nullptr;
    std::filesystem::path dataDir;
    // The day a result opened the log at, until the terminal takes it to read that day's
    // entries (-1: none).
    int openedDay = -1;

    static constexpr size_t kShownDays = 100;
    static constexpr const char* kExportName = "campus-days-life.md";

    void showDiary();
    void onDiarySearch();
    // Closes the diary and the profile and scrolls the log so that the entry's day heading
    // is at the top of the log's frame.
    void jumpTo(size_t entry);
    void onDiaryExport();
    // The Markdown of the life, written to `file`.
    bool exportTo(const std::filesystem::path& file, std::string& error,
                  bool replace = false) const;
    // How far below the top of the log the entry begins (in the log's units).
    float offsetOf(size_t entry) const;
};
