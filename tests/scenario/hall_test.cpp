// The hall of lives played: every life kept whole when a new one replaces it, after one new
// game and after several, never overwritten; the current life marked; ranked from the screen;
// a life's story on a tap; export and import, a bad file refused; the title's hall.
#include "life/hall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "goal/goalLife.h"
#include "life/lifeHall.h"
#include "platform/Database.h"
#include "platform/text/TextFrontEnd.h"
#include "support/HallSupport.h"
#include "support/Harness.h"

namespace {

TEST(Hall, EveryLifeIsKeptWhenANewOneBeginsAndNeverOverwritten) {
    TempDir dir;
    {
        Harness h = onDisk(dir);
        h.newGame("Mia", "Berg");
        for (int i = 0; i < 6; ++i) h.nextDay();
        const std::string first = h.output("lives");
        EXPECT_NE(first.find("\r\nMia Berg,7,"), std::string::npos) << first;
        EXPECT_NE(first.find(",no,yes,"), std::string::npos) << "the current life: " << first;
        newLifeOver(h, "Leo", "Silva");
        for (int i = 0; i < 2; ++i) h.nextDay();
        newLifeOver(h, "Ada", "Ng");
        h.nextDay();
        const auto lives = hallOf(h);
        ASSERT_EQ(lives.size(), 3u);
        EXPECT_EQ(lives[0].name, "Mia Berg");
        EXPECT_EQ(lives[0].days, 7);
        EXPECT_EQ(lives[1].name, "Leo Silva");
        EXPECT_EQ(lives[1].days, 3);
        EXPECT_EQ(lives[2].name, "Ada Ng");
        // The kept lives are whole: the record with its log, as saved.
        std::vector<platform::KeptLife> kept;
        std::string error;
        ASSERT_TRUE(h.game->saves->readLives(kept, error)) << error;
        ASSERT_EQ(kept.size(), 2u);
        auto whole = nlohmann::json::parse(kept[0].whole);
        EXPECT_EQ(whole["player"]["name"], "Mia");
        EXPECT_EQ(whole["player"]["dayCount"], 7);
        EXPECT_GE(whole["player"]["actionLog"].size(), 7u);
        EXPECT_EQ(whole["chart"].size(), 6u);
        h.play("press quitButton\npress onQuitYesButtonClicked\nwait 0.5");
    }
    // Quitting and coming back keeps them; the title shows the saved life as the current one.
    Harness again = onDisk(dir);
    again.play("wait 0.6");
    std::istringstream csv(again.output("lives"));
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(csv, line)) lines.push_back(line);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].rfind("Mia Berg,7,", 0), 0u);
    EXPECT_EQ(lines[3].rfind("Ada Ng,2,", 0), 0u);
    EXPECT_NE(lines[3].find(",no,yes"), std::string::npos);
    again.play("press showHall");
    EXPECT_EQ(again.show("hallLife1Title"), "1. Mia Berg");
    EXPECT_EQ(again.show("hallLife3Title"), "3. Ada Ng (this life)");
}

TEST(Hall, TheScreenRanksByTheColumnPickedAndOpensALifesStory) {
    Harness h;
    h.newGame("Mia", "Berg");
    for (int i = 0; i < 4; ++i) h.nextDay();
    h.record().Bank = 5;  // the poorest
    h.game->saveOnExit();
    newLifeOver(h, "Leo", "Silva");
    h.record().Bank = 90000;
    h.play("press onProfileButtonClick\npress showHall");
    EXPECT_EQ(h.show("hallLife1Title"), "1. Mia Berg");
    EXPECT_EQ(h.show("hallLife2Title"), "2. Leo Silva (this life)");
    EXPECT_NE(h.output("show rankBy_days").find("not interactable"), std::string::npos);
    h.play("press rankBy_bank");
    EXPECT_EQ(h.show("hallLife1Title"), "1. Leo Silva (this life)");
    // The figures grouped by thousands, the ranked one in bold; no report card yet is "—".
    EXPECT_EQ(h.show("hallLife1Line"),
              "The Quiet One \u00B7 Days lived 1 \u00B7 GPA \u2014 \u00B7 <b>Bank $90,000</b> "
              "\u00B7 Total earned $0 \u00B7 Partners 0 \u00B7 Milestones 0");
    h.play("press rankBy_title");
    EXPECT_EQ(h.show("hallLife1Line").rfind("<b>The Quiet One</b> \u00B7 Days lived", 0), 0u)
        << h.show("hallLife1Line");
    h.play("press rankBy_days\npress hallLife1");
    EXPECT_EQ(h.show("hallStoryTitleText"),
              "<b>The Quiet One</b>\n<size=17>A new life began: " +
                  h.show("hallStoryTitleText").substr(h.show("hallStoryTitleText").find(": ") + 2));
    const std::string story = h.show("hallStoryText");
    EXPECT_EQ(story.rfind("<b>Mia Berg</b>\nDays lived: 5\nGrade point average: none yet\n", 0), 0u)
        << story;
    EXPECT_NE(story.find("\nBank: $5\n"), std::string::npos) << story;
}

