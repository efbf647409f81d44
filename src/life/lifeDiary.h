// The diary of the main scene ("UI Manager"): a search of the life log whose results are the
// days that hold the word, each opening the life log at that day, and the export of the whole
// life as Markdown into the data folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "life/diary.h"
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
    // The frame around the heading of the day a result opened, inside the log's content.
    platform::GameObject* diaryMark = nullptr;
    std::filesystem::path dataDir;
    // The day a result opened the log at, until the terminal takes it to read that day's
    // entries (-1: none).
    int openedDay = -1;

    // A page of results: the newest first, the older ones a press of "Older days" away.
    static constexpr size_t kPageDays = 50;
    static constexpr const char* kExportName = "campus-days-life.md";

    void showDiary();
    void onDiarySearch();
    // The next page of older or newer days of the last search.
    void onDiaryOlder();
    void onDiaryNewer();
    // Closes the diary and the profile and scrolls the log so that the entry's day heading
    // is at the top of the log's frame (as near as the log's end lets it), framed.
    void jumpTo(size_t entry);
    void onDiaryExport();
    // The Markdown of the life, written to `file`.
    bool exportTo(const std::filesystem::path& file, std::string& error,
                  bool replace = false) const;
    // How far below the top of the log the entry's day heading begins (in the log's units).
    float offsetOf(size_t entry) const;
    void Update() override;
    // The canvas changed (the phone turned): the frame is found again on its heading before
    // the screen is drawn.
    void canvasChanged();

private:
    void showPage(size_t first);
    // Frames the marked entry's day heading, found at the log's width now.
    void placeMark();
    std::vector<life::found> found_;  // the last search's days, oldest first
    std::string word_;
    size_t page_ = 0;  // the first result shown, counted from the newest
    // What the mark was placed for: another text size or a new life's log takes it away; at
    // another width (the phone turned) it frames the same heading where it now stands.
    size_t markedEntry_ = 0;
    size_t markedLog_ = 0;
    float markedSize_ = 0;
    float markedWidth_ = 0;
};
