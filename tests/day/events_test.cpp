// The day cycle's rules on the real main scene: the bounded stat and hours operations, the
// refusals, the pocket money, the day press and its finish, the life log and its alignment.
#include "day/events.h"

#include <gtest/gtest.h>

#include <set>

#include "mainscreen/infoPopUP.h"
#include "newlife/pickHouseHold.h"
#include "platform/DebugLog.h"
#include "support/Harness.h"

namespace {

// Each test starts from a new life on its own game, with the first day already played. The day
// pointer refers to a component inside the harness's scene, so it is good only as long as that
// scene stands.
class DayCycle : public ::testing::Test {
protected:
    void SetUp() override {
        h.newGame();
        day = h.game->dayCycle();
        ASSERT_NE(day, nullptr);
    }
    player& p() { return h.record(); }
    std::string lastLog() { return std::string(p().actionLog.empty() ? "" : p().actionLog.back()); }

    Harness h;
    events* day = nullptr;
};

// The statistic before, what is added to it, and what must be stored afterwards.
struct BoundedCase {
    float start, change, expected;
};

TEST_F(DayCycle, StatOperationsClampEachFieldToOneThroughNinetyNine) {
    using Op = void (events::*)(float);
    struct Field {
        // The operation is paired with the one record field it may move, both as member pointers,
        // so a single loop can run the same cases over every statistic.
        Op op;
        float player::*field;
    };
    const Field fields[] = {{&events::updateHappiness, &player::happiness},
                            {&events::updateHealth, &player::health},
                            {&events::updateAppearance, &player::appearance},
                            {&events::updateIntelligence, &player::Intelligence},
                            {&events::updateSocialLife, &player::socialLife},
                            {&events::updateRelationshipMeter, &player::relationshipMeter}};
    // The bound applies to the sum, not to the value before it: 120 with -5 makes 115 and is
    // stored as 99, where bounding first would give 94. A change of zero still bounds, so 0
    // becomes 1.
    const BoundedCase cases[] = {{95, 10, 99}, {3, -10, 1}, {99, 0, 99},  {50, 2.5f, 52.5f},
                                 {1, 0, 1},    {0, 0, 1},   {120, -5, 99}};
    for (const auto& f : fields) {
        for (const auto& c : cases) {
            p().*f.field = c.start;
            (day->*f.op)(c.change);
            EXPECT_FLOAT_EQ(p().*f.field, c.expected) << c.start << " + " << c.change;
        }
    }
}

// Hours are held within 0 to 24, so 22 + 5 gives 24 and 3 - 5 gives 0, while money may go below
// zero. Each operation is followed by a look at the screen, because the shown text has to follow
// the record without a day press in between.
TEST_F(DayCycle, HoursAndBankOperationsRefreshTheStatusArea) {
    const struct {
        int start, change, expected;
    } hours[] = {{22, 5, 24}, {3, -5, 0}, {10, -3, 7}, {0, 0, 0}};
    for (const auto& c : hours) {
        p().hoursLeft = c.start;
        day->updateHoursLeft(c.change);
        EXPECT_EQ(p().hoursLeft, c.expected);
        EXPECT_EQ(h.show("hoursLeftText"), "Hours left:" + std::to_string(c.expected));
    }
    p().Bank = 100;
    day->updateBank(-250);
    EXPECT_EQ(p().Bank, -150);  // no floor: the one debit tests the balance itself
    EXPECT_EQ(h.show("playerMoneyText"), "-150");
    // A statistic's bar is refreshed in the same way: 40 + 10 is stored and the bar reads 50.
    p().happiness = 40;
    day->updateHappiness(10);
    EXPECT_EQ(h.show("happinessBar"), "50");
}

// The two refusals differ in what they cost. Running out of time takes the hours that were left,
// here 2, and the pop-up already shows the zero; refusing a second date costs nothing.
TEST_F(DayCycle, RefusalsShowTheirTextsAndOnlyTimeIsForfeited) {
    p().hoursLeft = 2;
    day->notEnoughTime();
    EXPECT_EQ(p().hoursLeft, 0);
    EXPECT_EQ(h.output("popup"),
              "pop-up: shown\nheader (hidden): \nbody: You do not have enough time. \n Start a new "
              "day to "
              "continue\nadditional: Hours Left: 0\n");

    h.play("press closePopUp");
    p().relationshipName = "Mika Sato";
    // The whole record is compared as JSON before and after, so a change to any field it writes
    // would show, not just a change to the hours or the money.
    nlohmann::json before;
    to_json(before, p());
    day->noDoubleDate();
    nlohmann::json after;
    to_json(after, p());
    EXPECT_EQ(before, after);
    auto* pop = h.game->popUp();
    EXPECT_EQ(pop->headerTextDisplay, "Date");
    EXPECT_EQ(pop->TextToDisplay, "You are dating Mika Sato.\nYou cannot double date.");
    EXPECT_EQ(pop->additionalTextToDisplay, "\n \n \n \n <size=20> Yet ;) </size=20> ");
}

// The morning brings the pocket money and, on a working day, the job's wage: its hours times
// the whole dollars of its pay. A day off (8 is the Sunday press before the week rolls over)
// pays no wage and says so in the debug log.
TEST_F(DayCycle, PocketMoneyAndWages) {
    // On a working day 4 hours at 12 whole dollars make 48, and with the 20 of pocket money 68.
    // Without a job the pocket money comes alone, and a Saturday then logs no day off.
    const struct {
        int employed, dayOfWeek, added;
        bool dayOff;
    } cases[] = {{1, 3, 68, false}, {1, 1, 68, false}, {1, 5, 68, false}, {1, 6, 20, true},
                 {1, 7, 20, true},  {1, 8, 20, true},  {0, 3, 20, false}, {0, 6, 20, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "weekday " << c.dayOfWeek << ", employed " << c.employed);
        // The debug log is emptied for every case, otherwise the day-off line of an earlier one
        // would still be found.
        platform::DebugLog::clear();
        p().pocketMoney = 20;
        p().employed = c.employed;
        p().jobHours = 4;
        p().pay = 12.5f;
        // Starting from an empty bank makes the balance itself the amount added.
        p().Bank = 0;
        day->dayOfWeek = c.dayOfWeek;
        day->pocketMoney();
        EXPECT_EQ(p().Bank, c.added);
        EXPECT_EQ(platform::DebugLog::contains("It is my day off"), c.dayOff);
    }
}

TEST_F(DayCycle, EveryMorningAfterTheFirstPaysThePocketMoney) {
    int bank = p().Bank;
    int pocket = p().pocketMoney;
    // With no pocket money the sums below would hold even if nothing were ever paid.
    ASSERT_GT(pocket, 0);
    h.nextDay();
    EXPECT_EQ(p().Bank, bank + pocket);
    h.nextDay();
    EXPECT_EQ(p().Bank, bank + 2 * pocket);
}

TEST_F(DayCycle, TheFirstDayOfALife) {
    // The order is fixed: the day's heading, the family, the bank with the pocket money, then the
    // college.
    ASSERT_EQ(p().actionLog.size(), 4u);
    EXPECT_EQ(p().actionLog[0], "\n <color=#FF3800><b>Day: 1</b></color>\n");
    // Searching backwards from position 0 can match only at the very start, so this tests a
    // prefix. The income after the dollar sign is left open here; its rounding has its own test
    // below.
    EXPECT_EQ(
        p().actionLog[1].rfind(
            "I belong to " + p().houseHoldIncome + " family.\n My family's annual income is $", 0),
        0u);
    EXPECT_EQ(p().actionLog[2], "I have $" + std::to_string(p().Bank) +
                                    " in my bank.\nMy daily pocket money is $" +
                                    std::to_string(p().pocketMoney) + ".\n");
    EXPECT_EQ(p().actionLog[3],
              "I was enrolled in " + p().courseName + " at \n" + p().collegeName + ".\n");
    EXPECT_EQ(h.show("dayofWeekText"), "Monday");
    EXPECT_EQ(h.show("dayText"), "Day:1");
    EXPECT_EQ(day->weekCount, 1);
    EXPECT_EQ(p().firstDay, 1);
    EXPECT_EQ(p().dayCount, 1);
}

// Six more days lead from Monday to Sunday. The seventh is split into its press and its finish,
// because the weekday is 8 only between the two and the finish turns it into 1 and raises the
// week's number.
TEST_F(DayCycle, TheWeekRollsOverAfterSunday) {
    const char* names[] = {"Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    for (const char* name : names) {
        h.nextDay();
        EXPECT_EQ(h.show("dayofWeekText"), name);
    }
    h.play("press daybutton");
    EXPECT_EQ(day->dayOfWeek, 8);  // between the press and its finish
    // The button is locked until the finish has run, so a second press cannot fall between the two
    // halves of a day.
    EXPECT_EQ(h.show("daybutton"), "Next day | shown | not interactable");
    h.play("wait 0.7");
    EXPECT_EQ(day->dayOfWeek, 1);
    EXPECT_EQ(h.show("dayofWeekText"), "Monday");
    EXPECT_EQ(day->weekCount, 2);
    EXPECT_EQ(p().weekCounter, 2);
    EXPECT_EQ(h.show("daybutton"), "Next day | shown | interactable");
}

// The line about classes is missing on the second day and must be there after one more, which is
// why the log is searched twice.
TEST_F(DayCycle, TheSecondDayLogsItsSleepButNoClassesYet) {
    h.nextDay();
    const auto& log = p().actionLog;
    std::string all;
    for (const auto& e : log) all += e;
    EXPECT_EQ(all.find("I attended my classes"), std::string::npos);
    EXPECT_NE(all.find("\n <color=#FF3800><b>Day: 2</b></color>\n"), std::string::npos);
    ASSERT_GE(log.size(), 5u);
    EXPECT_EQ(log.back().rfind("I slept for ", 0), 0u);
    EXPECT_NE(log.back().find("hours.\n"), std::string::npos);
    EXPECT_EQ(log.back().find(" hours"), std::string::npos);  // "I slept for 7hours."
    // Tuesday: classes took five hours on top of the sleep.
    int slept = std::stoi(std::string(log.back().substr(12)));
    EXPECT_EQ(p().hoursLeft, 24 - slept - 5);
    h.nextDay();
    bool attended = false;
    for (const auto& e : p().actionLog) attended |= e == "I attended my classes\n";
    EXPECT_TRUE(attended);
}

TEST_F(DayCycle, HoursOfWeekendsAndWorkingDays) {
    // A job of seven hours, nine hours of sleep, a week day: 24 - 9 - 7 - 5 = 3.
    p().employed = 1;
    p().jobHours = 7;
    auto r = std::make_unique<platform::ScriptedRandom>();
    // The scripted numbers must be queued in the order the day draws them: first whether an event
    // happens, then the hours of sleep.
    day->random = r.get();
    r->pushInt(9);  // no event (the draw of 0..9 is above 2)
    r->pushInt(9);  // sleep
    int onJob = p().dayOnJob;
    h.nextDay();  // Tuesday
    EXPECT_EQ(p().hoursLeft, 3);
    EXPECT_EQ(p().dayOnJob, onJob + 1);
    // Four presses lead from Tuesday to Saturday, each with no event and five hours of sleep.
    // Saturday takes off neither job nor classes, so 24 - 5 leaves 19.
    for (int i = 0; i < 4; ++i) {
        r->pushInt(9);
        r->pushInt(5);
        h.nextDay();  // to Saturday
    }
    EXPECT_EQ(h.show("dayofWeekText"), "Saturday");
    EXPECT_EQ(p().hoursLeft, 24 - 5);
    // The scripted source dies with this test body, before the fixture's harness does, so the
    // scene gets the game's own source back first.
    day->random = h.game->random.get();
}

TEST_F(DayCycle, ARandomEventAppliesItsRowThroughTheBoundedOperations) {
    auto r = std::make_unique<platform::ScriptedRandom>();
    day->random = r.get();
    // The day draws whether an event happens and the container draws which row, each through its
    // own pointer. Both must point to the same script for the queued numbers to be used in order.
    h.game->content->eventscontainer.random = r.get();
    const auto& rows = h.game->content->eventscontainer.all_names;
    int pick = 0;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].happiness != 0) pick = static_cast<int>(i);
    // Starting just below the top makes the bound visible: a row that adds 5 would make 103.5 and
    // must be stored as 99, while one that takes 5 gives 93.5.
    p().happiness = 98.5f;
    float expected = std::clamp(98.5f + rows[pick].happiness, 1.0f, 99.0f);
    // 2 is the highest draw that brings an event and the 3 further down is the lowest that does
    // not, so the two together fix the edge.
    r->pushInt(2);     // the event happens (0..2 of 0..9)
    r->pushInt(pick);  // which row
    h.nextDay();
    EXPECT_FLOAT_EQ(p().happiness, expected);
    bool logged = false;
    for (const auto& e : p().actionLog) logged |= e == rows[pick].eventName + "\n";
    EXPECT_TRUE(logged);
    EXPECT_EQ(day->newDescription, rows[pick].eventName);

    size_t before = p().actionLog.size();
    r->pushInt(3);  // no event
    h.nextDay();
    // heading + sleep line (+ the class line of a week day)
    EXPECT_LE(p().actionLog.size() - before, 3u);
    day->random = h.game->random.get();
    h.game->content->eventscontainer.random = h.game->random.get();
}

