// College days played through the real main scene: enrolment, classes, skipping and
// studying, the classmate and teacher lists, the actions on a classmate or a teacher, and a
// continued life that shows them all again.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "college/classmateNameButton.h"
#include "college/classmates.h"
#include "college/collegeLife.h"
#include "college/teachernameButton.h"
#include "college/teachers.h"
#include "mainscreen/UIController.h"
#include "platform/Format.h"
#include "support/Harness.h"

namespace {

// Takes the day as the screen spells it; any other text counts as a week day.
bool weekend(const std::string& day) {
    return day == "Saturday" || day == "Sunday";
}

// A life on a scripted random source (it draws from a seed unless a test queues a value),
// begun on a Monday.
class College : public ::testing::Test {
protected:
    // The harness is a plain member and must be built in the initializer list. options() is static
    // so that it can run before any member exists.
    College() : h(options()) {}
    static HarnessOptions options() {
        HarnessOptions o;
        o.random = std::make_unique<platform::ScriptedRandom>(11);
        return o;
    }
    void SetUp() override { h.newGame(); }

    player& p() { return h.record(); }
    UIController& ctl() { return *h.game->controller(); }
    collegeLife& college() {
        return *h.game->engine.root()->Find("UI Manager")->GetComponent<collegeLife>();
    }
    classmates& mates() { return *ctl().classmates; }
    teachers& profs() { return *ctl().teachers; }
    platform::ScriptedRandom& scripted() {
        return static_cast<platform::ScriptedRandom&>(*h.game->random);
    }
    std::string popup() { return h.output("popup"); }
    // Cuts the text between "body: ", whose six characters are skipped, and the line that starts
    // with "additional". It needs a pop-up whose output has both markers, and it keeps line breaks
    // inside the body.
    std::string body() {
        std::string s = popup();
        auto from = s.find("body: ") + 6;
        return s.substr(from, s.find("\nadditional") - from);
    }
    // A hidden header is printed as "header (hidden): ", so the search for "header: " right after
    // a line break finds only a visible one.
    bool headerShown() { return popup().find("\nheader: ") != std::string::npos; }
    void close() { h.play("press closePopUp"); }
    // Searches the log from its end, since every day adds its own line about sleep. The prefix is
    // 12 characters long, and stoi reads the number after it and stops at the text that follows.
    // Without such a line the result is -1.
    int sleptLast() {
        for (auto it = p().actionLog.rbegin(); it != p().actionLog.rend(); ++it)
            if ((*it).rfind("I slept for ", 0) == 0) return std::stoi(std::string((*it).substr(12)));
        return -1;
    }
    // Days pressed until today is `day`.
    void dayUntil(const std::string& day) {
        // Presses nothing if the day is already right. Eight presses cover more than a whole week,
        // so an unknown name ends the loop and fails below. The assertion leaves only this helper,
        // not the calling test.
        for (int i = 0; i < 8 && h.show("dayofWeekText") != day; ++i) h.nextDay();
        ASSERT_EQ(h.show("dayofWeekText"), day);
    }

    // Starts from the main screen, since it goes through the college button, and waits long enough
    // for a full list to be made.
    void openClassmates() { h.play("press collegeButton\npress getClassmates\nwait 2"); }
    void openTeachers() { h.play("press collegeButton\npress getTeacher\nwait 1"); }
    // The classmate at `i`, opened in its detail panel.
    classmatesList& openClassmate(size_t i) {
        // i is the position in the list, while the button is named after the classmate's index.
        // The reference points into the record's list, so it must not be used after that list has
        // grown.
        classmatesList& c = p().classmatesList.at(i);
        h.play("press classmateNameButton" + std::to_string(c.index));
        return c;
    }

