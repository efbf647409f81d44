/*
 * Searches the player's life log for a word, lists the days that hold it, and opens the log at a
 * chosen day with that day's heading framed. A search fills word_ and found_, and showPage builds
 * one page from them; the pager rows and the results call back into this class. jumpTo scrolls by
 * what offsetOf measures and shows the mark, which Update then moves or hides as the log changes.
 * The measurements depend on the laid-out width, so a layout has to run before them. The log can
 * also be written out as Markdown.
 */
#include "life/lifeDiary.h"

#include <algorithm>

#include "life/diary.h"
#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/RichText.h"
#include "platform/TextLayout.h"
#include "ui/Ui.h"

void lifeDiary::showDiary() {
    if (diaryPanel) diaryPanel->Show();
}

// A word of nothing but spaces leaves found_ empty, and showPage then asks for a word instead of
// reporting no results. Any other word is searched as typed, with its outer spaces kept.
void lifeDiary::onDiarySearch() {
    if (!diaryPanel || !diarySearchField || !player) return;
    word_ = std::string(diarySearchField->text());
    found_.clear();
    if (word_.find_first_not_of(' ') != std::string::npos)
        found_ = life::search(player->actionLog, word_);
    showPage(0);
}

// With 120 days found the pages begin at 0, 50 and 100; at 100 a further step is refused because
// 150 is not below 120.
void lifeDiary::onDiaryOlder() {
    if (page_ + kPageDays < found_.size()) showPage(page_ + kPageDays);
}

// page_ is unsigned, so a page is subtracted only when more than a page lies before it; otherwise
// the step goes to 0 instead of wrapping round.
void lifeDiary::onDiaryNewer() {
    if (page_ > 0) showPage(page_ > kPageDays ? page_ - kPageDays : 0);
}

void lifeDiary::showPage(size_t first) {
    auto Int = [](auto v) { return platform::fmt::Grouped(static_cast<double>(v)); };
    diaryPanel->clear();
    page_ = first;
    if (word_.find_first_not_of(' ') == std::string::npos) {
        diaryResultText->setText("Type a word to look for.");
        return;
    }
    const size_t total = found_.size();
    // The typed word goes into rich text, so the messages use an escaped copy; the search itself
    // used the raw word.
    const std::string shown = platform::EscapeRichText(word_);
    const size_t last = std::min(total, first + kPageDays);  // one past the last shown
    if (total == 0)
        diaryResultText->setText("No day holds \"" + shown + "\".");
    else if (total == 1)
        diaryResultText->setText("One day holds \"" + shown + "\".");
    else if (total <= kPageDays)
        diaryResultText->setText(Int((total)) + " days hold \"" + shown + "\", the newest first.");
    else
        diaryResultText->setText(Int((total)) + " days hold \"" + shown + "\"; the newest first, " +
                                 Int((first + 1)) + " to " + Int((last)) + " shown.");
    auto pager = [this](const char* name, const char* title, std::string line, bool older) {
        ui::Entry e = ui::makeEntry(name, false);
        e.title->gameObject().name = std::string(name) + "Title";
        e.detail->gameObject().name = std::string(name) + "Line";
        e.title->setText(title);
        e.detail->setText(std::move(line));
        e.button->AddListener([this, older] { older ? onDiaryOlder() : onDiaryNewer(); });
        diaryPanel->add(std::move(e.object));
    };
    // When the page starts at result 100 of 120, this row offers 51 to 100.
    if (first > 0)
        pager("diaryNewer", "Newer days",
              Int((first > kPageDays ? first - kPageDays + 1 : 1)) + " to " + Int((first)) +
                  " of " + Int((total)),
              false);
    for (size_t i = first; i < last; ++i) {
        // found_ is oldest first while pages count from the newest, so the index is mirrored: of
        // 120 days, i = 0 reads 119 and i = 119 reads 0.
        const life::found& d = found_[total - 1 - i];
        ui::Entry e = ui::makeEntry("diaryDay", false);
        e.object->name = "diaryDay" + std::to_string(d.day);
        e.title->gameObject().name = e.object->name + "Title";
        e.detail->gameObject().name = e.object->name + "Line";
        e.title->setText("Day " + Int(d.day));
        e.detail->setText(platform::EscapeRichText(d.line));
        e.detail->gameObject().rect.sizeDelta.x = 420;
        e.detail->minFontSize = 12;
        // The listener holds its own copy of the number, since d refers into found_ and the next
        // search empties that.
        const size_t entry = d.entry;
        e.button->AddListener([this, entry] { jumpTo(entry); });
        diaryPanel->add(std::move(e.object));
    }
    // With last at 100 of 120 the row reads 101 to 120, its end cut to the total.
    if (last < total)
        pager("diaryOlder", "Older days",
              Int((last + 1)) + " to " + Int((std::min(total, last + kPageDays))) + " of " +
                  Int((total)),
              true);
    // A new page is read from its top.
    diaryPanel->grid->rect.anchoredPosition = {0, 0};
}