TEST_F(DayCycle, RandomEventsHappenOnAboutThreePressesInTen) {
    // Count events through newDescription changes would miss repeats; count log entries that
    // are event rows instead.
    std::set<std::string> eventTexts;
    for (const auto& row : h.game->content->eventscontainer.all_names)
        eventTexts.insert(row.eventName + "\n");
    // At three in ten, 600 presses bring about 180 events. The limits below are 132 and 228, each
    // more than four standard deviations away, so chance alone hardly ever breaks them.
    const int presses = 600;
    for (int i = 0; i < presses; ++i) {
        h.nextDay();
        if (p().firstDay == 40) h.play("press wendlorPopUp Back");
        if (h.game->popUp()->isShown()) h.play("press closePopUp");  // a term's report card
    }
    int events = 0;
    // An entry counts only when it equals a row's whole text with its line break, which is why the
    // set was filled with the break added. A row drawn again counts again.
    for (const auto& e : p().actionLog) events += eventTexts.count(std::string(e)) ? 1 : 0;
    EXPECT_GT(events, presses * 0.22);
    EXPECT_LT(events, presses * 0.38);
}

TEST_F(DayCycle, FamilyIncomeIsRoundedToEvenThousandsAndGrouped) {
    // Halves go to the even thousand: 45,500 rises to 46,000 and 46,500 falls to the same 46,000,
    // while a single dollar more gives 47,000. An income under 500 is logged as $0.
    const struct {
        float cash;
        const char* logged;
    } cases[] = {{999, "$1,000."},    {400, "$0."},        {45500, "$46,000."},
                 {46500, "$46,000."}, {46501, "$47,000."}, {1234567, "$1,235,000."}};
    ::pickHouseHold* real = day->pickHouseHold;
    day->pickHouseHold = nullptr;  // keep the cash the test sets
    for (const auto& c : cases) {
        p().houseIncomeCash = c.cash;
        p().houseHoldIncome = "a test";
        day->firstDayStart();
        // The family's line is not the last one that firstDayStart logs; one more entry follows
        // it, hence the second from the end.
        const std::string line(p().actionLog[p().actionLog.size() - 2]);
        EXPECT_EQ(line, std::string("I belong to a test family.\n My family's annual income is ") +
                            c.logged + "\n");
    }
    day->pickHouseHold = real;
}