    Harness h;
};

// ---- enrolment -----------------------------------------------------------------------------

TEST_F(College, EveryCourseIsOfferedAtBothEndsOfItsRangeAndNotBeyond) {
    const auto& courses = h.game->content->curriculumNames.m_Items;
    const auto& colleges = h.game->content->universityName.m_Items;
    // Looks in the list the last search left behind, so it has to be called after
    // onfirstCourseSearch and speaks only of that search.
    auto offered = [&](const std::string& name) {
        const auto& list = college().chooseCourse;
        return std::any_of(list.begin(), list.end(),
                           [&](const chooseCourse& c) { return c.courseName == name; });
    };
    for (const auto& course : courses) {
        // Both ends belong to the range: an intelligence equal to the minimum or to the maximum
        // still gets the course.
        for (float edge : {course.minIntelligence, course.maxIntelligence}) {
            SCOPED_TRACE(course.courseName + " at " + std::to_string(edge));
            p().Intelligence = edge;
            // A life marked as enrolled is passed over by the search, so the mark is taken off
            // first.
            p().enrolled = 0;
            college().onfirstCourseSearch();
            EXPECT_TRUE(offered(course.courseName));
            // The other courses on offer must fit as well, so a list that simply held every course
            // would fail here.
            for (const auto& c : college().chooseCourse) {
                EXPECT_LE(c.minIntelligence, edge);
                EXPECT_GE(c.maxIntelligence, edge);
            }
            // The college is one of exactly those that teach the drawn course's stream.
            const std::string stream = college().finalStream;
            std::vector<std::string> teaching;
            for (const auto& u : colleges)
                if (u.stream == stream) teaching.push_back(u.nameCollege);
            std::vector<std::string> candidates;
            for (const auto& u : college().chooseCollegeNameList)
                candidates.push_back(u.nameCollege);
            // The comparison covers order and number too: the candidates are the colleges of the
            // stream in the order of the content, with none missing or added.
            EXPECT_EQ(candidates, teaching);
            EXPECT_NE(std::find(teaching.begin(), teaching.end(), p().collegeName), teaching.end());
        }
        // Just outside the range the course is not offered.
        for (float beyond : {course.minIntelligence - 0.5f, course.maxIntelligence + 0.5f}) {
            // Values outside 0 to 99 are skipped. A course starting at 0, for instance, has no
            // lower neighbour to try.
            if (beyond < 0 || beyond > 99) continue;
            p().Intelligence = beyond;
            college().onfirstCourseSearch();
            EXPECT_FALSE(offered(course.courseName)) << course.courseName << " at " << beyond;
        }
    }
    // The sentence and the four labels name what was drawn last.
    EXPECT_EQ(p().actionLog.back(),
              "I was enrolled in " + p().courseName + " at \n" + p().collegeName + ".\n");
    // These labels were last written by the search just made, so they must agree with the record
    // even after the many searches before it.
    EXPECT_EQ(h.show("courseNameText"), "<b>Uni: </b>" + p().courseName + " at " + p().collegeName);
    EXPECT_EQ(h.show("collegeNameTextProfile"), p().collegeName);
    EXPECT_EQ(h.show("collegeNameText"), p().collegeName);
    EXPECT_EQ(h.show("courseText"), p().courseName);
}

TEST_F(College, TheFirstDayEnrolsOnceAndTheCollegePanelShowsIt) {
    // The new game made in the set-up has already enrolled the character, with no call to the
    // search here.
    ASSERT_FALSE(p().courseName.empty());
    EXPECT_EQ(p().actionLog.back(),
              "I was enrolled in " + p().courseName + " at \n" + p().collegeName + ".\n");
    h.play("press College");
    EXPECT_EQ(h.show("collegeLifePanel"), "shown");
    EXPECT_EQ(h.show("collegeNameText"), p().collegeName);
    EXPECT_EQ(h.show("courseText"), p().courseName);
    for (const char* name : {"skipClass", "studyHarder", "getClassmates", "getTeacher"})
        EXPECT_NE(h.show(name).find("| shown | interactable"), std::string::npos) << name;
    // An enrolled life is not enrolled again.
    const std::string course = p().courseName;
    const size_t logged = p().actionLog.size();
    // With the mark set, the search must leave both the course and the log alone; a second
    // enrolment would add a line even if it drew the same course.
    p().enrolled = 1;
    college().onfirstCourseSearch();
    EXPECT_EQ(p().courseName, course);
    EXPECT_EQ(p().actionLog.size(), logged);
}

// ---- classes -------------------------------------------------------------------------------

TEST_F(College, WeekDaysTakeFiveClassHoursAndTheWeekendNone) {
    // Starting on Monday, eight presses lead from Tuesday through the weekend to the next Tuesday,
    // so both the step into the weekend and the step out of it are covered.
    for (int i = 0; i < 8; ++i) {
        // Read before the press, because the press sets the flag anew for the day that begins,
        // while the log line speaks of the day that ends.
        const bool classesYesterday = college().classAttended == 1;
        const int yesterday = p().dayCount;
        const size_t before = p().actionLog.size();
        h.nextDay();
        const std::string today = h.show("dayofWeekText");
        SCOPED_TRACE(today);
        // After eight hours of sleep, for example, a week day leaves 24 - 8 - 5 = 11 hours and a
        // weekend day 16.
        EXPECT_EQ(p().hoursLeft, 24 - sleptLast() - (weekend(today) ? 0 : 5));
        EXPECT_EQ(college().classAttended, weekend(today) ? 0 : 1);
        // Only the lines added by this press are searched, and the sentence must stand there
        // exactly once to count as logged.
        const bool logged = std::count(p().actionLog.begin() + static_cast<long>(before),
                                       p().actionLog.end(), "I attended my classes\n") == 1;
        // The press that ends the first day logs nothing although it had classes. On Monday the
        // line is missing as well, because Sunday had none.
        EXPECT_EQ(logged, classesYesterday && yesterday >= 2);
    }
}

TEST_F(College, SkippingGivesTheClassHoursBackOnceADay) {
    h.nextDay();  // Tuesday: from the second day on, attendance is logged
    const int hours = p().hoursLeft;
    const float intelligence = p().Intelligence;
    h.play("press collegeButton\npress skipClass");
    EXPECT_EQ(popup(),
              "pop-up: shown\nheader: College\nbody: I decided to skip class for today\n"
              "additional: \nHours : +5\n");
    // The hours are capped at a whole day and the intelligence below is held at 1 or more, so the
    // expected values apply the same limits.
    EXPECT_EQ(p().hoursLeft, std::min(24, hours + 5));
    // With the five class hours returned, a skipped week day is as long as a weekend day: only the
    // sleep is missing.
    EXPECT_EQ(p().hoursLeft, 24 - sleptLast());
    EXPECT_FLOAT_EQ(p().Intelligence, std::max(1.0f, intelligence - 5));
    EXPECT_EQ(p().actionLog.back(), "I decided to skip class for today\n");
    close();

    // A copy of the whole record, so the comparison after the second press would catch a change in
    // any field it compares, not just in hours and intelligence.
    const player once = p();
    h.play("press skipClass");
    EXPECT_EQ(popup().rfind("pop-up: shown\nheader: College\n"
                            "body: You have already skipped for today\n",
                            0),
              0u);
    EXPECT_EQ(p(), once);
    close();

    // The skipped day is not logged as attended; the next one is, and may be skipped again.
    h.play("press collegeLifePanel Back");
    h.nextDay();
    EXPECT_EQ(std::count(p().actionLog.begin(), p().actionLog.end(), "I attended my classes\n"), 0);
    // The first press ended the skipped Tuesday and logged nothing. This one ends Wednesday, which
    // was attended, so the count goes from 0 to 1.
    h.nextDay();
    EXPECT_EQ(std::count(p().actionLog.begin(), p().actionLog.end(), "I attended my classes\n"), 1);
    h.play("press collegeButton\npress skipClass");
    EXPECT_EQ(body(), "I decided to skip class for today");
}

TEST_F(College, NoSkippingOnTheWeekend) {
    // The loop below takes Saturday and Sunday in turn, so it has to begin on the Saturday.
    dayUntil("Saturday");
    for (const char* day : {"Saturday", "Sunday"}) {
        SCOPED_TRACE(day);
        const player before = p();
        h.play("press collegeButton\npress skipClass");
        EXPECT_EQ(body(), "Weekend");
        EXPECT_FALSE(headerShown());
        EXPECT_EQ(p(), before);
        // Both the pop-up and the college panel must be closed before the next day can be pressed.
        h.play("press closePopUp\npress collegeLifePanel Back");
        h.nextDay();
    }
    // Two days after Saturday the week starts again, and the refusals of the weekend have not used
    // up Monday's skip.
    EXPECT_EQ(h.show("dayofWeekText"), "Monday");
    h.play("press collegeButton\npress skipClass");
    EXPECT_EQ(body(), "I decided to skip class for today");
}

TEST_F(College, StudyingHarderOnceADayAlsoOnTheWeekend) {
    dayUntil("Saturday");
    // Both values are set next to their limits: 97 + 5 stops at 99, and a happiness of 2 - 2 is
    // held at 1 instead of reaching 0.
    p().Intelligence = 97;
    p().happiness = 2;
    const int hours = p().hoursLeft;
    h.play("press collegeButton\npress studyHarder");
    EXPECT_EQ(popup(),
              "pop-up: shown\nheader (hidden): \nbody: I decided to study hard today\n"
              "additional: Intelligence : +5 \n");
    EXPECT_EQ(p().Intelligence, 99);
    EXPECT_EQ(p().happiness, 1);
    // Unlike skipping, studying leaves the hours of the day as they are.
    EXPECT_EQ(p().hoursLeft, hours);
    EXPECT_EQ(p().actionLog.back(), "I decided to study hard today\n");
    close();

    // The second press on the same day must leave the whole record as it was.
    const player once = p();
    h.play("press studyHarder");
    EXPECT_EQ(body(), "You have already studied for today.");
    EXPECT_FALSE(headerShown());
    EXPECT_EQ(p(), once);
    h.play("press closePopUp\npress collegeLifePanel Back");
    h.nextDay();
    h.play("press collegeButton\npress studyHarder");
    EXPECT_EQ(body(), "I decided to study hard today");
}

TEST_F(College, NothingCanBeSkippedWhileTheDayBegins) {
    // With the college panel open, the day button is covered.
    h.play("press collegeButton");
    EXPECT_EQ(h.run("press daybutton"), 1);
    h.play("press collegeLifePanel Back");
    // Between the press and the new day's hours, the way to the panel is blocked: a skip
    // there would be wiped by the new day's flags and hours.
    h.play("press daybutton\nwait 0.3");
    // Pressing the way to the panel and then the button inside it both fail, so a skip cannot slip
    // in by either path.
    EXPECT_EQ(h.run("press College"), 1);
    EXPECT_EQ(h.run("press skipClass"), 1);
    EXPECT_EQ(college().skippedForToday, 0);
    // Together with the 0.3 seconds above this makes 0.7, after which the new day has its hours
    // and the panel can be reached.
    h.play("wait 0.4\npress College\npress skipClass");
    EXPECT_EQ(body(), "I decided to skip class for today");
    // The five hours came back on top of the new day's own, which shows that the skip was applied
    // after the day was set up.
    EXPECT_EQ(p().hoursLeft, 24 - sleptLast());
    EXPECT_EQ(college().skippedForToday, 1);
}

// ---- classmates ----------------------------------------------------------------------------

TEST(Classmates, TheListIsMadeOncePerLifeWithInputBlockedWhileItFills) {
    // The list has one classmate more than the number drawn: 20 gives 21 and 99 gives 100.
    for (auto [drawn, made] : {std::pair{20, 21}, std::pair{99, 100}}) {
        SCOPED_TRACE(made);
        HarnessOptions o;
        o.random = std::make_unique<platform::ScriptedRandom>(3);
        // Taken before the options are moved into the harness; the source stays at the same
        // address and is owned by the harness from then on.
        auto* scripted = static_cast<platform::ScriptedRandom*>(o.random.get());
        Harness h(std::move(o));
        h.newGame();
        // Queued only after the new game, which makes draws of its own and would otherwise use the
        // number up. It is then the first integer drawn when the classmates are opened.
        scripted->pushInt(drawn);
        // A tenth of a second is enough for some entries but not for the list, so the checks that
        // follow see it half filled.
        h.play("press collegeButton\npress getClassmates\nwait 0.1");
        EXPECT_EQ(h.show("classMatesPanel"), "shown");
        EXPECT_EQ(h.show("collegeLifePanel"), "hidden");
        EXPECT_EQ(h.show("classMatesPanel nonClickableBackground"), "shown");
        EXPECT_EQ(h.show("classMatesPanel Back").find("| shown"), std::string::npos);
        ASSERT_FALSE(h.record().classmatesList.empty());
        EXPECT_EQ(h.run("press classmateNameButton0"), 1);  // under the cover
        EXPECT_EQ(h.run("press classMatesPanel Back"), 1);

        h.play("wait 2");
        const auto& list = h.record().classmatesList;
        ASSERT_EQ(list.size(), static_cast<size_t>(made));
        EXPECT_EQ(h.show("classMatesPanel nonClickableBackground"), "hidden");
        // The grid is counted as well as the record, because a classmate could be stored without
        // getting a button, or get two.
        EXPECT_EQ(h.game->controller()->classmates->GridWithOurElements->count(), made);
        std::set<int> ids;
        for (const auto& c : list) {
            ids.insert(c.index);
            EXPECT_TRUE(c.classmateGender == "Male" || c.classmateGender == "Female");
            EXPECT_GE(c.classmateAge, 18);
            EXPECT_LE(c.classmateAge, 20);
            EXPECT_GE(c.classmateRelationship, 30);
            EXPECT_LE(c.classmateRelationship, 79);
            // The meter is a float but starts as a whole number; fractions come in later through
            // the changes that are added to it.
            EXPECT_EQ(c.classmateRelationship, static_cast<int>(c.classmateRelationship));
            EXPECT_EQ(c.datingPlayer + c.datedPlayerInPast + c.alsoBuddy, 0);
        }
        EXPECT_EQ(ids.size(), list.size());
        // The ids are all different, and the highest is one below the count: 20 for a list of 21.
        EXPECT_EQ(*ids.rbegin(), made - 1);

        // Each entry shows its classmate.
        const classmatesList& last = list.back();
        // The last classmate is looked up because an entry made at the very end is the one most
        // easily missed.
        auto* entry = h.game->engine.root()
                          ->Find("classmateNameButton" + std::to_string(last.index))
                          ->GetComponent<classmateNameButton>();
        EXPECT_EQ(entry->classmateNameLabel->text(), last.classmateName);
        EXPECT_EQ(entry->classmatesGender->text(), last.classmateGender);
        EXPECT_EQ(entry->classmatesAge->text(), "Age:" + std::to_string(last.classmateAge));
        EXPECT_EQ(entry->relationshipMeter->currentPercent, last.classmateRelationship);
        h.play("press classmateNameButton" + std::to_string(last.index));
        EXPECT_EQ(h.show("classmatesPanelDetailed"), "shown");
        EXPECT_EQ(h.show("classmateNameDetailedButtonText"), last.classmateName);
        // The controller remembers which classmate is open by id, and the actions in the detail
        // panel work on that one.
        EXPECT_EQ(h.game->controller()->classmateIndex, last.index);

        // Back leads to the college panel; opening the list again makes nobody new.
        h.play("press classmatesPanelDetailed Back\npress classMatesPanel Back");
        EXPECT_EQ(h.show("collegeLifePanel"), "shown");
        // The wait is as long as for the first opening, so a second filling would have had time to
        // show in both counts.
        h.play("press getClassmates\nwait 2");
        EXPECT_EQ(h.record().classmatesList.size(), static_cast<size_t>(made));
        EXPECT_EQ(h.game->controller()->classmates->GridWithOurElements->count(), made);
    }
}

TEST_F(College, AskingAClassmateOut) {
    openClassmates();
    struct Case {
        const char* what;
        float meter;
        const char* mine;
        const char* theirs;
        int datedBefore;
        const char* body;  // with {} for the classmate's name; empty: a yes
        const char* header;
        bool logged;
    };
    // Each row has a single obstacle, and the values around it would otherwise allow a yes. 39.9
    // lies just under the limit of 40, and the one dated before has a meter of 95 to show that it
    // does not help.
    const Case cases[] = {
        {"39.9 is a no", 39.9f, "Female", "Male", 0,
         "\n <b>{} (Classmate):</b>\n I asked my classmate out, they rejected me.", "Classmate",
         true},
        {"she is straight", 60, "Female", "Female", 0,
         "My classmate says that she is straight and does not have feelings for me.", "Date",
         false},
        {"he is straight", 60, "Male", "Male", 0,
         "My classmate says that he is straight and does not have feelings for me.", "Date", false},
        {"dated before", 95, "Female", "Male", 1,
         "You have already dated your classmate {} in the past.", nullptr, false},
    };
    size_t i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p().gender = c.mine;
        // Every case gets a classmate of its own, so no flag or meter from an earlier answer can
        // affect it.
        classmatesList& mate = p().classmatesList.at(i++);
        mate.classmateRelationship = c.meter;
        mate.classmateGender = c.theirs;
        mate.datedPlayerInPast = c.datedBefore;
        h.play("press classmateNameButton" + std::to_string(mate.index));
        const size_t logged = p().actionLog.size();
        h.play("press onClassmateDateButtonClick");
        // The braces mark where the name goes, since it is drawn at random. Only the first pair is
        // replaced, and a text without braces is compared as it stands.
        std::string expected = c.body;
        if (auto at = expected.find("{}"); at != std::string::npos)
            expected.replace(at, 2, mate.classmateName);
        EXPECT_EQ(body(), expected);
        EXPECT_EQ(headerShown(), c.header != nullptr);
        // A case without a header expects it hidden, and then there is no header text to compare.
        if (c.header) {
            EXPECT_NE(popup().find("header: " + std::string(c.header)), std::string::npos);
        }
        // Of these refusals only the rejection for a low meter is written to the log.
        EXPECT_EQ(p().actionLog.size(), logged + (c.logged ? 1 : 0));
        EXPECT_EQ(p().taken, 0);
        EXPECT_EQ(mate.datingPlayer, 0);
        h.play("press closePopUp\npress classmatesPanelDetailed Back");
    }

