// The diary played: a search from its screen listing the days with their lines, a day's entry
// opening the life log at that day, and the life exported as Markdown by its button (into the
// data folder) and by the script command.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>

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
    const float above = content.rect.local.top() - frame.rect.local.h;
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
    EXPECT_EQ(h.show("diaryResultText"), "12 days hold \"SLEPT\".");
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