// The break is added whether or not the text already ends in one, so "Second\n" is stored with
// two. Showing the log only joins the entries and adds nothing between them.
TEST_F(DayCycle, TheLogAddsOneLineBreakAndShowsEntriesInOrder) {
    p().actionLog.clear();
    day->DisplayLoggedText();
    EXPECT_EQ(h.show("descriptionText"), "");
    day->LogStringWithReturn("First");
    day->LogStringWithReturn("Second\n");
    EXPECT_EQ(p().actionLog[0], "First\n");
    EXPECT_EQ(p().actionLog[1], "Second\n\n");
    day->DisplayLoggedText();
    EXPECT_EQ(
        h.game->engine.root()->Find("descriptionText")->GetComponent<platform::Text>()->text(),
        "First\nSecond\n\n");
}

TEST_F(DayCycle, TheShownLogAlwaysEqualsTheStoredLog) {
    // The text is looked up afresh on every call, so no pointer is held across the start of the
    // new life.
    auto shown = [&] {
        return h.game->engine.root()
            ->Find("descriptionText")
            ->GetComponent<platform::Text>()
            ->text();
    };
    for (int i = 0; i < 20; ++i) h.nextDay();
    EXPECT_EQ(shown(), h.hooks->logText());
    // A new life empties the log; the screen must not keep the old one.
    h.play("press newGameLoad\npress confirmNewLife\nwait 0.6");
    h.newGame("Bo", "Lind", "maleButton");
    EXPECT_EQ(shown(), h.hooks->logText());
    EXPECT_EQ(h.record().actionLog.size(), 4u);
}