    // Exactly 40, the other gender, never dated: a yes, and a whole partner.
    p().gender = "Female";
    // The four cases used the positions 0 to 3, so i now points at a classmate who has not been
    // asked.
    classmatesList& mate = p().classmatesList.at(i);
    mate.classmateRelationship = 40;
    mate.classmateGender = "Male";
    h.play("press classmateNameButton" + std::to_string(mate.index));
    h.play("press onClassmateDateButtonClick");
    // The sentence ends in a space, which the pop-up shows as it is, and the log adds a line
    // break.
    const std::string yes =
        "\n <b>" + mate.classmateName + " (Classmate):</b>\n I started dating my classmate. ";
    EXPECT_EQ(body(), yes);
    EXPECT_NE(popup().find("header: Classmate"), std::string::npos);
    EXPECT_EQ(p().actionLog.back(), yes + "\n");
    EXPECT_EQ(p().taken, 1);
    EXPECT_EQ(p().datingClassmate, 1);
    // The classmate and the character both record the relationship: the flag here marks who it is,
    // and the fields below hold a copy of the partner's details.
    EXPECT_EQ(mate.datingPlayer, 1);
    EXPECT_EQ(p().relationshipName, mate.classmateName);
    EXPECT_EQ(p().relationshipGender, "Male");
    EXPECT_EQ(p().relationShipAge, mate.classmateAge);
    // The relationship starts from the classmate's own meter instead of a new value.
    EXPECT_EQ(p().relationshipMeter, 40);
    EXPECT_GT(p().relationshipHealth, 0);  // drawn while still single
    EXPECT_GT(p().relationshipLooks, 0);
    EXPECT_GT(p().relationshipIntelligence, 0);
    EXPECT_EQ(ctl().relationshipMeter->currentPercent, 40);  // the main screen's bar
    EXPECT_EQ(ctl().relationshipName, mate.classmateName);
    EXPECT_EQ(h.show("RelationshipsPanel"), "hidden");
    h.play(
        "press closePopUp\npress classmatesPanelDetailed Back\npress classMatesPanel Back\n"
        "press collegeLifePanel Back\npress Love");
    // A classmate's partner button carries the bare name; the partner's panel names the role.
    EXPECT_EQ(h.show("relationshipButtonActivate"), mate.classmateName + " | shown | interactable");
    EXPECT_NE(h.show("singleButtonActivate").find("| hidden"), std::string::npos);
    h.play("press relationshipButtonActivate");
    EXPECT_EQ(h.show("relationshipCurrentButtonText"), mate.classmateName + " (Boyfriend)");
    h.play("press currentRelationshipPanel Back\npress RelationshipsPanel Back");

