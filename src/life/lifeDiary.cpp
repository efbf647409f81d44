#include "life/lifeDiary.h"

#include "life/diary.h"
#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/RichText.h"
#include "platform/TextLayout.h"

void lifeDiary::showDiary() {
    if (diaryPanel) diaryPanel->Show();
}

void lifeDiary::onDiarySearch() {
    if (!diaryPanel || !diarySearchField || !player) return;
    diaryPanel->clear();
    const std::string word(diarySearchField->text());
    if (word.find_first_not_of(' ') == std::string::npos) {
        diaryResultText->setText("Type a word to look for.");
        return;
    }
    size_t total = 0;
    const auto days = life::search(player->actionLog, word, kShownDays, &total);
    const std::string shown = platform::EscapeRichText(word);
    if (total == 0)
        diaryResultText->setText("No day holds \"" + shown + "\".");
    else if (total == 1)
        diaryResultText->setText("One day holds \"" + shown + "\".");
    else if (total <= kShownDays)
        diaryResultText->setText(platform::fmt::Int(static_cast<long long>(total)) +
                                 " days hold \"" + shown + "\".");
    else
        diaryResultText->setText(platform::fmt::Int(static_cast<long long>(total)) +
                                 " days hold \"" + shown + "\"; the first " +
                                 platform::fmt::Int(kShownDays) + " are listed.");
    for (const auto& d : days) {
        ui::Entry e = ui::makeEntry("diaryDay", false);
        e.object->name = "diaryDay" + std::to_string(d.day);
        e.title->gameObject().name = e.object->name + "Title";
        e.detail->gameObject().name = e.object->name + "Line";
        e.title->setText("Day " + platform::fmt::Int(d.day));
        e.detail->setText(platform::EscapeRichText(d.line));
        e.detail->gameObject().rect.sizeDelta.x = 420;
        e.detail->minFontSize = 12;
        const size_t entry = d.entry;
        e.button->AddListener([this, entry] { jumpTo(entry); });
        diaryPanel->add(std::move(e.object));
    }
}

float lifeDiary::offsetOf(size_t entry) const {
    if (!player || !descriptionText || !textToMove) return 0;
    // The day begins with its heading entry: find it, then measure the text before it.
    size_t heading = std::min(entry, player->actionLog.size());
    while (heading > 0 && life::dayOfHeading(player->actionLog[heading]) < 0) --heading;
    // Laid out through the heading, whose own line is the last one with words (a day's
    // entries are separated by an empty line).
    std::string before;
    for (size_t i = 0; i <= heading && i < player->actionLog.size(); ++i)
        before += player->actionLog[i];
    platform::TextBlock block;
    platform::TextLayoutParams params;
    params.defaultSize = descriptionText->fontSize;
    params.defaultBold = descriptionText->bold;
    params.maxWidth = textToMove->rect.local.w;
    params.wrap = descriptionText->wrap;
    platform::LayoutRichText(before, params, platform::activeFontMetrics(), block);
    for (size_t i = block.lines.size(); i-- > 0;) {
        bool words = false;
        for (const auto& run : block.lines[i].runs)
            words = words || run.text.find_first_not_of(' ') != std::string::npos;
        if (words) return block.lines[i].top;
    }
    return 0;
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
    engine().layout();
    const float want = offsetOf(entry);
    // How far the content's top stands above the frame's top now; the scroll moves it.
    const float above = textToMove->rect.local.top() - textScrollRect->rect.local.h;
    textToMove->rect.anchoredPosition.y += want - above;
    engine().layout();
}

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