// At -60 or less the pivot goes to the top, at -50 or more to the bottom, and in between it stays
// where it was. So -55 keeps either one, and a log whose height hovers near an edge does not jump
// back and forth.
TEST(LogAlignment, PivotFollowsTheHeightDifferenceWithABand) {
    const platform::Vec2 top{0, 1}, bottom{0, 0};
    const struct {
        float diff;
        platform::Vec2 current, expected;
    } cases[] = {{-200, bottom, top}, {-60, bottom, top},    {-59.9f, bottom, bottom},
                 {-55, top, top},     {-55, bottom, bottom}, {-50.1f, top, top},
                 {-50, top, bottom},  {300, top, bottom}};
    for (const auto& c : cases) {
        platform::Vec2 got = events::alignedPivot(c.diff, c.current);
        EXPECT_EQ(got, c.expected) << c.diff;
    }
}

TEST_F(DayCycle, EarlyDaysPinTheLogAtItsTopAndLaterDaysShowTheNewestLines) {
    auto* content = h.game->engine.root()->FindIncludingInactive("textToMove");
    EXPECT_EQ(content->rect.pivot, (platform::Vec2{0, 1}));
    for (int i = 0; i < 37; ++i) h.nextDay();
    // The world rectangles compared below are brought up to date by a layout pass, as the log has
    // grown since.
    h.game->engine.layout();
    auto* frame = h.game->engine.root()->FindIncludingInactive("textScrollRect");
    // The log is taller than its frame by now: it stands on the frame's bottom edge.
    EXPECT_EQ(content->rect.pivot, (platform::Vec2{0, 0}));
    EXPECT_GT(content->rect.world.h, frame->rect.world.h);
    EXPECT_NEAR(content->rect.world.y, frame->rect.world.y, 0.5f);
}

