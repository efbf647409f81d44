// The hall of lives played: every life kept whole when a new one replaces it, after one new
// game and after several, never overwritten; the current life marked; ranked from the screen;
// a life's story on a tap; export and import, a bad file refused; the title's hall.
#include "life/hall.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "goal/goalLife.h"
#include "support/Harness.h"

namespace {

void newLifeOver(Harness& h, const std::string& first, const std::string& last) {
    h.play("press newGameLoad\npress confirmNewLife\nwait 0.6");
    h.newGame(first, last);
    h.play("press lifeStoryPanel Back");
}

std::vector<life::hallEntry> hallOf(Harness& h) {
    std::vector<life::hallEntry> out;
    std::string error;
    EXPECT_TRUE(life::fromCsv(h.output("lives"), out, error)) << error;
    return out;
}

TEST(Hall, EveryLifeIsKeptWhenANewOneBeginsAndNeverOverwritten) {
    TempDir dir;
    {
        Harness h = onDisk(dir);
        h.newGame("Mia", "Berg");
        for (int i = 0; i < 6; ++i) h.nextDay();
        const std::string first = h.output("lives");
        EXPECT_NE(first.find("\r\nMia Berg,7,"), std::string::npos) << first;
        EXPECT_NE(first.find(",no,yes\r\n"), std::string::npos) << "the current life: " << first;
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
    EXPECT_EQ(h.show("hallMessageText"), "0 lives imported from " + file.string() + ".");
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

}  // namespace