// The hall tells the story of a life as "My story so far" does, line for line, and a life with
// a report card shows its average where one without shows "—".
TEST(Hall, AStoryReadsAsTheLifesOwnAndAnAverageOnlyOnceThereIsOne) {
    Harness h;
    h.newGame("Mia", "Berg");
    for (int i = 0; i < 3; ++i) h.nextDay();
    auto* aim =
        h.game->engine.root()->FindIncludingInactive("UI Manager")->GetComponent<goalLife>();
    goal::termResult card;
    card.points = 3.3;
    aim->record.terms = {card, card};
    h.record().Bank = 12000;
    h.play("press onProfileButtonClick\npress showMilestones\npress showLifeStory");
    const std::string own = h.show("storyText");
    EXPECT_NE(own.find("Grade point average: 3.30 over 2 terms\n"), std::string::npos) << own;
    EXPECT_NE(own.find("Bank: $12,000\n"), std::string::npos) << own;
    h.play("press lifeStoryPanel Back\npress milestonesPanel Back\npress showHall");
    EXPECT_NE(h.show("hallLife1Line").find("GPA 3.30"), std::string::npos)
        << h.show("hallLife1Line");
    h.play("press hallLife1");
    EXPECT_EQ(h.show("hallStoryText"), own);
}

TEST(Hall, ExportAndImportAsCsvABadFileRefusedWithItsLine) {
    TempDir dir;
    Harness h = onDisk(dir);
    h.newGame("Mia", "Berg");
    h.nextDay();
    h.play("press onProfileButtonClick\npress showHall\npress onHallExport");
    const auto file = dir.path / "campus-days-lives.csv";
    EXPECT_EQ(h.show("hallMessageText"), "The hall is written to " + file.string() + ".");
    // Another player's hall, with a tricky name.
    {
        std::ofstream out(file, std::ios::binary);
        out << "name,days,gpa,bank,earned,partners,milestones,title,ending,imported,current\r\n"
               "\"Rae, \"\"the\"\"\nbrave\",400,3.5,100,2500,3,12,The "
               "Romantic,Graduation,no,no\r\n";
    }
    h.play("press onHallImport");
    EXPECT_EQ(h.show("hallMessageText"), "1 lives imported from " + file.string() + ".");
    EXPECT_EQ(h.show("hallLife1Title"), "1. Rae, \"the\"\nbrave (imported)");
    const auto lives = hallOf(h);
    ASSERT_EQ(lives.size(), 2u);
    EXPECT_EQ(lives[0].name, "Rae, \"the\"\nbrave");
    // The hall's own export read back adds nobody twice.
    h.play("press onHallExport\npress onHallImport");
    EXPECT_EQ(h.show("hallMessageText"), "0 lives imported from " + file.string() +
                                             ". Every life in it is in the hall already.");
    EXPECT_EQ(hallOf(h).size(), 2u);
    // A bad line: nothing is imported, and the message names the line.
    {
        std::ofstream out(file, std::ios::binary);
        out << "name,days,gpa,bank,earned,partners,milestones,title,ending,imported,current\n"
               "Ok,1,1,1,1,1,1,,,no,no\nBad,1,1,1,1,1,1,,,no\n";
    }
    h.play("press onHallImport");
    EXPECT_EQ(h.show("hallMessageText"), "Nothing imported: line 3: has 10 fields, not 11.");
    EXPECT_EQ(hallOf(h).size(), 2u);
    // And by script.
    EXPECT_EQ(h.run("lives import " + file.string()), 1);
    EXPECT_NE(h.err.str().find("lives import: line 3: has 10 fields"), std::string::npos);
    EXPECT_EQ(hallOf(h).size(), 2u);
}

// The old life goes to the hall in the new life's first save, not before: until then it is
// still the saved life, after it the kept one, never both.
TEST(Hall, ANewLifeKeepsTheOldOneInItsFirstSaveAndOnlyOnce) {
    TempDir dir;
    Harness h = onDisk(dir);
    h.newGame("Mia", "Berg");
    for (int i = 0; i < 3; ++i) h.nextDay();
    auto keptCount = [&] {
        std::vector<platform::KeptLife> kept;
        std::string error;
        EXPECT_TRUE(h.game->saves->readLives(kept, error)) << error;
        return kept.size();
    };
    auto savedName = [&] {
        auto saved = lifeHall::savedEntry(*h.game->saves);
        return saved ? saved->name : std::string("none");
    };
    h.play("press newGameLoad\npress confirmNewLife\nwait 0.6");
    EXPECT_EQ(savedName(), "Mia Berg");
    EXPECT_EQ(keptCount(), 0u) << "kept and still saved would be the life twice";
    h.newGame("Leo", "Silva");
    h.play("press lifeStoryPanel Back");
    EXPECT_EQ(savedName(), "Leo Silva");
    EXPECT_EQ(keptCount(), 1u);
    h.nextDay();
    EXPECT_EQ(keptCount(), 1u);
}