    // Taken: nobody else can be asked.
    h.play("press collegeButton\npress getClassmates");
    // The next classmate would say yes on meter and gender alone, so the only thing in the way is
    // the relationship that already exists.
    classmatesList& other = p().classmatesList.at(i + 1);
    other.classmateRelationship = 90;
    other.classmateGender = "Male";
    h.play("press classmateNameButton" + std::to_string(other.index));
    h.play("press onClassmateDateButtonClick");
    EXPECT_EQ(body(), "You are dating " + mate.classmateName + ".\nYou cannot double date.");
    // The refusal must leave no trace on the second classmate, or the character would have two
    // partners in the record.
    EXPECT_EQ(other.datingPlayer, 0);
}

TEST_F(College, HangingOutWithAClassmate) {
    openClassmates();
    struct Case {
        float before;
        bool refuses;
    };
    size_t i = 0;
    // 20 is the highest meter that is still refused and 20.5 lies just above it. 98 is close
    // enough to the cap for the gain to be cut off at 99.
    for (Case c : {Case{20, true}, Case{20.5f, false}, Case{98, false}}) {
        SCOPED_TRACE(c.before);
        // Set anew for each case, because every hang-out takes three hours.
        p().hoursLeft = 10;
        classmatesList& mate = openClassmate(i++);
        mate.classmateRelationship = c.before;
        h.play("press OnClassMateHangOutButtonClick");
        // Read after the press: the component keeps the change of the row it has just drawn, and
        // the expected meter is worked out from it.
        const float change = mates().classmateRelationship;
        EXPECT_GT(change, 0);  // every hang-out row for classmates brings people closer
        if (c.refuses) {
            // The change is drawn even when the answer is no, but it is not applied; the meter
            // drops to 15 instead.
            EXPECT_EQ(mate.classmateRelationship, 15);
            EXPECT_EQ(body(), "Your classmate " + mate.classmateName +
                                  " does not want to hang out with you.");
        } else {
            EXPECT_FLOAT_EQ(mate.classmateRelationship, std::min(99.0f, c.before + change));
            EXPECT_EQ(body(), mates().HangOutName + mates().HangOutcomeName);
        }
        EXPECT_FALSE(headerShown());
        EXPECT_EQ(p().actionLog.back(), body() + "\n");
        // 10 - 3 = 7 both for a refusal and for a meeting, so asking costs the time either way.
        EXPECT_EQ(p().hoursLeft, 7);
        h.play("press closePopUp\npress classmatesPanelDetailed Back");
    }
    // No time left: the hours are forfeited and nothing else happens.
    p().hoursLeft = 0;
    // Position 3 is the first one that the cases above have not used.
    classmatesList& mate = openClassmate(3);
    const float meter = mate.classmateRelationship;
    const size_t logged = p().actionLog.size();
    h.play("press OnClassMateHangOutButtonClick");
    EXPECT_EQ(body(), "You do not have enough time. \n Start a new day to continue");
    EXPECT_EQ(mate.classmateRelationship, meter);
    EXPECT_EQ(p().actionLog.size(), logged);
}