// Steps back from the entry to the nearest one that reads as a day heading, or to the first entry
// when none does, then asks the text where that heading's line begins. An entry past the end
// counts as the last one; missing widgets or an empty log give 0.
float lifeDiary::offsetOf(size_t entry) const {
    if (!player || !descriptionText || !textToMove || player->actionLog.empty()) return 0;
    const platform::LogBook& log = player->actionLog;
    // The day begins with its heading entry: the line it ends on is the heading's.
    size_t heading = std::min(entry, log.size() - 1);
    while (heading > 0 && life::dayOfHeading(log[heading]) < 0) --heading;
    const size_t end = log.endOf(heading);
    return descriptionText->topOfLastLineBefore(end, textToMove->rect.local.w);
}

void lifeDiary::jumpTo(size_t entry) {
    if (player) {
        size_t heading = std::min(entry, player->actionLog.size() - 1);
        while (heading > 0 && life::dayOfHeading(player->actionLog[heading]) < 0) --heading;
        openedDay = player->actionLog.size() ? life::dayOfHeading(player->actionLog[heading]) : -1;
    }
    if (diaryPanel) diaryPanel->Hide();
    if (profilePanel) profilePanel->SetActive(false);
    if (!textScrollRect || !textToMove) return;
    // The screens over the log have just been hidden, so its rectangles are brought up to date
    // before offsetOf and the scroll sum read them.
    engine().layout();
    const float want = offsetOf(entry);
    // How far the content's top stands above the frame's top now; the scroll moves it.
    const float above = textToMove->rect.local.top() - textScrollRect->rect.local.top();
    // If the heading lies 300 below the content's top and the content already stands 120 above the
    // frame, it moves 180 further.
    textToMove->rect.anchoredPosition.y += want - above;
    if (diaryMark && descriptionText && player) {
        markedEntry_ = entry;
        placeMark();
        diaryMark->SetActive(true);
        // Update compares these two with the log later, to tell whether the mark still belongs to
        // it.
        markedLog_ = player->actionLog.size();
        markedSize_ = descriptionText->fontSize;
    }
    engine().layout();
}

// Leaves 2 units above and below the line: a heading at 300 with a line height of 20 gets a frame
// that starts at 298 and is 24 high.
void lifeDiary::placeMark() {
    const float line = platform::activeFontMetrics().lineHeight(descriptionText->fontSize);
    ui::placeTopLeft(*diaryMark, 0, offsetOf(markedEntry_) - 2, textToMove->rect.local.w, line + 4);
    diaryMark->rect.anchorMax.x = 1;
    diaryMark->rect.sizeDelta.x = 0;
    markedWidth_ = textToMove->rect.local.w;
}

// Update compares widths, so the layout must come before it; with the old width still in place it
// would see no change.
void lifeDiary::canvasChanged() {
    if (!diaryMark || !diaryMark->activeSelf() || !textToMove) return;
    engine().layout();  // the log at its new width
    Update();
}

// A hidden mark is left alone, so once taken away it stays away until jumpTo shows it again.
void lifeDiary::Update() {
    if (!diaryMark || !diaryMark->activeSelf() || !player || !descriptionText || !textToMove)
        return;
    // Appended days leave the heading where it is; another log or text size takes the frame
    // away. At another width the heading is found again, and followed while a long log is
    // measured anew at it.
    if (player->actionLog.size() < markedLog_ || descriptionText->fontSize != markedSize_)
        diaryMark->SetActive(false);
    else if (textToMove->rect.local.w != markedWidth_ || !descriptionText->measuredExactly())
        placeMark();
}

// Without a player nothing is written and error says why. Otherwise the result is writeFile's own,
// and replace is passed on to it.
bool lifeDiary::exportTo(const std::filesystem::path& file, std::string& error,
                         bool replace) const {
    if (!player) {
        error = "no life is being played";
        return false;
    }
    return life::writeFile(
        file, life::toMarkdown(player->name + " " + player->secondName, player->actionLog), error,
        replace);
}

void lifeDiary::onDiaryExport() {
    const std::filesystem::path file =
        (dataDir.empty() ? std::filesystem::current_path() : dataDir) / kExportName;
    std::string error;
    // The button writes the game's own file in the data folder, anew each time.
    if (exportTo(file, error, true))
        diaryExportText->setText("Your life is written to " +
                                 platform::EscapeRichText(file.string()) + ".");
    else
        diaryExportText->setText("Not exported: " + platform::EscapeRichText(error) + ".");
}
