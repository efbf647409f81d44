// A life with a goal, played through the real scenes: the status line, the report card at a
// term's end, graduation (or extra terms, or the college's letting go), the milestones kept
// across quit and continue, the story when a new life replaces a saved one, and an older save.
#include <gtest/gtest.h>

#include "college/collegeLife.h"
#include "day/events.h"
#include "goal/goalLife.h"
#include "goal/grades.h"
#include "goal/milestones.h"
#include "mainscreen/infoPopUP.h"
#include "platform/GameStorage.h"
#include "platform/text/TextFrontEnd.h"
#include "platform/text/UiQuery.h"
#include "state/savedLife.h"
#include "support/Harness.h"
#include "ui/ListPanel.h"
#include "work/partTimeUI.h"

namespace {

// The reference points into the harness's engine, so it holds only while that harness lives. The
// tests keep references to `record` across many days and read the current values through them. The
// lookup includes inactive objects and dereferences its result unchecked, so it needs a scene with
// a "UI Manager" that carries the component.
goalLife& aim(Harness& h) {
    auto* manager = h.game->engine.root()->FindIncludingInactive("UI Manager");
    return *manager->GetComponent<goalLife>();
}

collegeLife& college(Harness& h) {
    auto* manager = h.game->engine.root()->FindIncludingInactive("UI Manager");
    return *manager->GetComponent<collegeLife>();
}

// Plays until the record's day is `day`, out of the way of the forty-day panel and the
// report cards (their texts kept in `cards`); `skip` skips class on every week day.
void playTo(Harness& h, int day, bool skip = false, std::vector<std::string>* cards = nullptr) {
    // The day is tested before each press, so a target already reached costs nothing and the loop
    // stops on the morning of `day` with that day still unplayed. To see what the end of day N
    // brings, ask for N + 1.
    while (h.record().dayCount < day) {
        // Skipping calls the component directly instead of walking through the college panels. The
        // "College" popup it raises is closed before the day's press, so that it is not taken for
        // a report card further down and kept in `cards`.
        if (skip && h.game->dayCycle()->dayOfWeek <= 5) college(h).skipClass();
        if (h.game->popUp()->isShown() && h.game->popUp()->headerText->text() == "College")
            h.game->popUp()->closePopUp();
        h.nextDay();
        if (h.record().firstDay == 40) h.play("press wendlorPopUp Back");
        // This has to stand before the check for a life that is over: the press that ends a life
        // can raise a card too, and the "Let go" card would be missing from `cards` if the loop
        // returned first.
        if (h.game->popUp()->isShown()) {
            if (cards) cards->push_back(h.output("popup"));
            h.play("press closePopUp");
        }
        // Returning here leaves the story panel open, which expectTheLifeIsOver relies on; the
        // next line would otherwise close it. It also ends the loop for a life whose day count can
        // no longer reach `day`.
        if (aim(h).record.lifeOver) return;
        if (aim(h).lifeStoryPanel->activeSelf()) h.play("press lifeStoryPanel Back");
        // An open choice holds the day back, so the loop could not advance without an answer.
        // Going on makes the next day by itself (840 becomes 841), and a popup raised by that day
        // is closed here because the check above has already run. The choice's text goes into
        // `cards` among the report cards.
        if (aim(h).graduationChoice->activeSelf()) {
            if (cards) cards->push_back(h.show("graduationChoiceText"));
            h.play("press goOnStudying\nwait 0.7");
            if (h.game->popUp()->isShown()) h.play("press closePopUp");
        }
    }
}

// The search resumes one character after each match, so overlapping matches count: "aa" is found
// twice in "aaa".
int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(Goal, TheStatusSaysWhereTheStudiesStandAndTermShowsTheRecordSoFar) {
    Harness h;
    h.newGame();
    EXPECT_EQ(h.show("termText"), "Year 1 \u00B7 Term 1 \u00B7 Week 1");
    // One class is skipped on day 1, which makes the attended count differ from the week days
    // below.
    h.play("press collegeButton\npress skipClass\npress closePopUp\npress collegeLifePanel Back");
    playTo(h, 50);
    EXPECT_EQ(h.show("termText"), "Year 1 \u00B7 Term 1 \u00B7 Week 8");
    const std::string term = h.output("term");
    // On the morning of day 50, 49 days are finished: seven full weeks, hence 7 x 5 = 35 week
    // days, 34 of them attended after the one skip. The day now begun is not counted, though the
    // status already says week 8.
    EXPECT_NE(term.find("days: 49\n"), std::string::npos) << term;
    EXPECT_NE(term.find("week days: 35\n"), std::string::npos) << term;
    EXPECT_NE(term.find("attended: 34\n"), std::string::npos) << term;
    // Every line is `name: value`; the last one the grade it would give today.
    std::istringstream lines(term);
    std::string line, last;
    while (std::getline(lines, line)) {
        EXPECT_NE(line.find(": "), std::string::npos) << line;
        last = line;
    }
    // `rfind` with position 0 can match only at the start, so this asks whether the line begins
    // with "grade: ". That prefix is seven characters long, which is why `substr(7)` leaves the
    // letter alone.
    EXPECT_EQ(last.rfind("grade: ", 0), 0u) << term;
    EXPECT_EQ(last.substr(7), goal::gradeOf(aim(h).record.current).letter);
}

TEST(Goal, AReportCardAtTheFirstPressAfterATermsLastWeek) {
    Harness h;
    h.newGame();
    std::vector<std::string> cards;
    // A term is 15 weeks, 105 days. Standing on day 105 its last day is still unplayed, so no card
    // may have appeared and no term may be closed yet.
    playTo(h, 105, false, &cards);
    EXPECT_TRUE(cards.empty());
    EXPECT_TRUE(aim(h).record.terms.empty());
    h.nextDay();  // the press after day 105
    const std::string card = h.output("popup");
    EXPECT_NE(card.find("header: Report card"), std::string::npos) << card;
    EXPECT_NE(card.find("Year 1 \u00B7 Term 1"), std::string::npos) << card;
    // 15 weeks of five week days give the 75. The grade, the study and the intelligence are
    // checked by their labels alone, as their values depend on how the life went.
    for (const char* part :
         {"Grade: ", "Attendance: 100% (75 of 75 week days)", "Studied hard: ",
          "Mean intelligence: ", "Arguments with professors: 0", "Grade point average: "})
        EXPECT_NE(card.find(part), std::string::npos) << part << "\n" << card;
    ASSERT_EQ(aim(h).record.terms.size(), 1u);
    EXPECT_EQ(aim(h).record.terms[0].day, 105);
    // Each comparison adds 0 or 1, so this counts the log lines that begin with "Report card"; a
    // term closed twice would show as 2.
    int entries = 0;
    for (const auto& e : h.record().actionLog) entries += e.rfind("Report card", 0) == 0;
    EXPECT_EQ(entries, 1);
    h.play("press closePopUp");
    EXPECT_EQ(h.show("termText"), "Year 1 \u00B7 Term 2 \u00B7 Week 1");
    EXPECT_EQ(h.output("term").find("days: 1\n"), std::string::npos);  // a term starts empty
    EXPECT_NE(h.output("term").find("days: 0\n"), std::string::npos);
    h.play("press onProfileButtonClick");
    EXPECT_EQ(h.show("gradePointAverageText").rfind("<b>Grade point average:</b> ", 0), 0u);
    EXPECT_NE(h.show("gradePointAverageText").find("(1 term)"), std::string::npos);
}

platform::GameObject* object(Harness& h, const std::string& name) {
    // A missing object is reported by name and the null still goes back to the caller. The name is
    // therefore in the test's output before a caller that dereferences the result fails.
    platform::GameObject* o = platform::findAnywhere(h.game->engine, name);
    if (!o) ADD_FAILURE() << "no " << name;
    return o;
}

// Plays to the bachelor's graduation and leaves its choice open.
void playToGraduation(Harness& h) {
    // The loop ends as soon as the choice is open. Popups are closed at the start of a pass, so
    // whatever the graduating press raised besides the choice is still up when this returns.
    while (!aim(h).graduationChoice->activeSelf()) {
        // Eight terms end with day 840, so 900 is a bound that a working graduation does not
        // reach; without it a missing one would loop forever. A failed ASSERT leaves this function
        // only, and the calling test carries on.
        ASSERT_LT(h.record().dayCount, 900) << "no graduation";
        if (h.game->popUp()->isShown()) h.play("press closePopUp");
        if (h.record().firstDay == 40) h.play("press wendlorPopUp Back");
        h.nextDay();
    }
}

// What a life that is over shows: its epilogue and a main screen that makes no more days.
void expectTheLifeIsOver(Harness& h, const std::string& ending) {
    // Call this with the story panel still open, as playTo, the career button or a continue leaves
    // it. It presses for another day itself, so checks made after it also cover what such a press
    // might have added.
    const auto& r = aim(h).record;
    EXPECT_TRUE(r.lifeOver);
    EXPECT_EQ(r.ending, ending);
    EXPECT_EQ(r.epilogue.rfind("Ten years later, ", 0), 0u) << r.epilogue;
    EXPECT_EQ(r.story["ending"], ending);
    EXPECT_EQ(r.story["epilogue"], r.epilogue);
    EXPECT_TRUE(aim(h).lifeStoryPanel->activeSelf());
    // The first 30 characters are enough: "Ten years later, " takes 17 of them, and the other 13
    // are this life's own text.
    EXPECT_NE(h.show("storyText").find(r.epilogue.substr(0, 30)), std::string::npos);
    EXPECT_TRUE(object(h, "startNewLife")->activeSelf());
    EXPECT_EQ(h.output("term").rfind("term: none: ", 0), 0u) << h.output("term");
    // The day button makes no more days and the activities are closed; a new life is offered.
    EXPECT_FALSE(object(h, "daybutton")->GetComponent<platform::Button>()->interactable);
    EXPECT_FALSE(object(h, "collegeButton")->GetComponent<platform::Button>()->interactable);
    EXPECT_TRUE(object(h, "newGameLoad")->GetComponent<platform::Button>()->interactable);
    const int day = h.record().dayCount;
    const size_t logged = h.record().actionLog.size();
    // The button is not interactable, so the handler is called directly to show that the day cycle
    // itself refuses, whatever the button's state. The wait gives a day that starts with a delay
    // time to appear before the count is compared.
    h.game->dayCycle()->onButtonClick();  // as a continue's own press would
    h.play("wait 1");
    EXPECT_EQ(h.record().dayCount, day);
    // Only lines added since the press are searched, because the days lived before it have their
    // own "attended my classes" entries.
    for (size_t i = logged; i < h.record().actionLog.size(); ++i)
        EXPECT_EQ(h.record().actionLog[i].find("attended my classes"), std::string::npos);
}

TEST(Goal, EightTermsGraduateAndGoingOnBeginsTheMasters) {
    Harness h;
    h.newGame();
    playToGraduation(h);
    const auto& r = aim(h).record;
    ASSERT_EQ(r.graduations.size(), 1u);
    // 8 terms x 105 days = 840. The graduation carries the day that ended the term, and the day
    // count stays there until the choice is answered.
    EXPECT_EQ(r.graduations[0].day, 840);
    // The expected honours are worked out from the stored average, so the test holds for whatever
    // grades this life happened to get.
    EXPECT_EQ(r.graduations[0].honours, goal::honoursFor(r.graduations[0].gpa));
    EXPECT_NE(h.show("graduationChoiceText").find("You graduate with a bachelor's degree"),
              std::string::npos);
    EXPECT_EQ(h.show("goOnStudying").rfind("Go on to the master's degree |", 0), 0u);
    EXPECT_EQ(r.story["ending"], "Graduation");
    // The next day waits on the choice: a press (or a Back and a press) asks again.
    h.play("press graduationChoice Back");
    // With the choice closed but unanswered, the press must reopen it and make no day: still 840.
    // Only the answer below moves the count to 841, the first day of the master's first term.
    h.nextDay();
    EXPECT_EQ(h.record().dayCount, 840);
    EXPECT_TRUE(aim(h).graduationChoice->activeSelf());
    h.play("press goOnStudying\nwait 0.7");
    EXPECT_EQ(h.record().dayCount, 841);
    EXPECT_FALSE(r.choicePending);
    EXPECT_EQ(r.degree, goal::kMaster);
    EXPECT_EQ(h.show("termText"), "Master's \u00B7 Year 1 \u00B7 Term 1");
    EXPECT_FALSE(r.story["title"].get<std::string>().empty());
    // The graduating press and the repeated one both passed through the same day's end, so a
    // second log entry would mean the graduation was carried out twice.
    EXPECT_EQ(count(h.output("log"), "Graduation day"), 1);
    EXPECT_NE(h.output("log").find("I went on to the master's degree."), std::string::npos);
    EXPECT_NE(h.output("milestones").find(": A bachelor's degree\n"), std::string::npos);
}

TEST(Goal, ACareerAfterTheBachelorsEndsTheLifeWithItsEpilogueKeptAcrossAContinue) {
    TempDir dir;
    std::string epilogue;
    {
        // The first harness lives in its own block so that it is gone before another opens the
        // same directory. `dir` is declared outside to outlast both, and the epilogue is copied
        // out because the record goes with its harness.
        Harness h = onDisk(dir);
        h.newGame();
        playToGraduation(h);
        h.play("press startCareer");
        expectTheLifeIsOver(h, "A career");
        EXPECT_EQ(h.show("termText"), "A career");
        EXPECT_NE(h.output("log").find("I left college to start a career."), std::string::npos);
        epilogue = aim(h).record.epilogue;
        h.play(
            "press lifeStoryPanel Back\npress quitButton\npress onQuitYesButtonClicked\nwait 0.5");
    }
    Harness again = onDisk(dir);
    again.play("wait 0.6\npress continueGameButton\nwait 0.6\nwait 0.7");
    EXPECT_EQ(aim(again).record.epilogue, epilogue);
    // Continuing an ordinary life makes a day of its own (57 becomes 58 in the older save's test).
    // A life that is over must stay on the day it ended.
    EXPECT_EQ(again.record().dayCount, 840);
    EXPECT_FALSE(object(again, "daybutton")->GetComponent<platform::Button>()->interactable);
    // The ended life goes to the hall with its ending when a new one begins.
    again.play("press newGameLoad\npress confirmNewLife\nwait 0.6");
    again.newGame("Bo", "Lind", "maleButton");
    // The newest story stands last in the list, so `back()` is the life that was just replaced.
    const auto stories = aim(again).lifeStories;
    ASSERT_FALSE(stories.empty());
    EXPECT_EQ(stories.back()["ending"], "A career");
    EXPECT_EQ(stories.back()["epilogue"], epilogue);
}

TEST(Goal, TheLastDegreeEndsTheLife) {
    Harness h;
    h.newGame();
    std::vector<std::string> cards;
    // 18 terms x 105 days = 1890, and the + 1 asks for the press that closes the last of them; a
    // target of 1890 would stop one press short. playTo answers the first two graduations by going
    // on, and returns when the third ends the life.
    playTo(h, 105 * 18 + 1, false, &cards);
    const auto& r = aim(h).record;
    ASSERT_EQ(r.graduations.size(), 3u);
    EXPECT_EQ(r.graduations[2].degree, goal::kDoctorate);
    EXPECT_EQ(r.graduations[2].day, 105 * 18);
    expectTheLifeIsOver(h, "Studies complete");
    EXPECT_EQ(h.show("termText"), "Studies complete");
}

TEST(Goal, SkippingEveryClassTakesExtraTermsAndTheCollegeLetsGo) {
    Harness h;
    h.newGame();
    std::vector<std::string> cards;
    // 12 terms x 105 days = 1260, plus the press that closes the twelfth. With no graduation there
    // is no choice text in `cards`, so its entries are the twelve terms' cards: index 7 is the
    // eighth term, where a degree would have been given, and index 11 the last.
    playTo(h, 105 * 12 + 1, true, &cards);
    ASSERT_EQ(cards.size(), 12u);
    const auto& r = aim(h).record;
    for (const auto& t : r.terms) EXPECT_EQ(t.grade, "F");
    EXPECT_NE(cards[7].find("another term"), std::string::npos) << cards[7];
    EXPECT_NE(cards[11].find("header: Let go"), std::string::npos) << cards[11];
    EXPECT_TRUE(r.graduations.empty());
    EXPECT_TRUE(r.letGo);
    EXPECT_EQ(h.show("termText"), "Studies ended");
    expectTheLifeIsOver(h, "Let go");
    // Checked after expectTheLifeIsOver, whose extra press would otherwise have had a chance to
    // add a thirteenth.
    EXPECT_EQ(r.terms.size(), 12u);  // no more report cards
}

TEST(Goal, MilestonesAreReachedOnceOnTheirDayAndKeptAcrossQuitAndContinue) {
    TempDir dir;
    std::string reached;
    {
        Harness first = onDisk(dir);
        first.newGame();
        // A milestone bears the day that was finished, so the one for day 30 needs the press that
        // leads to day 31. The target of 101 further down is chosen the same way for day 100.
        playTo(first, 31);
        reached = first.output("milestones");
        first.play("press quitButton\npress onQuitYesButtonClicked\nwait 0.5");
    }
    EXPECT_NE(reached.find("day 30: A month without skipping\n"), std::string::npos) << reached;
    EXPECT_EQ(count(reached, "A month without skipping"), 1);
    Harness again = onDisk(dir);
    again.play("wait 0.6\npress continueGameButton\nwait 0.6\nwait 0.7");
    // Continuing reads the list back and moves on a day; an equal text shows that neither step
    // announced an old milestone again or changed its day.
    EXPECT_EQ(again.output("milestones"), reached);
    playTo(again, 101);
    const std::string later = again.output("milestones");
    EXPECT_EQ(later.rfind(reached, 0), 0u) << later;  // the earlier ones, unchanged, first
    EXPECT_EQ(count(later, "A month without skipping"), 1);
    EXPECT_NE(later.find("day 100: A hundred days lived\n"), std::string::npos) << later;
    // The screen lists them with their days.
    again.play("press onProfileButtonClick\npress showMilestones");
    EXPECT_NE(again.show("milestonesText").find("Day 100: A hundred days lived"),
              std::string::npos);
}

TEST(Goal, AMilestoneIsAToastThatPassesAfterAFewSeconds) {
    Harness h;
    h.newGame();
    h.game->player.employed = 1;  // as taking a job leaves it
    h.play("press onProfileButtonClick");
    // A change of zero leaves the happiness as it was but makes the game look at the record again,
    // so the job is noticed without a day passing. That is why the milestone is listed under day
    // 1.
    h.game->dayCycle()->updateHappiness(0);
    // Longer than the three seconds a toast stays. If its time ran while the profile covers the
    // main screen, it would be gone by the time the panel is closed.
    h.play("wait 5");
    // Not under the profile: it waits for the main screen.
    EXPECT_NE(h.output("show milestoneToast").find("hidden"), std::string::npos);
    h.play("press profilePanel Back\nwait 0.1");
    EXPECT_EQ(h.show("milestoneToastText"), "Milestone: A first job");
    EXPECT_NE(h.output("show milestoneToast").find("shown"), std::string::npos);
    // The window sleeps until the engine's next wake time: the toast's end must be one, or a
    // real window keeps it on screen until the next input.
    const platform::Engine& engine = h.game->engine;
    EXPECT_GT(engine.nextWakeTime(), engine.clock().now());
    EXPECT_LE(engine.nextWakeTime(), engine.clock().now() + 3.0);
    // Together with the 0.1 seconds already waited this passes the three-second limit checked
    // above.
    h.play("wait 3");
    EXPECT_NE(h.output("show milestoneToast").find("hidden"), std::string::npos);
    EXPECT_EQ(h.output("milestones"), "day 1: A first job\n");
}

TEST(Goal, ALotteryWinAndArgumentsWithProfessorsAreReadFromTheLifeLog) {
    auto scripted = std::make_unique<platform::ScriptedRandom>(3);
    // The raw pointer is taken before ownership moves into the harness, so that the test can go on
    // queueing draws. It is valid for as long as the harness lives.
    platform::ScriptedRandom* random = scripted.get();
    HarnessOptions o;
    o.random = std::move(scripted);
    Harness h(std::move(o));
    h.newGame();
    // A ticket of $5 and a jackpot; the ticket's draw wins.
    random->pushInt(5);
    random->pushInt(2099999);
    h.play("press lotteryButton");
    h.record().Bank = 7;
    random->pushFloat(0.005f);
    h.play("press onBuyOneClicked\npress closePopUp\npress lotteryPopUp Back");
    EXPECT_EQ(aim(h).record.lotteryWins, 1);
    EXPECT_NE(h.output("milestones").find("day 1: A lottery win\n"), std::string::npos);

    h.play("press collegeButton\npress getTeacher\nwait 1");
    ASSERT_FALSE(h.record().teachersList.empty());
    // The name is copied so that it can be compared after the argument, whatever happens to the
    // list. Button 0 belongs to this first professor.
    const std::string first = h.record().teachersList[0].teachereName;
    h.play("press teachernameButton0\npress OnTeacherArgumentButtonClick\npress closePopUp");
    const auto& r = aim(h).record;
    // One argument is counted twice over: in the life's total and in the current term, which the
    // report card reads. The professor's name is kept as well.
    EXPECT_EQ(r.teacherArguments, 1);
    EXPECT_EQ(r.current.arguments, 1);
    EXPECT_EQ(r.arguedTeachers, std::vector<std::string>{first});
    EXPECT_NE(h.output("term").find("arguments with professors: 1\n"), std::string::npos);
    EXPECT_NE(h.output("milestones").find("A first argument with a professor"), std::string::npos);
}

TEST(Goal, TheTerminalReadsTheToastTheMilestonesAndTheStory) {
    Harness h;
    h.newGame();
    h.record().employed = 1;  // as taking a job leaves it
    std::istringstream in(
        "Next day\nProfile\nMilestones\nMy story so far\nBack\nBack\nBack\nexit\n");
    std::ostringstream out;
    platform::TextFrontEnd front(h.game->engine, *h.hooks, in, out);
    EXPECT_EQ(front.run(), 0);
    std::vector<std::string> answers;
    const std::string all = out.str();
    size_t at = 0;
    // The output is cut at each "> " prompt, and `next + 2` steps over it. Piece 0 is what was
    // shown before the first command, so piece 1 answers "Next day", 2 "Profile", 3 "Milestones"
    // and 4 the story. Text after the last prompt is not kept.
    for (size_t next; (next = all.find("> ", at)) != std::string::npos; at = next + 2)
        answers.push_back(all.substr(at, next - at));
    ASSERT_GE(answers.size(), 5u) << all;
    EXPECT_NE(answers[1].find("Milestone: A first job"), std::string::npos) << answers[1];
    EXPECT_NE(answers[2].find("Grade point average: no report card yet"), std::string::npos)
        << answers[2];
    // The total is taken from the milestone list itself, so a milestone added there needs no
    // change here.
    const std::string count = "1 of " + std::to_string(goal::milestones().size()) + " reached";
    EXPECT_NE(answers[3].find(count), std::string::npos) << answers[3];
    EXPECT_NE(answers[3].find("Day 1: A first job"), std::string::npos) << answers[3];
    // Every other milestone is there with what it asks.
    for (const auto& m : goal::milestones()) {
        // The one already reached is listed with its day instead of what it asks, as checked just
        // above.
        if (std::string(m.id) == "firstJob") continue;
        EXPECT_NE(answers[3].find(std::string(m.text) + ": " + m.asks), std::string::npos) << m.id;
    }
    EXPECT_NE(answers[4].find("The Quiet One"), std::string::npos) << answers[4];
    EXPECT_NE(answers[4].find("Days lived: 2"), std::string::npos) << answers[4];
}

TEST(Goal, WagesPartnersAndTheBestJobAreCountedFromTheRecord) {
    Harness h;
    h.newGame();
    player& p = h.record();
    p.employed = 1;
    p.pickedJobName = "Barista";
    p.jobHours = 2;
    p.pay = 10;
    p.taken = 1;
    p.relationshipName = "Sam";
    playTo(h, 8);  // days 2 to 8: five week days paid
    const auto& r = aim(h).record;
    // Two hours at 10 dollars make 20 a day. Of the mornings of days 2 to 8, Tuesday to Friday and
    // the next Monday pay, and Saturday and Sunday do not: 5 x 20 = 100. The partner counts on all
    // seven.
    EXPECT_EQ(r.earned, 5 * 20);
    EXPECT_EQ(r.bestJob, "Barista");
    EXPECT_EQ(r.partners, std::vector<std::string>{"Sam"});
    EXPECT_EQ(r.partnerDays, 7);
    // A day without a partner sets the running count back to 0, while the longest relationship
    // keeps its 7.
    p.taken = 0;
    h.nextDay();
    EXPECT_EQ(r.partnerDays, 0);
    EXPECT_EQ(r.longestRelationship, 7);
    p.taken = 1;
    p.relationshipName = "Kim";
    p.pickedJobName = "Tutor";
    // 8 dollars x 2 hours is 16 a day against the barista's 20. The names of partners stay in the
    // order they were met.
    p.pay = 8;  // pays less: the best job stays
    h.nextDay();
    EXPECT_EQ(r.partners, (std::vector<std::string>{"Sam", "Kim"}));
    EXPECT_EQ(r.bestJob, "Barista");
    EXPECT_NE(h.output("milestones").find(": A first partner\n"), std::string::npos);
}

// What the goal counts as earned is what the mornings' pay step credited: nothing at the
// weekend or after quitting, a skipped day's wage all the same, and no more than the bank
// could still take on a morning that filled it.
TEST(Goal, TheEarnedTotalIsWhatTheJobPaid) {
    Harness h;
    h.newGame();  // a Monday
    player& p = h.record();
    h.play("press workButton\npress onPartTimeJobsButtonClick\nwait 0.3");
    auto& offers = *h.game->engine.root()->Find("UI Manager")->GetComponent<partTimeUI>()->offers;
    ASSERT_GT(offers.count(), 0u);
    // Whichever job is listed first is taken, so the wage below is worked out from that job's own
    // hours.
    h.play("press " + offers.grid->children().front()->name +
           "\npress Employ\npress closePopUp\npress jobsPanel Back");
    ASSERT_EQ(p.employed, 1);
    // The fraction of a dollar is dropped before the hours are multiplied: a job of four hours
    // pays 40, not 42.
    p.pay = 10.5f;  // a wage of ten dollars an hour
    const int64_t dayWage = int64_t{10} * p.jobHours;

    int64_t credited = 0;
    std::vector<int64_t> paid;  // the wage of each morning, days 2 to 12
    // `day` is the morning about to begin, so whatever is done before the press still belongs to
    // the day before: the skip at 10 happens on day 9, a Tuesday, and the resignation at 11 on day
    // 10, a Wednesday.
    for (int day = 2; day <= 12; ++day) {
        // The morning also brings pocket money. Leaving room for it and 7 dollars more means the
        // bank fills up with just 7 of the wage credited, and the earned total must count those 7,
        // not the full wage.
        if (day == 4) p.Bank = savedLife::kMaxBank - p.pocketMoney - 7;  // room for 7 dollars
        if (day == 10)  // Tuesday of the second week: skipped
            h.play(
                "press workButton\npress currentJobButton\npress skipDay\npress closePopUp"
                "\npress currentJobInDetailsPanel Back\npress jobsPanel Back");
        if (day == 11)  // Wednesday: quit before the day ends
            h.play(
                "press workButton\npress currentJobButton\npress resign\npress closePopUp"
                "\npress jobsPanel Back");
        // Read after the skip or the resignation and right before the press, so that what remains
        // once the pocket money is taken off is the wage alone. The difference is worked out in 64
        // bits because the bank may stand at its limit.
        const int before = p.Bank;
        h.nextDay();
        while (h.game->popUp()->isShown()) h.play("press closePopUp");
        paid.push_back(static_cast<int64_t>(p.Bank) - before - p.pocketMoney);
        credited += paid.back();
        // Makes room again; with a full bank the later mornings could not credit a whole wage.
        if (day == 4) p.Bank = 500;
    }
    // Tue, Wed, Thu (full bank), Fri, Sat, Sun, Mon, Tue, Wed (skipped the day before), then
    // Thu and Fri without the job.
    const std::vector<int64_t> expected = {dayWage, dayWage, 7,       dayWage, 0, 0,
                                           dayWage, dayWage, dayWage, 0,       0};
    EXPECT_EQ(paid, expected);
    // Six full wages and the 7 dollars: for a job of four hours, 6 x 40 + 7 = 247.
    EXPECT_EQ(aim(h).record.earned, credited);
}

TEST(Goal, ANewLifeOverASavedOneTellsTheSavedLifesStoryAndKeepsIt) {
    TempDir dir;
    {
        Harness first = onDisk(dir);
        first.newGame("Mia", "Berg");
        playTo(first, 12);
        first.play("press quitButton\npress onQuitYesButtonClicked\nwait 0.5");
    }
    Harness again = onDisk(dir);
    again.play(
        "wait 0.6\npress newGameButtonClick\npress confirmNewLife\nwait 0.6\n"
        "type nameInputField Leo\ntype lastNameInputField Silva\npress startButton\nwait 0.9");
    EXPECT_NE(again.output("show lifeStoryPanel").find("shown"), std::string::npos);
    const std::string story = again.show("storyText");
    EXPECT_NE(story.find("<b>Mia Berg</b>"), std::string::npos) << story;
    EXPECT_NE(story.find("Days lived: 12"), std::string::npos) << story;
    again.play("press lifeStoryPanel Back\npress daybutton\nwait 0.7");
    // Read from the save store and not from the component, so the story must really have been
    // written. The stored list holds the replaced life once, with an ending that tells it was
    // replaced, not finished.
    auto stored = again.game->saves->load("lifeStories");
    ASSERT_EQ(stored.status, platform::LoadResult::Status::Ok);
    ASSERT_EQ(stored.value.size(), 1u);
    EXPECT_EQ(stored.value[0]["name"], "Mia Berg");
    EXPECT_EQ(stored.value[0]["ending"], "A new life began");
}

TEST(Goal, AnOlderSaveContinuesWithAnEmptyRecordFromWeekOne) {
    nlohmann::json record;
    {
        Harness first;
        first.newGame();
        playTo(first, 57);
        // The record is taken out as JSON before its harness goes, and is then written to a fresh
        // directory without any goal beside it.
        to_json(record, first.record());
    }
    TempDir dir;
    // As a build from before the goal wrote it: no "goal".
    ASSERT_TRUE(savedByAnOlderBuild(dir, record));
    Harness again = onDisk(dir);
    again.play("wait 0.6\npress continueGameButton\nwait 0.6\nwait 0.7");
    // Saved on day 57, and the continue makes the next day. The calendar starts from there, so the
    // term is at week 1 although the life is in its ninth week.
    ASSERT_EQ(again.record().dayCount, 58);
    EXPECT_EQ(again.show("termText"), "Year 1 \u00B7 Term 1 \u00B7 Week 1");
    const auto& r = aim(again).record;
    EXPECT_TRUE(r.terms.empty());
    EXPECT_EQ(r.current, goal::termRecord{});
    EXPECT_EQ(r.calendarStart, 58);
    // Day 163 is the first morning after 105 days counted from day 58, so one full term is closed.
    // Counted from day 1, the first term would have ended with day 105 and been shorter in this
    // record.
    playTo(again, 58 + 105);
    EXPECT_EQ(aim(again).record.terms.size(), 1u);
    EXPECT_EQ(aim(again).record.terms[0].record.days, 105);
}

TEST(Goal, ABrokenGoalRecordRefusesTheContinueAndChangesNothing) {
    TempDir dir;
    {
        Harness first = onDisk(dir);
        first.newGame();
        first.nextDay();
    }
    {
        platform::GameStorage s(platform::Database::fileIn(dir.path));
        std::string error;
        // The store takes any JSON, so the save succeeds; the failure comes when the goal is read
        // and finds a word as its degree. The block closes the store before the harness opens the
        // same directory.
        ASSERT_TRUE(s.save("goal", {{"degree", "first"}}, error));
    }
    // The title reads the goal as Continue does: not offered, and the title says why.
    Harness again = onDisk(dir);
    EXPECT_FALSE(continueOffered(again));
    EXPECT_EQ(again.game->engine.sceneName(), Game::kTitleScene);
    const std::string problem = again.show("saveProblemText");
    EXPECT_NE(problem.find("could not be read"), std::string::npos) << problem;
    EXPECT_NE(problem.find("\"goal\" is not readable"), std::string::npos) << problem;
}

}  // namespace