TEST_F(College, ArguingWithAClassmate) {
    openClassmates();
    const auto& rows = mates().classmatesArgumentLists;
    for (const char* gender : {"Male", "Female"}) {
        // Two different classmates are used, so the second round does not start at the floor that
        // the first one ends on.
        classmatesList& mate = openClassmate(gender == std::string("Male") ? 0 : 1);
        // The gender is set by hand because it was drawn at random; the argument looks it up in
        // the record when the button is pressed.
        mate.classmateGender = gender;
        // Rows are drawn at random, so many rounds make it likely that a row for the wrong gender
        // would show up, and they bring the meter down to its floor.
        for (int i = 0; i < 25; ++i) {
            SCOPED_TRACE(std::string(gender) + " " + std::to_string(i));
            const float before = mate.classmateRelationship;
            const float happiness = p().happiness;
            h.play("press OnClassMateArgumentButtonClick");
            // Only a row that suits the classmate's gender is applied.
            const auto& row = mates().chosenArgument();
            EXPECT_EQ(gender == std::string("Male") ? row.male : row.female, 1);
            const float change = mates().classmateRelationship;
            EXPECT_EQ(change, row.relationship);
            // With 18 on the meter, a row of -5 would give 13, so the meter stops at 15. The
            // pop-up still names the full change of the row.
            EXPECT_FLOAT_EQ(mate.classmateRelationship, std::max(15.0f, before + change));
            // The sentence about a male classmate starts without the line break and space that the
            // female one has.
            const std::string prefix = gender == std::string("Male") ? "<b>" : "\n <b>";
            EXPECT_EQ(body(), prefix + mate.classmateName + " (Classmate): </b> \n " + row.name);
            EXPECT_NE(popup().find("additional: \n\nHappiness: -5\nRelationship: " +
                                   platform::fmt::General(change) + "\n"),
                      std::string::npos);
            // The open bar is compared with the record, not with the change, so a bar left at its
            // old figure fails.
            EXPECT_EQ(ctl().progressBarToBeUpdated->currentPercent, mate.classmateRelationship);
            EXPECT_FLOAT_EQ(p().happiness, std::max(1.0f, happiness - 5));
            h.play("press closePopUp");
        }
        EXPECT_EQ(mate.classmateRelationship, 15);  // 25 arguments later, as low as it goes
        h.play("press classmatesPanelDetailed Back");
    }
    EXPECT_FALSE(rows.empty());

    // A classmate whose gender no row suits (an edited save): a short message, no change.
    classmatesList& odd = openClassmate(2);
    odd.classmateGender = "";
    // The copy is taken after the gender was emptied, so that edit is part of the expected state.
    const player before = p();
    h.play("press OnClassMateArgumentButtonClick");
    EXPECT_EQ(body(), "There is nothing to argue about with " + odd.classmateName + " today.");
    EXPECT_EQ(p(), before);
    // The same copy serves for the hang-out: neither action may touch the hours, the happiness or
    // the log when no row fits.
    h.play("press closePopUp\npress OnClassMateHangOutButtonClick");
    EXPECT_EQ(body(), odd.classmateName + " has no time to hang out today.");
    EXPECT_EQ(p(), before);
}

