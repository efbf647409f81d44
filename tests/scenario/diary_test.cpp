// The diary played: a search from its screen listing the days with their lines, a day's entry
// opening the life log at that day, and the life exported as Markdown by its button (into the
// data folder) and by the script command.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>

#include "day/events.h"
#include "life/lifeDiary.h"
#include "mainscreen/infoPopUP.h"
#include "platform/TextLayout.h"
#include "support/Harness.h"

namespace {

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

platform::GameObject& object(Harness& h, const char* name) {
    platform::GameObject* o = h.game->engine.root()->FindIncludingInactive(name);
    if (!o) throw std::runtime_error(std::string("no object ") + name);
    return *o;
}

// The text of the log's line `offset` below the top of the log's text.
std::string lineAt(Harness& h, float offset) {
    h.game->engine.layout();
    platform::GameObject& content = object(h, "textToMove");
    auto* text = object(h, "descriptionText").GetComponent<platform::Text>();
    platform::TextLayoutParams params;
    params.defaultSize = text->fontSize;
    params.maxWidth = content.rect.local.w;
    platform::TextBlock block;
    platform::LayoutRichText(text->text(), params, platform::activeFontMetrics(), block);
    const size_t i = platform::FirstLineBelow(block, offset + 1);
    std::string out;
    if (i < block.lines.size())
        for (const auto& run : block.lines[i].runs) out += run.text;
    return out;
}

// The diary's list as it reads from the top: the entries' names.
std::string listed(Harness& h) {
    std::string out;
    for (const auto& c : object(h, "diaryPanel Grid").children())
        if (!c->destroyed()) out += c->name + " ";
    return out;
}

std::string days(int from, int downTo) {
    std::string out;
    for (int d = from; d >= downTo; --d) out += "diaryDay" + std::to_string(d) + " ";
    return out;
}

// The text of the log's line that shows at the top of the log's frame.
std::string topLine(Harness& h) {
    h.game->engine.layout();
    platform::GameObject& frame = object(h, "textScrollRect");
    platform::GameObject& content = object(h, "textToMove");
    auto* text = object(h, "descriptionText").GetComponent<platform::Text>();
    platform::TextLayoutParams params;
    params.defaultSize = text->fontSize;
    params.maxWidth = content.rect.local.w;
    platform::TextBlock block;
    platform::LayoutRichText(text->text(), params, platform::activeFontMetrics(), block);
    const float above = content.rect.local.top() - frame.rect.local.top();
    const size_t i = platform::FirstLineBelow(block, above + 1);
    std::string out;
    if (i < block.lines.size())
        for (const auto& run : block.lines[i].runs) out += run.text;
    return out;
}

TEST(Diary, ASearchListsTheDaysWithTheirLineAndOpensTheLogThere) {
    Harness h;
    h.newGame();
    for (int i = 0; i < 12; ++i) h.nextDay();
    h.play(
        "press onProfileButtonClick\npress showDiary\ntype diarySearchField SLEPT\n"
        "press onDiarySearch");
    EXPECT_EQ(h.show("diaryResultText"), "12 days hold \"SLEPT\", the newest first.");
    EXPECT_EQ(h.show("diaryDay5Title"), "Day 5");
    EXPECT_EQ(h.show("diaryDay5Line").rfind("I slept for", 0), 0u);
    // Accents and case do not matter: the course, in capitals with accents on its vowels.
    std::string course;
    for (char c : h.record().courseName) {
        const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        course += up == 'E' ? "\u00C9" : up == 'I' ? "\u00CD" : std::string(1, up);
    }
    h.play("type diarySearchField " + course + "\npress onDiarySearch");
    EXPECT_EQ(h.show("diaryResultText"), "One day holds \"" + course + "\".");
    EXPECT_EQ(h.show("diaryDay1Line"), "I was enrolled in " + h.record().courseName + " at");
    h.play("type diarySearchField zzqx\npress onDiarySearch");
    EXPECT_EQ(h.show("diaryResultText"), "No day holds \"zzqx\".");

    h.play("type diarySearchField slept\npress onDiarySearch");
    EXPECT_EQ(topLine(h).find("Day: 5"), std::string::npos);
    h.play("press diaryDay5");
    EXPECT_FALSE(object(h, "diaryPanel").activeSelf());
    EXPECT_FALSE(object(h, "profilePanel").activeSelf());
    EXPECT_NE(topLine(h).find("Day: 5"), std::string::npos) << topLine(h);
    // The log goes on from there: the day button is open.
    h.nextDay();
    EXPECT_EQ(h.record().dayCount, 14);
}

TEST(Diary, TheNewestDaysComeFirstEveryOneIsReachedInPagesAndAJumpFramesItsHeading) {
    Harness h;
    h.newGame();
    while (h.record().dayCount < 120) {  // every day from the second slept
        h.nextDay();
        if (h.record().firstDay == 40) h.play("press wendlorPopUp Back");
        if (h.game->popUp()->isShown()) h.play("press closePopUp");
    }
    h.play(
        "press onProfileButtonClick\npress showDiary\ntype diarySearchField slept\n"
        "press onDiarySearch");
    EXPECT_EQ(h.show("diaryResultText"),
              "119 days hold \"slept\"; the newest first, 1 to 50 shown.");
    EXPECT_EQ(listed(h), days(120, 71) + "diaryOlder ");
    EXPECT_EQ(h.show("diaryOlderLine"), "51 to 100 of 119");
    h.play("press diaryOlder");
    EXPECT_EQ(listed(h), "diaryNewer " + days(70, 21) + "diaryOlder ");
    EXPECT_EQ(h.show("diaryResultText"),
              "119 days hold \"slept\"; the newest first, 51 to 100 shown.");
    h.play("press diaryOlder");
    EXPECT_EQ(listed(h), "diaryNewer " + days(20, 2));
    EXPECT_EQ(h.show("diaryNewerLine"), "51 to 100 of 119");
    h.play("press diaryNewer\npress diaryNewer");
    EXPECT_EQ(listed(h), days(120, 71) + "diaryOlder ");
    // A search anew starts again from the newest.
    h.play("press diaryOlder\npress onDiarySearch");
    EXPECT_EQ(listed(h).rfind("diaryDay120 ", 0), 0u);

    // A day well inside the log: its heading at the frame's top, framed.
    h.play("press diaryOlder\npress diaryDay30");
    EXPECT_NE(topLine(h).find("Day: 30"), std::string::npos) << topLine(h);
    platform::GameObject& mark = object(h, "diaryMark");
    platform::GameObject& content = object(h, "textToMove");
    ASSERT_TRUE(mark.activeInHierarchy());
    // Its top, a little above the heading, at the frame's top: where a reader looks first.
    EXPECT_NEAR(mark.rect.world.top(), object(h, "textScrollRect").rect.world.top(), 4);
    const float markedAt = content.rect.local.top() - mark.rect.local.top();
    EXPECT_NE(lineAt(h, markedAt + 2).find("Day: 30"), std::string::npos);
    // The newest day cannot go above the log's end; the frame still stands on its heading.
    h.play("press onProfileButtonClick\npress showDiary\npress onDiarySearch\npress diaryDay120");
    EXPECT_NE(lineAt(h, content.rect.local.top() - mark.rect.local.top() + 2).find("Day: 120"),
              std::string::npos);
    // Another text size lays the log out anew: the frame goes rather than stand elsewhere.
    h.play("press onProfileButtonClick\npress showSettings\npress textSizeLargest\nwait 0.1");
    EXPECT_FALSE(mark.activeSelf());
}

TEST(Diary, AJumpInALongLogLaidOutByParagraphsFindsTheHeadingToo) {
    Harness h;
    h.newGame();
    // A log long enough to be measured a paragraph at a time, its days wrapping lines.
    platform::LogBook& log = h.record().actionLog;
    std::vector<size_t> heading(601, 0);
    for (int d = 2; d <= 600; ++d) {
        heading[d] = log.size();
        log.push_back("\n <color=#FF3800><b>Day: " + std::to_string(d) + "</b></color>\n");
        log.push_back(
            "I went on a date with <b>Zoë</b> to the café and we talked about\n"
            "everything under the sun until the place closed, day " +
            std::to_string(d) + ".\n");
    }
    ASSERT_GT(log.bytes(), platform::Text::kByParagraphFrom);
    h.game->dayCycle()->DisplayLoggedText();
    auto* diary = object(h, "UI Manager").GetComponent<lifeDiary>();
    for (int d : {2, 150, 377, 598}) {
        diary->jumpTo(heading[d] + 1);
        EXPECT_NE(topLine(h).find("Day: " + std::to_string(d)), std::string::npos)
            << d << ": " << topLine(h);
    }
}

// A long life continued from its save file holds only its newest text: the log's older days
// are read back from the file as the log view, the diary's search and jump, the terminal's
// `log` and the export reach them, and read as they were written.
TEST(Diary, ALongLifeContinuedFromItsFileReadsItsOlderDaysBackFromIt) {
    TempDir dir;
    std::string written;
    {
        Harness first = onDisk(dir);
        first.newGame();
        platform::LogBook& log = first.record().actionLog;
        for (int d = 2; d <= 5000; ++d) {
            log.push_back("\n <color=#FF3800><b>Day: " + std::to_string(d) + "</b></color>\n");
            log.push_back(std::string(d == 37 ? "I found an old <b>sextant</b>" : "I went") +
                          " to the café with Zoë and we talked about everything under the\n"
                          "sun until the place closed, day " +
                          std::to_string(d) + ".\n");
        }
        first.game->dayCycle()->DisplayLoggedText();
        written = log.wholeText();
        first.play("press quitButton\npress onQuitYesButtonClicked\nwait 0.5");
    }
    Harness h = onDisk(dir);
    h.play("wait 0.6\npress continueGameButton\nwait 0.6\nwait 0.7");
    const platform::LogBook& log = h.record().actionLog;
    ASSERT_GT(log.bytes(), written.size());
    EXPECT_LT(log.heldBytes(), written.size() / 4) << "the older days are held in memory";
    EXPECT_EQ(log.wholeText().rfind(written, 0), 0u);
    EXPECT_EQ(h.output("log").rfind(written, 0), 0u);

    h.play(
        "press onProfileButtonClick\npress showDiary\ntype diarySearchField SEXTANT\n"
        "press onDiarySearch");
    EXPECT_EQ(h.show("diaryDay37Title"), "Day 37");
    EXPECT_NE(h.show("diaryDay37Line").find("sextant"), std::string::npos);
    h.play("press diaryDay37");
    EXPECT_NE(topLine(h).find("Day: 37"), std::string::npos) << topLine(h);
    // Scrolled to the log's start, the log view lays out its first lines as the whole text's.
    auto* sv = object(h, "textScrollRect").GetComponent<platform::ScrollView>();
    sv->scrollBy(-1e7f);
    h.play("wait 0.1");
    auto* text = object(h, "descriptionText").GetComponent<platform::Text>();
    const float width = object(h, "textToMove").rect.local.w;
    const platform::TextBlock& shown = text->layout(width);
    platform::TextBlock whole;
    platform::LayoutRichText(written.substr(0, 4096), {text->fontSize, false, width, true},
                             platform::activeFontMetrics(), whole);
    ASSERT_EQ(shown.firstLine, 0u);
    auto firstLines = [](const platform::TextBlock& block) {
        std::string out;
        for (size_t i = 0; i < 30 && i < block.lines.size(); ++i) {
            for (const auto& run : block.lines[i].runs) out += run.text;
            out += "\n";
        }
        return out;
    };
    EXPECT_NE(firstLines(shown).find("Day: 2"), std::string::npos) << firstLines(shown);
    EXPECT_EQ(firstLines(shown), firstLines(whole));

    const auto md = dir.path / "long.md";
    EXPECT_EQ(h.output("export " + md.string()), "exported the life to " + md.string() + "\n");
    const std::string exported = readFile(md);
    EXPECT_EQ(count(exported, "\n## Day "), count(log.wholeText(), "<b>Day: "));
    EXPECT_EQ(count(exported, "\\*\\*sextant\\*\\*") + count(exported, "**sextant**"), 1u)
        << exported.substr(0, 2000);
}

TEST(Diary, TheLifeIsExportedAsMarkdownIntoTheDataFolderAndByScript) {
    TempDir dir;
    Harness h = onDisk(dir);
    h.newGame("Zoë", "<b>Bo</b>");
    for (int i = 0; i < 5; ++i) h.nextDay();
    h.play("press onProfileButtonClick\npress showDiary\npress onDiaryExport");
    const auto file = dir.path / "campus-days-life.md";
    EXPECT_EQ(h.show("diaryExportText"), "Your life is written to " + file.string() + ".");
    const std::string md = readFile(file);
    EXPECT_EQ(md.rfind("# The life of Zoë \\<b>Bo\\</b>\n\n## Day 1\n", 0), 0u) << md;
    for (int d = 1; d <= 6; ++d) EXPECT_EQ(count(md, "\n## Day " + std::to_string(d) + "\n"), 1);
    // No tag is left; the name's own "<" are escaped.
    EXPECT_EQ(count(md, "<color"), 0u) << md;
    EXPECT_EQ(count(md, "<"), count(md, "\\<")) << md;

    const auto other = dir.path / "mine.md";
    EXPECT_EQ(h.output("export " + other.string()),
              "exported the life to " + other.string() + "\n");
    EXPECT_EQ(readFile(other), md);
    // A file that cannot be written is said and nothing else changes.
    EXPECT_EQ(h.run("export " + (dir.path / "no" / "such" / "x.md").string()), 1);
    EXPECT_NE(h.err.str().find("export: cannot write"), std::string::npos) << h.err.str();
    EXPECT_EQ(h.run("export"), 1);
}

}  // namespace