namespace {

TEST(Goal, OnTheBirthdayTheAgeGrowsWithALogLineAMilestoneAndTheStatus) {
    Harness h;
    h.newGame();
    player& p = h.record();
    // Set to day 4 while the life is on day 1, hence "birthday in 3 days" in the profile below.
    p.birthDay = 4;
    const int age = p.age;
    h.game->dayCycle()->updateHappiness(0);  // the status is shown again
    h.play("press onProfileButtonClick");
    EXPECT_NE(
        h.show("gradePointAverageText").find("Age " + std::to_string(age) + ", birthday in 3 days"),
        std::string::npos)
        << h.show("gradePointAverageText");
    h.play("press profilePanel Back");
    playTo(h, 3);
    EXPECT_EQ(p.age, age);
    playTo(h, 4);
    EXPECT_EQ(p.age, age + 1);
    EXPECT_EQ(h.show("ageText"), "Age:" + std::to_string(age + 1));
    EXPECT_EQ(count(h.output("log"), "Today is my birthday: I am " + std::to_string(age + 1)), 1);
    EXPECT_NE(h.output("milestones").find("day 4: A birthday\n"), std::string::npos);
    // The next one comes a year of 364 days later, once.
    playTo(h, 4 + 363);
    EXPECT_EQ(p.age, age + 1);
    playTo(h, 4 + 364 + 1);
    EXPECT_EQ(p.age, age + 2);
    EXPECT_EQ(aim(h).record.birthdays, 2);
}

TEST(Goal, TenClassmatesAreKnownByHangingOutWithThemNotByOpeningTheList) {
    Harness h;
    h.newGame();
    h.play("press collegeButton\npress getClassmates\nwait 2");
    player& p = h.record();
    ASSERT_GE(p.classmatesList.size(), 10u);
    EXPECT_EQ(h.output("milestones").find("Ten classmates known"), std::string::npos);
    struct Case {
        float meter;
        bool known;  // a classmate at 20 or less refuses
    };
    size_t i = 0;
    // The first classmate sits exactly on the limit of 20 and refuses; the other nine accept. The
    // cases go with the classmates in list order through `i`.
    for (Case c :
         {Case{20, false}, Case{50, true}, Case{50, true}, Case{50, true}, Case{50, true},
          Case{50, true}, Case{50, true}, Case{50, true}, Case{50, true}, Case{50, true}}) {
        // Filled up before every meeting, so that a lack of hours is not what keeps a later
        // classmate from being counted.
        p.hoursLeft = 10;
        classmatesList& mate = p.classmatesList.at(i++);
        mate.classmateRelationship = c.meter;
        // The button is named after the classmate's own `index`, not after the position in the
        // list.
        h.play("press classmateNameButton" + std::to_string(mate.index) +
               "\npress OnClassMateHangOutButtonClick\npress closePopUp\n"
               "press classmatesPanelDetailed Back");
        const auto& known = aim(h).record.classmatesKnown;
        EXPECT_EQ(std::find(known.begin(), known.end(), mate.classmateName) != known.end(), c.known)
            << mate.classmateName;
    }
    EXPECT_EQ(aim(h).record.classmatesKnown.size(), 9u);
    EXPECT_EQ(h.output("milestones").find("Ten classmates known"), std::string::npos);
    // The same classmate twice is still one.
    p.hoursLeft = 10;
    h.play("press classmateNameButton" + std::to_string(p.classmatesList[1].index) +
           "\npress OnClassMateHangOutButtonClick\npress closePopUp\n"
           "press classmatesPanelDetailed Back");
    EXPECT_EQ(aim(h).record.classmatesKnown.size(), 9u);
    // The one who refused, once willing, makes ten.
    p.hoursLeft = 10;
    p.classmatesList[0].classmateRelationship = 50;
    h.play("press classmateNameButton" + std::to_string(p.classmatesList[0].index) +
           "\npress OnClassMateHangOutButtonClick\npress closePopUp\n"
           "press classmatesPanelDetailed Back");
    EXPECT_EQ(aim(h).record.classmatesKnown.size(), 10u);
    h.play("press classMatesPanel Back\npress collegeLifePanel Back");
    // The tenth classmate is known at once in the record; the milestone is looked for after the
    // next press for a day.
    h.nextDay();
    EXPECT_NE(h.output("milestones").find("Ten classmates known"), std::string::npos);
}

TEST(Goal, AToastNamesEveryMilestoneItAnnounces) {
    Harness h;
    h.newGame();
    h.record().employed = 1;
    h.record().hasDrivingLicense = 1;
    // Exactly the sum the milestone names, so reaching it is enough. All three conditions are set
    // before one single look at the record, which makes them due together.
    h.record().Bank = 10000;
    h.game->dayCycle()->updateHappiness(0);
    h.play("wait 0.1");
    // Two to a toast, in the list's order, one toast after the other.
    EXPECT_EQ(h.show("milestoneToastText"), "Milestones: A first job and A driving licence");
    // 0.1 + 3.5 seconds is past the first toast's three and still within the second's.
    h.play("wait 3.5");
    EXPECT_EQ(h.show("milestoneToastText"), "Milestone: $10,000 in the bank");
}

TEST(Goal, TermGivesNoGradeUntilAWeekIsCounted) {
    Harness h;
    h.newGame();
    EXPECT_NE(h.output("term").find("grade: none until a week is counted\n"), std::string::npos);
    // On day 7 six days are finished, one short of a week; day 8 completes the seventh and brings
    // the first grade.
    playTo(h, 7);
    EXPECT_NE(h.output("term").find("grade: none until a week is counted\n"), std::string::npos);
    playTo(h, 8);
    EXPECT_EQ(h.output("term").find("grade: none"), std::string::npos);
    EXPECT_NE(h.output("term").find("\ngrade: "), std::string::npos);
}

TEST(Goal, ALifeSavedAfterItsStudiesByAnOlderGameEndsWhenItIsContinued) {
    TempDir dir;
    {
        Harness h = onDisk(dir);
        h.newGame();
        playTo(h, 5);
        // As an older game left a finished life: its studies over, and nothing ended.
        auto& r = aim(h).record;
        // The reference is not const here: the record is edited in place and the quit saves it.
        // `lifeOver` is left as it was, so the continue has to conclude from the degree alone that
        // the life is finished, and does so without making a day.
        r.graduations = {{goal::kBachelor, 3, 2.0, ""}};
        r.degree = goal::kStudiesOver;
        h.play("press quitButton\npress onQuitYesButtonClicked\nwait 0.5");
    }
    Harness again = onDisk(dir);
    again.play("wait 0.6\npress continueGameButton\nwait 0.6\nwait 0.7");
    EXPECT_EQ(again.record().dayCount, 5);
    expectTheLifeIsOver(again, "Studies complete");
}

TEST(Goal, AGraduationsOpenChoiceIsAskedAgainWhenTheLifeIsContinued) {
    TempDir dir;
    {
        Harness h = onDisk(dir);
        h.newGame();
        playToGraduation(h);
        // Back closes the panel without answering, so what is saved is a pending choice. The
        // continue's own press is then held back by it: the day stays 840 and the choice opens
        // again.
        h.play(
            "press graduationChoice Back\npress quitButton\npress onQuitYesButtonClicked\nwait "
            "0.5");
    }
    Harness again = onDisk(dir);
    again.play("wait 0.6\npress continueGameButton\nwait 0.6\nwait 0.7");
    EXPECT_EQ(again.record().dayCount, 840);
    EXPECT_TRUE(aim(again).record.choicePending);
    EXPECT_TRUE(aim(again).graduationChoice->activeSelf());
    again.play("press goOnStudying\nwait 0.7");
    EXPECT_EQ(again.record().dayCount, 841);
    EXPECT_EQ(again.show("termText"), "Master's \u00B7 Year 1 \u00B7 Term 1");
}

TEST(Goal, TheTerminalAsksTheGraduationsChoiceAndReadsTheEpilogue) {
    Harness h;
    h.newGame();
    playToGraduation(h);
    // The front end starts on a scene where the choice is already open, so its first output has to
    // show the options. The answer is typed by its label, and the epilogue and the offer of a new
    // life follow in the same output.
    std::istringstream in("Start a career\nexit\n");
    std::ostringstream out;
    platform::TextFrontEnd front(h.game->engine, *h.hooks, in, out);
    EXPECT_EQ(front.run(), 0);
    const std::string all = out.str();
    EXPECT_NE(all.find("Go on to the master's degree"), std::string::npos) << all;
    EXPECT_NE(all.find("Ten years later, "), std::string::npos) << all;
    EXPECT_NE(all.find("Start a new life"), std::string::npos) << all;
    EXPECT_TRUE(aim(h).record.lifeOver);
}

}  // namespace