// After every action the list entries and the open bar show the record's figure, not the one
// the entry was made with.
TEST_F(College, EveryEntryAndTheOpenBarShowTheRecordAfterEachAction) {
    openClassmates();
    // Finds the entry again on each call and reads what its bar shows, so the value comes from the
    // screen and not from the record.
    auto entryMeter = [&](const classmatesList& c) {
        return h.game->engine.root()
            ->Find("classmateNameButton" + std::to_string(c.index))
            ->GetComponent<classmateNameButton>()
            ->relationshipMeter->currentPercent;
    };
    // Returns the first position from the given one on that holds a male classmate with a meter of
    // 40 or more, which the dating case needs for a yes. The size of the list means that there is
    // none.
    auto askable = [&](size_t from) {
        for (size_t i = from; i < p().classmatesList.size(); ++i)
            if (p().classmatesList[i].classmateGender == "Male" &&
                p().classmatesList[i].classmateRelationship >= 40)
                return i;
        return p().classmatesList.size();
    };
    struct Case {
        const char* action;
        const char* presses;  // on the open classmate's panel
    };
    const Case actions[] = {
        {"argument", "press OnClassMateArgumentButtonClick\npress closePopUp"},
        {"hang-out", "press OnClassMateHangOutButtonClick\npress closePopUp"},
        // Dating the classmate, then breaking up: they keep the partner's health.
        {"break-up",
         "press onClassmateDateButtonClick\npress closePopUp\npress classmatesPanelDetailed "
         "Back\npress classMatesPanel Back\npress collegeLifePanel Back\npress "
         "relationshipButton\npress relationshipButtonActivate\npress BreakUp\npress "
         "confirmBreakUp\npress "
         "closePopUp\npress RelationshipsPanel Back\npress collegeButton\npress getClassmates"},
    };
    size_t at = 0;
    for (const Case& c : actions) {
        SCOPED_TRACE(c.action);
        // Searching on from the last position gives each action another classmate, one whose meter
        // no earlier action has moved.
        at = askable(at);
        ASSERT_LT(at, p().classmatesList.size());
        // Ten hours are enough for the hang-out, which would otherwise end in the message about
        // missing time.
        p().hoursLeft = 10;
        const float before = openClassmate(at).classmateRelationship;
        h.play(c.presses);
        const float now = p().classmatesList.at(at).classmateRelationship;
        // Without a change of the record, an entry that was not refreshed would look right, so the
        // case must move the meter to prove something.
        EXPECT_NE(now, before);
        EXPECT_EQ(entryMeter(p().classmatesList.at(at)), now);
        EXPECT_EQ(h.show("classmateDetailMeter"), platform::fmt::General(now));
        // After the break-up the presses end on the list with no detail panel open, so this press
        // may fail and its result is not checked.
        h.run("press classmatesPanelDetailed Back");
        ++at;
    }
}

// ---- teachers ------------------------------------------------------------------------------