// Every life has its own identity, in the CSV too: the hall's own export read back adds
// nothing, even once the life being played has lived more days than the file says.
TEST(Hall, TheLifeBeingPlayedNeverComesBackAsACopy) {
    TempDir dir;
    Harness h = onDisk(dir);
    h.newGame("Mia", "Berg");
    h.nextDay();
    newLifeOver(h, "Leo", "Silva");
    h.nextDay();
    const auto first = hallOf(h);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].id.size(), 32u);
    EXPECT_EQ(first[1].id.size(), 32u);
    EXPECT_NE(first[0].id, first[1].id);
    const auto file = dir.path / "lives.csv";
    std::ofstream(file, std::ios::binary) << h.output("lives");
    for (int i = 0; i < 3; ++i) h.nextDay();
    EXPECT_EQ(
        h.output("lives import " + file.string()),
        "imported 0 lives from " + file.string() + " (Every life in it is in the hall already.)\n");
    const auto after = hallOf(h);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[1].id, first[1].id) << "the same life, grown";
    EXPECT_GT(after[1].days, first[1].days);
    // Quitting and continuing keeps the identity.
    h.play("press quitButton\npress onQuitYesButtonClicked\nwait 0.5");
    Harness again = onDisk(dir);
    again.play("wait 0.6\npress continueGameButton\nwait 0.7");
    const auto continued = hallOf(again);
    ASSERT_EQ(continued.size(), 2u);
    EXPECT_EQ(continued[0].id, first[0].id);
    EXPECT_EQ(continued[1].id, first[1].id);
}

// A kept life is taken out of the hall only after "Are you sure?"; the life being played
// cannot be.
TEST(Hall, AnEntryIsRemovedAfterAreYouSure) {
    Harness h;
    h.newGame("Mia", "Berg");
    h.nextDay();
    newLifeOver(h, "Leo", "Silva");
    h.play("press onProfileButtonClick\npress showHall\npress hallLife2");
    EXPECT_NE(h.show("hallStoryText").find("Leo Silva"), std::string::npos);
    EXPECT_EQ(h.show("onHallRemove").find("| active"), std::string::npos)
        << "the life being played stays: " << h.show("onHallRemove");
    h.play("press hallStoryPanel Back\npress hallLife1\npress onHallRemove");
    EXPECT_NE(h.show("hallRemoveQuestionText").find("Are you sure?"), std::string::npos)
        << h.show("hallRemoveQuestionText");
    EXPECT_NE(h.show("hallRemoveQuestionText").find("Mia Berg"), std::string::npos);
    h.play("press hallRemoveQuestion Back");
    EXPECT_EQ(hallOf(h).size(), 2u) << "no: nothing goes";
    h.play("press onHallRemove\npress hallRemoveQuestionYes");
    EXPECT_EQ(h.show("hallMessageText"), "Removed from the hall: Mia Berg.");
    const auto lives = hallOf(h);
    ASSERT_EQ(lives.size(), 1u);
    EXPECT_EQ(lives[0].name, "Leo Silva");
    EXPECT_EQ(h.show("hallLife1Title"), "1. Leo Silva (this life)");
}

// A kept life whose summary does not read is listed as damaged (with its name when that much
// reads), stays kept, and an export says it was left out.
TEST(Hall, ADamagedKeptLifeIsListedAndKept) {
    TempDir dir;
    Harness h = onDisk(dir);
    h.newGame("Mia", "Berg");
    h.nextDay();
    std::string error;
    ASSERT_TRUE(h.game->saves->keepLives(
        {{0, "{\"name\":\"Rae\",\"days\":", "{}", false}, {0, "{\"name\":7}", "{}", false}}, error))
        << error;
    h.play("press onProfileButtonClick\npress showHall\npress rankBy_title");
    std::string titles;
    for (int i = 1; i <= 3; ++i) titles += h.show("hallLife" + std::to_string(i) + "Title") + "|";
    EXPECT_NE(titles.find(". Rae (damaged)|"), std::string::npos) << titles;
    EXPECT_NE(titles.find(". ? (damaged)|"), std::string::npos) << titles;
    EXPECT_NE(titles.find("Mia Berg (this life)"), std::string::npos) << titles;
    EXPECT_EQ(std::count(titles.begin(), titles.end(), '|'), 3) << titles;
    h.play("press onHallExport");
    EXPECT_NE(h.show("hallMessageText").find("2 damaged lives are left out of the file."),
              std::string::npos)
        << h.show("hallMessageText");
    std::vector<platform::KeptLife> kept;
    ASSERT_TRUE(h.game->saves->readLives(kept, error)) << error;
    EXPECT_EQ(kept.size(), 2u) << "a damaged life is kept as it is";
}

