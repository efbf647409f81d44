// The life chart played: a row for every day that ends, none lost or doubled across quitting
// and continuing, a life from before the chart starting on its continued day, and the screen
// in the terminal's words (the legend's block rows) and by its buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "platform/Database.h"
#include "platform/GameStorage.h"
#include "support/Harness.h"

namespace {

void playDays(Harness& h, int n) {
    for (int i = 0; i < n; ++i) h.nextDay();
}

// The day column of `chart`'s CSV: "1,2,3,".
std::string chartDays(Harness& h) {
    std::istringstream in(h.output("chart"));
    std::string line, out;
    std::getline(in, line);
    EXPECT_EQ(line.rfind("day,Health,", 0), 0u) << line;
    while (std::getline(in, line)) out += line.substr(0, line.find(',')) + ",";
    return out;
}

TEST(LifeChart, EveryEndedDayHasOneRowAcrossQuitAndContinue) {
    TempDir dir;
    {
        Harness first = onDisk(dir);
        first.newGame();
        EXPECT_EQ(chartDays(first), "");  // day 1 has not ended yet
        playDays(first, 4);
        EXPECT_EQ(chartDays(first), "1,2,3,4,");
        // The row holds the day as it ended: the hours left when Next day was pressed.
        first.record().hoursLeft = 2;
        const int bank = first.record().Bank;
        first.nextDay();
        std::istringstream csv(first.output("chart"));
        std::string line, last;
        while (std::getline(csv, line)) last = line;
        EXPECT_EQ(last.substr(last.rfind(',') + 1), "2") << last;
        EXPECT_NE(last.find("," + std::to_string(bank) + ","), std::string::npos) << last;
        first.play("press quitButton\npress onQuitYesButtonClicked\nwait 0.5");
    }
    {
        Harness again = onDisk(dir);
        again.play("wait 0.6\npress continueGameButton\nwait 0.6\nwait 0.7");
        // The continued day 6 ended at the continue's own press.
        EXPECT_EQ(chartDays(again), "1,2,3,4,5,6,");
        playDays(again, 2);
        EXPECT_EQ(chartDays(again), "1,2,3,4,5,6,7,8,");
        // Closing the window mid-day saves as quitting does.
        again.game->saveOnExit();
    }
    Harness third = onDisk(dir);
    third.play("wait 0.6\npress continueGameButton\nwait 0.6\nwait 0.7");
    EXPECT_EQ(chartDays(third), "1,2,3,4,5,6,7,8,9,");
    platform::SaveStore::ChartRows stored;
    std::string error;
    ASSERT_TRUE(third.game->saves->readChart(stored, error)) << error;
    // Day 9 ended at the continue's own press, and its row went with day 10's save.
    EXPECT_EQ(stored.size(), 9u);
    third.nextDay();
    ASSERT_TRUE(third.game->saves->readChart(stored, error)) << error;
    EXPECT_EQ(stored.size(), 10u);
}

TEST(LifeChart, ALifeFromBeforeTheChartStartsItOnTheDayItContinues) {
    nlohmann::json record;
    {
        Harness first;
        first.newGame();
        playDays(first, 20);
        to_json(record, first.record());
    }
    TempDir dir;
    ASSERT_TRUE(savedByAnOlderBuild(dir, record));
    Harness again = onDisk(dir);
    again.play("wait 0.6\npress continueGameButton\nwait 0.6\nwait 0.7");
    playDays(again, 2);
    EXPECT_EQ(chartDays(again), "21,22,23,");
}

TEST(LifeChart, TheScreenShowsEachFiguresRangeAndThePickedDay) {
    Harness h;
    h.newGame();
    auto emptyShown = [&h] {
        return h.game->engine.root()->FindIncludingInactive("chartEmptyText")->activeInHierarchy();
    };
    h.play("press onProfileButtonClick\npress showChart");
    EXPECT_TRUE(emptyShown());
    h.play("press chartPanel Back\npress profilePanel Back");
    playDays(h, 10);
    h.play("press onProfileButtonClick\npress showChart");
    EXPECT_FALSE(emptyShown());
    // Each figure a line: its name, its range and ten block characters, one a day.
    const std::string health = h.show("legend0");
    EXPECT_EQ(health.rfind("Health ", 0), 0u) << health;
    EXPECT_NE(health.find(" to "), std::string::npos) << health;
    size_t blocks = 0;
    for (size_t i = 0; i + 2 < health.size(); ++i)
        if (health.compare(i, 2, "\xE2\x96") == 0) ++blocks;
    EXPECT_EQ(blocks, 10u) << health;
    EXPECT_EQ(h.show("legend5").rfind("Bank $", 0), 0u);
    // The last day is picked first; earlier and later move through the days.
    EXPECT_EQ(h.show("pickedDayText").rfind("<b>Day 10</b>: Health ", 0), 0u);
    h.play("press pickEarlier\npress pickEarlier");
    EXPECT_EQ(h.show("pickedDayText").rfind("<b>Day 8</b>", 0), 0u);
    h.play("press pickLater");
    EXPECT_EQ(h.show("pickedDayText").rfind("<b>Day 9</b>", 0), 0u);
    // A press in the middle of the plot picks the day there.
    h.play("press pickAtClick");
    EXPECT_EQ(h.show("pickedDayText").rfind("<b>Day 6</b>", 0), 0u) << h.show("pickedDayText");
    // The week shows the last seven days; its own tab cannot be pressed again.
    h.play("press onSpanWeek");
    EXPECT_NE(h.output("show onSpanWeek").find("not interactable"), std::string::npos);
    EXPECT_EQ(h.show("pickedDayText").rfind("<b>Day 10</b>", 0), 0u);
    h.play("press pickAtClick");
    EXPECT_EQ(h.show("pickedDayText").rfind("<b>Day 7</b>", 0), 0u) << h.show("pickedDayText");
}

// The relationship line is drawn only for the days with a partner: single, the legend and the
// picked day have none, whatever the meter still holds.
TEST(LifeChart, TheRelationshipShowsOnlyWhileThereIsAPartner) {
    Harness h;
    h.newGame();
    h.record().relationshipMeter = 64;  // as a last partner would leave it
    playDays(h, 2);
    h.play("press onProfileButtonClick\npress showChart");
    EXPECT_EQ(h.show("legend6"), "Relationship: no partner on these days");
    EXPECT_NE(h.show("pickedDayText").find("Relationship \u2014"), std::string::npos)
        << h.show("pickedDayText");
    h.play(
        "press chartPanel Back\npress profilePanel Back\npress relationshipButton\n"
        "press getRelationships\npress RelationshipsPanel Back");
    ASSERT_FALSE(h.record().relationshipName.empty());
    playDays(h, 2);
    h.play("press onProfileButtonClick\npress showChart");
    const int meter = static_cast<int>(std::lround(h.record().relationshipMeter));
    EXPECT_EQ(h.show("legend6").rfind("Relationship " + std::to_string(meter) + " to ", 0), 0u)
        << h.show("legend6");
    EXPECT_NE(h.show("pickedDayText").find("Relationship " + std::to_string(meter)),
              std::string::npos)
        << h.show("pickedDayText");
}

// The axes name the span's days, first, middle and last, and the bank's range.
TEST(LifeChart, TheAxesNameTheSpansDaysAndTheBanksRange) {
    Harness h;
    h.newGame();
    playDays(h, 10);
    h.play("press onProfileButtonClick\npress showChart");
    const std::string bank = h.show("legend5");  // "Bank $LO to $HI  ..."
    struct Case {
        const char* span;
        const char* first;
        const char* middle;
        const char* last;
    };
    const Case cases[] = {
        {"onSpanWeek", "Day 4", "Day 7", "Day 10"},
        {"onSpanLife", "Day 1", "Day 5", "Day 10"},
    };
    for (const Case& c : cases) {
        h.play(std::string("press ") + c.span);
        EXPECT_EQ(h.show("chartFirstDay"), c.first) << c.span;
        EXPECT_EQ(h.show("chartMiddleDay"), c.middle) << c.span;
        EXPECT_EQ(h.show("chartLastDay"), c.last) << c.span;
    }
    EXPECT_EQ(bank, "Bank " + h.show("bankLowTick") + " to " + h.show("bankHighTick") +
                        bank.substr(bank.find("  ")));
}

// `chart day N` picks a day at once, as stepping to it would, and says its figures.
TEST(LifeChart, AScriptPicksADayByItsNumber) {
    Harness h;
    h.newGame();
    playDays(h, 10);
    h.play("press onProfileButtonClick\npress showChart\npress onSpanWeek");
    const std::string said = h.output("chart day 2");
    EXPECT_EQ(said.rfind("Picked: Day 2: Health ", 0), 0u) << said;
    // Day 2 lies before the week: the whole life is shown to pick it.
    EXPECT_EQ(h.show("pickedDayText").rfind("<b>Day 2</b>", 0), 0u) << h.show("pickedDayText");
    EXPECT_NE(h.output("show onSpanLife").find("not interactable"), std::string::npos);
    for (const char* bad : {"chart day 11", "chart day x", "chart week"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(h.run(bad), 1);
    }
    EXPECT_EQ(h.show("pickedDayText").rfind("<b>Day 2</b>", 0), 0u)
        << "a refused day picks nothing";
}

TEST(LifeChart, ANewLifeStartsAnEmptyChart) {
    Harness h;
    h.newGame();
    playDays(h, 3);
    h.play("press newGameLoad\npress confirmNewLife\nwait 0.6");
    h.newGame("Leo", "Silva");
    h.play("press lifeStoryPanel Back");  // the story of the life before
    playDays(h, 2);
    EXPECT_EQ(chartDays(h), "1,2,");
}

}  // namespace