TEST(Teachers, TheListIsMadeOncePerLifeWithInputBlockedWhileItFills) {
    // As with the classmates, the list gets one more than the number drawn: 5 gives 6 and 14 gives
    // 15.
    for (auto [drawn, made] : {std::pair{5, 6}, std::pair{14, 15}}) {
        SCOPED_TRACE(made);
        HarnessOptions o;
        o.random = std::make_unique<platform::ScriptedRandom>(4);
        auto* scripted = static_cast<platform::ScriptedRandom*>(o.random.get());
        Harness h(std::move(o));
        h.newGame();
        // Queued after the new game for the same reason as for the classmates: it has to be the
        // draw that sets the number of teachers.
        scripted->pushInt(drawn);
        // The wait is shorter than for the classmates because a list of six fills sooner, and the
        // cover must still be there.
        h.play("press collegeButton\npress getTeacher\nwait 0.02");
        EXPECT_EQ(h.show("teachersPanel"), "shown");
        EXPECT_EQ(h.show("teachersPanel nonClickableBackground"), "shown");
        ASSERT_FALSE(h.record().teachersList.empty());
        EXPECT_EQ(h.run("press teachernameButton0"), 1);
        h.play("wait 1");
        const auto& list = h.record().teachersList;
        ASSERT_EQ(list.size(), static_cast<size_t>(made));
        EXPECT_EQ(h.show("teachersPanel nonClickableBackground"), "hidden");
        for (const auto& t : list) {
            EXPECT_GE(t.teacherAge, 28);
            EXPECT_LE(t.teacherAge, 59);
            EXPECT_GE(t.teacherRelationship, 30);
            EXPECT_LE(t.teacherRelationship, 79);
        }
        const teachersList& t = list.back();
        // Entries are named after the teacher's index, so the last teacher's labels are checked on
        // that teacher's own button.
        auto* entry = h.game->engine.root()
                          ->Find("teachernameButton" + std::to_string(t.index))
                          ->GetComponent<teachernameButton>();
        EXPECT_EQ(entry->teacherNameLabel->text(), t.teachereName);
        EXPECT_EQ(entry->teacherGenderLabel->text(), t.teacherGender);
        EXPECT_EQ(entry->teacherAgeLabel->text(), "Age:" + std::to_string(t.teacherAge));
        h.play("press teachersPanel Back\npress getTeacher\nwait 1");
        EXPECT_EQ(h.record().teachersList.size(), static_cast<size_t>(made));
        // The record and the grid are both checked, since the entries could be doubled on screen
        // while the list stays the same.
        EXPECT_EQ(h.game->controller()->teachers->GridWithOurElements->count(), made);
    }
}

TEST_F(College, ArguingWithATeacher) {
    openTeachers();
    teachersList& t = p().teachersList.at(0);
    h.play("press teachernameButton" + std::to_string(t.index));
    EXPECT_EQ(h.show("teachersPanelDetailed"), "shown");
    EXPECT_EQ(h.show("teacherNameDetailedButtonText"), t.teachereName);

    // 16 is just above the limit of 15 at which a teacher stops reacting, so this argument still
    // has its full effect.
    t.teacherRelationship = 16;
    const player calm = p();
    h.play("press OnTeacherArgumentButtonClick");
    const auto& row = profs().chosenArgument();
    // No floor applies here, unlike with a classmate: a row of -5 would leave 11. The next
    // argument is the one that brings the meter back to 15.
    EXPECT_FLOAT_EQ(t.teacherRelationship, 16 + row.relationship);
    const std::string sentence = "\n <b>" + t.teachereName + " (Professor): </b> \n " + row.name +
                                 " \n " + t.teachereName + " " + row.outcome + "\n";
    EXPECT_EQ(popup(),
              "pop-up: shown\nheader: Oops\nbody: " + sentence + "\nadditional (hidden): \n");
    EXPECT_EQ(p().actionLog.back(), sentence + "\n");
    // No statistic or hour changes.
    EXPECT_EQ(p().happiness, calm.happiness);
    EXPECT_EQ(p().Intelligence, calm.Intelligence);
    EXPECT_EQ(p().hoursLeft, calm.hoursLeft);
    h.play("press closePopUp");

    // At 15 or less the teacher no longer reacts: the meter rests at 15, and nothing is
    // shown or logged, nor is anything else of the life touched.
    for (float meter : {15.0f, 6.0f}) {
        t.teacherRelationship = meter;
        // The expected record is the present one with a single field changed, so the comparison
        // covers the log, the hours and the statistics at once. The meter of 6 is raised to 15,
        // the one of 15 stays.
        player expected = p();
        expected.teachersList.at(0).teacherRelationship = 15;
        h.play("press OnTeacherArgumentButtonClick");
        EXPECT_EQ(t.teacherRelationship, 15) << meter;
        EXPECT_EQ(h.show("infoPopUp"), "hidden") << meter;
        EXPECT_EQ(p(), expected) << meter;
    }

    // The candidates are built afresh each time the list is opened: with no row left for
    // teachers, an argument says so and changes nothing.
    for (auto& row : h.game->content->arguments.m_Items) row.teacher = 0;
    // A meter of 50 keeps the limit of 15 out of the way, so the message can only come from the
    // lack of rows.
    t.teacherRelationship = 50;
    // Going back and opening the list again is needed for the emptied rows to count; the
    // candidates from the first opening would still be in use otherwise.
    h.play("press teachersPanelDetailed Back\npress teachersPanel Back\npress getTeacher");
    h.play("press teachernameButton" + std::to_string(t.index));
    const player before = p();
    h.play("press OnTeacherArgumentButtonClick");
    EXPECT_EQ(body(), "There is nothing to argue about with your professor today.");
    EXPECT_EQ(p(), before);
}

// ---- a continued life ----------------------------------------------------------------------