// The press and its finish are looked at apart, because the record in memory runs ahead of the
// store between them. Later the panel must stay hidden up to day 39, open on day 40, and not come
// back on day 41.
TEST_F(DayCycle, EveryPressSavesItsWholeDayAndTheFortiethShowsThePanel) {
    h.play("press daybutton");
    // Until the day's finish has run, the store holds the day before, whole.
    auto stored = h.game->saves->load("player");
    ASSERT_EQ(stored.status, platform::LoadResult::Status::Ok);
    // The press has already moved firstDay on: the record says 2 while the store still holds 1.
    EXPECT_EQ(stored.value["firstDay"].get<int>() + 1, p().firstDay);
    EXPECT_EQ(stored.value["dayCount"], p().dayCount);
    EXPECT_TRUE(h.game->saves->has("events"));
    h.play("wait 0.7");
    stored = h.game->saves->load("player");
    EXPECT_EQ(stored.value["firstDay"], p().firstDay);
    EXPECT_EQ(stored.value["dayCount"], p().dayCount);
    EXPECT_EQ(stored.value["actionLog"], nlohmann::json(p().actionLog));
    auto* panel = h.game->engine.root()->FindIncludingInactive("wendlorPopUp");
    while (p().firstDay < 39) {
        h.nextDay();
        ASSERT_FALSE(panel->activeSelf()) << p().firstDay;
    }
    h.nextDay();
    EXPECT_TRUE(panel->activeSelf());
    h.play("press wendlorPopUp Back\nwait 0.1");
    EXPECT_FALSE(panel->activeSelf());
    h.nextDay();
    EXPECT_FALSE(panel->activeSelf());
}

}  // namespace