// Damage in the hall's own pages does not cost the life: the start-up check leaves the hall
// to its reader, and Continue goes on. The hall reads the summaries only, so a damaged whole
// life still shows; reading that whole life says it is damaged.
TEST(Hall, ADamagedHallDoesNotStopTheLifeFromGoingOn) {
    TempDir dir;
    const std::string whole(20'000, 'Z');
    {
        Harness h = onDisk(dir);
        h.newGame("Mia", "Berg");
        h.nextDay();
        std::string error;
        ASSERT_TRUE(h.game->saves->keepLives({{0, "{\"name\":\"Rae\"}", whole, false}}, error))
            << error;
        h.play("press quitButton\npress onQuitYesButtonClicked\nwait 0.5");
    }
    // Break the chain of the kept life's overflow pages: each begins with the next one's number.
    const auto file = platform::Database::fileIn(dir.path);
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const size_t pageSize = platform::Database::kNewPageSize;  // a new file's
    const size_t at = bytes.find(std::string(pageSize - 96, 'Z'));
    ASSERT_NE(at, std::string::npos) << "the kept life is in the file itself";
    const size_t page = (at / pageSize + 1) * pageSize;  // an overflow page wholly of the kept life
    ASSERT_EQ(bytes.substr(page + 4, 100), std::string(100, 'Z'));
    bytes.replace(page, 4, "\x7f\xff\xff\xff");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

    Harness again = onDisk(dir);
    ASSERT_TRUE(continueOffered(again)) << again.show("titleMessageText");
    again.play("press continueGameButton\nwait 0.7");
    EXPECT_EQ(again.record().name, "Mia");
    again.play("press onProfileButtonClick\npress showHall\npress rankBy_title");
    EXPECT_EQ(again.show("hallLife1Title"), "1. Mia Berg (this life)");
    EXPECT_EQ(again.show("hallLife2Title"), "2. Rae");
    std::vector<platform::KeptLife> kept;
    std::string error;
    EXPECT_FALSE(again.game->saves->readLives(kept, error));
    EXPECT_NE(error.find("cannot read the hall of lives"), std::string::npos) << error;
}

// A script's export never replaces a file unless told to; the refusal says how.
TEST(Hall, ExportReplacesAFileOnlyWithReplace) {
    TempDir dir;
    Harness h = onDisk(dir);
    h.newGame("Mia", "Berg");
    h.nextDay();
    const auto file = dir.path / "life.md";
    EXPECT_EQ(h.output("export " + file.string()), "exported the life to " + file.string() + "\n");
    std::ofstream(file, std::ios::binary) << "mine";
    EXPECT_EQ(h.run("export " + file.string()), 1);
    EXPECT_NE(h.err.str().find("(export --replace " + file.string() + " replaces it)"),
              std::string::npos)
        << h.err.str();
    std::ifstream kept(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "mine");
    EXPECT_EQ(h.output("export --replace " + file.string()),
              "exported the life to " + file.string() + "\n");
    std::ifstream now(file, std::ios::binary);
    EXPECT_NE(std::string(std::istreambuf_iterator<char>(now), {}).find("Mia"), std::string::npos);
}

// The terminal writes the life as a script does, refusing to replace a file unless told to.
TEST(Hall, TheTerminalExportsAndReplacesOnlyWhenTold) {
    TempDir dir;
    Harness h = onDisk(dir);
    h.newGame("Mia", "Berg");
    const std::string file = (dir.path / "life.md").string();
    std::istringstream in("export " + file + "\nexport " + file + "\nexport --replace " + file +
                          "\nexit\n");
    std::ostringstream out;
    platform::TextFrontEnd front(h.game->engine, *h.hooks, in, out);
    EXPECT_EQ(front.run(), 0);
    const std::string all = out.str();
    const std::string done = "exported the life to " + file + "\n";
    const auto first = all.find(done);
    ASSERT_NE(first, std::string::npos) << all;
    const auto refused = all.find("(export --replace " + file + " replaces it)", first);
    ASSERT_NE(refused, std::string::npos) << all;
    EXPECT_NE(all.find(done, refused), std::string::npos) << all;
}

}  // namespace