TEST(CollegeContinued, TheCourseCollegeClassmatesAndTeachersAreShownAgainOnce) {
    // Declared before both games so that it is destroyed after them: the second game reads what
    // the first one saved there.
    TempDir dir;
    player saved;
    {
        // The inner block ends the first game before the second opens the same directory, and
        // saved carries what is needed across.
        Harness first = onDisk(dir, 5);
        first.newGame();
        first.play("press collegeButton\npress getClassmates\nwait 2\npress classMatesPanel Back");
        first.play(
            "press getTeacher\nwait 1\npress teachersPanel Back\npress collegeLifePanel Back");
        // A fraction that no new entry starts with, so finding it again shows that the meter was
        // stored and not drawn anew or rounded.
        first.record().classmatesList.at(2).classmateRelationship = 66.5f;
        // A day is played before quitting so that the save comes from a life that has moved on
        // past its first day.
        first.nextDay();
        first.play("press quitButton\npress onQuitYesButtonClicked\nwait 0.5");
        saved = first.record();
    }
    Harness again = onDisk(dir, 9);
    again.play("wait 0.6\npress continueGameButton\nwait 0.6\nwait 0.7");
    player& p = again.record();
    // Compared before any panel is opened, so the lists come from the save and have not been
    // filled by a visit.
    ASSERT_EQ(p.classmatesList, saved.classmatesList);
    ASSERT_EQ(p.teachersList, saved.teachersList);
    EXPECT_EQ(again.show("courseNameText"),
              "<b>Uni: </b>" + saved.courseName + " at " + saved.collegeName);
    EXPECT_EQ(again.show("collegeNameTextProfile"), saved.collegeName);

    again.nextDay();  // a further day adds nothing to the lists
    again.play("press collegeButton");
    EXPECT_EQ(again.show("collegeNameText"), saved.collegeName);
    EXPECT_EQ(again.show("courseText"), saved.courseName);
    again.play("press getClassmates\nwait 2");
    auto* grid = again.game->controller()->classmates->GridWithOurElements;
    EXPECT_EQ(grid->count(), static_cast<int>(saved.classmatesList.size()));
    // The total alone could hide one classmate shown twice and another missing, so each one's
    // living buttons are counted by name.
    for (const auto& c : saved.classmatesList) {
        int found = 0;
        for (const auto& e : grid->grid->children())
            found += !e->destroyed() && e->name == "classmateNameButton" + std::to_string(c.index);
        EXPECT_EQ(found, 1) << c.classmateName;
    }
    const classmatesList& third = saved.classmatesList.at(2);
    platform::GameObject* entry =
        again.game->engine.root()->Find("classmateNameButton" + std::to_string(third.index));
    // The entry must exist before its bar is read, hence the assertion that ends the test here
    // instead of a null pointer being used.
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetComponent<classmateNameButton>()->relationshipMeter->currentPercent, 66.5f);
    again.play("press classmateNameButton" + std::to_string(third.index));
    EXPECT_EQ(again.show("classmateNameDetailedButtonText"), third.classmateName);
    again.play(
        "press classmatesPanelDetailed Back\npress classMatesPanel Back\npress getTeacher\n"
        "wait 1");
    EXPECT_EQ(again.game->controller()->teachers->GridWithOurElements->count(),
              static_cast<int>(saved.teachersList.size()));
    EXPECT_EQ(p.teachersList.size(), saved.teachersList.size());
}

// Closing the game while the class list fills: the save holds part of the list, not marked
// as made, and the next opening completes it to the number drawn, keeping who was there.
TEST(CollegeContinued, AClassListCutShortIsCompletedOnTheNextOpening) {
    TempDir dir;
    std::vector<classmatesList> part;
    int count = 0;
    {
        Harness first = onDisk(dir, 5);
        first.newGame();
        first.play("press collegeButton\npress getClassmates\nwait 0.1");
        // Copies of the partial list and of the number drawn, since the record itself goes away
        // with the first game.
        part = first.record().classmatesList;
        count = first.record().classmateCount;
        ASSERT_FALSE(part.empty());
        // This makes sure that the list was really cut short; with a full one the rest of the test
        // would show nothing.
        ASSERT_LT(static_cast<int>(part.size()), count);
        EXPECT_EQ(first.record().alreadyGenerated, 0);
        // Saves directly, without the way through the quit button, which is under the cover while
        // the list fills.
        first.game->saveOnExit();
    }
    Harness again = onDisk(dir, 9);
    again.play("wait 0.6\npress continueGameButton\nwait 0.6\nwait 0.7");
    player& p = again.record();
    ASSERT_EQ(p.classmatesList, part);
    // The flag is still down after loading, and this is what lets the next opening go on with the
    // list.
    EXPECT_EQ(p.alreadyGenerated, 0);
    again.play("press collegeButton\npress getClassmates\nwait 2");
    ASSERT_EQ(static_cast<int>(p.classmatesList.size()), count);
    EXPECT_EQ(p.alreadyGenerated, 1);
    // The first entries must be the saved classmates in their old order, so the new ones were
    // added behind them.
    EXPECT_TRUE(std::equal(part.begin(), part.end(), p.classmatesList.begin()));
    std::set<int> ids;
    for (const auto& c : p.classmatesList) ids.insert(c.index);
    // New ids have to go on after those in the save. Starting again from 0 would repeat some, and
    // two buttons would share a name.
    EXPECT_EQ(static_cast<int>(ids.size()), count);  // no id given twice
    EXPECT_EQ(again.game->controller()->classmates->GridWithOurElements->count(), count);
}

TEST(CollegeContinued, ALifeSavedBeforeEnrolmentIsEnrolledWhenContinued) {
    TempDir dir;
    {
        Harness first = onDisk(dir, 5);
        first.newGame();
        // The new game has already enrolled the character, so the names are emptied to make a save
        // that looks like one from before enrolment.
        first.record().courseName.clear();
        first.record().collegeName.clear();
        first.play("press quitButton\npress onQuitYesButtonClicked\nwait 0.5");
    }
    Harness again = onDisk(dir, 9);
    again.play("wait 0.6\npress continueGameButton\nwait 0.6\nwait 0.7");
    player& p = again.record();
    // An assertion, because the sentence searched for in the log below is put together from these
    // names.
    ASSERT_FALSE(p.courseName.empty());
    EXPECT_FALSE(p.collegeName.empty());
    EXPECT_EQ(std::count(p.actionLog.begin(), p.actionLog.end(),
                         "I was enrolled in " + p.courseName + " at \n" + p.collegeName + ".\n"),
              1);
    EXPECT_EQ(again.show("collegeNameTextProfile"), p.collegeName);
}

}  // namespace