// The day cycle alone, with no activity on the screen: each activity's steps run through the
// hooks at their place in the day, and nothing else is needed to play a day.
TEST(DayCycleHooks, EachStepRunsAtItsPlaceInTheDay) {
    // The scene holds a single object with the day component, and every pointer the test gives it
    // leads to a local of this test. Each hook writes its name into one list, so the order across
    // different phases can be compared.
    platform::Engine engine;
    player record;
    eventscontainer noEvents;
    platform::ScriptedRandom random(3);
    events* day = nullptr;
    std::vector<std::string> seen;
    engine.registerScene("day", [&](platform::GameObject& root) {
        day = &root.CreateChild("events").AddComponent<events>();
        day->player = &record;
        day->eventscontainer = &noEvents;
        day->random = &random;
        day->join(dayPhase::clearTheDaysFlags, "test",
                  [&] { seen.push_back("new day " + record.weekCount); });
        day->join(dayPhase::beginTheLife, "test", [&] { seen.push_back("first day"); });
        day->join(dayPhase::goToClasses, "test",
                  [&] { seen.push_back("classes " + record.weekCount); });
        day->join(dayPhase::startANewLife, "test", [&] { seen.push_back("new life"); });
        day->join(dayPhase::showTheSavedLife, "test", [&] { seen.push_back("continued"); });
        // Several refreshes in a row count as one, so the expected list does not depend on how
        // often a single step redraws the screen.
        day->refreshScreen = [&] {
            if (seen.empty() || seen.back() != "refresh") seen.push_back("refresh");
        };
    });
    engine.LoadScene("day");
    engine.frame(0);
    ASSERT_NE(day, nullptr);

    day->newLifeReset();
    // The reset comes first and the weekday is set after it, so that the life's first day is a
    // Friday and the next two presses reach the weekend.
    day->dayOfWeek = 5;  // a Friday, then the weekend
    day->onButtonClick();
    engine.frame(0.7f);
    for (int i = 0; i < 2; ++i) {
        random.pushInt(9);  // no random event
        day->onButtonClick();
        engine.frame(0.7f);
    }
    day->showContinuedLife();
    day->showContinuedLife();
    // The flags are cleared while the record still names the day that ends, so the first entry has
    // no weekday yet and the later ones say Friday and Saturday. Classes appear for the Friday
    // alone, the first-day step runs once, and of two calls to showContinuedLife only one leaves a
    // mark.
    const std::vector<std::string> expected = {
        "new life",       "new day ", "refresh",          "first day", "classes Friday", "refresh",
        "new day Friday", "refresh",  "new day Saturday", "refresh",   "continued"};
    EXPECT_EQ(seen, expected);
}
