// The milestones' rules over crafted records, and the title a life's story gets.
#include <gtest/gtest.h>

#include <set>

#include "goal/lifeStory.h"
#include "goal/milestones.h"

namespace {

// Each test starts from ordinary(), has its case change the few fields a rule looks at, and only
// then takes view(). The rules and the story thus read the finished records and need no running
// game.
struct life {
    ::player player;
    // The member shares its name with the namespace. In view(), goal::lifeView still finds the
    // namespace, because a name before :: is looked up only among namespaces, types and templates.
    goal::record goal;
    ::storeGameInfo owned;
    goal::lifeView view() const { return {player, goal, owned}; }
};

// The baseline must stay dull: it may reach no milestone, and its story is The Quiet One. A figure
// raised here could make a case pass without its own change. Intelligence at 60 and socialLife at
// 40 stand apart from the three figures at 50, so the life has one clear highest and one clear
// lowest.
life ordinary() {
    life l;
    l.player.name = "Ana";
    l.player.secondName = "Okafor";
    l.player.dayCount = 40;
    l.player.health = l.player.happiness = l.player.appearance = 50;
    l.player.Intelligence = 60;
    l.player.socialLife = 40;
    l.goal.calendarStart = 1;
    return l;
}

// Goes through newlyReached, so the answer leaves out whatever the life's record already holds.
// The loop in the milestone test leans on that to check the same life twice.
std::set<std::string> reachedIds(const life& l) {
    std::set<std::string> ids;
    for (const goal::milestone* m : goal::newlyReached(l.view())) ids.insert(m->id);
    return ids;
}

TEST(Milestones, AboutThirtyEachWithItsOwnId) {
    std::set<std::string> ids;
    // insert() gives false in .second when the id is already in the set, so a repeated id fails
    // here and is named in the message.
    for (const auto& m : goal::milestones()) EXPECT_TRUE(ids.insert(m.id).second) << m.id;
    // A floor and not an exact count, so new milestones can be added without touching this test.
    EXPECT_GE(ids.size(), 28u);
    EXPECT_EQ(goal::milestoneById("firstJob")->text, std::string("A first job"));
    EXPECT_EQ(goal::milestoneById("nothing"), nullptr);
}

TEST(Milestones, EachFromTheRecordItNames) {
    // With nothing reached by the baseline, an id that shows up below can only come from its
    // case's own change.
    EXPECT_TRUE(reachedIds(ordinary()).empty());
    struct Case {
        const char* id;
        // A plain function pointer: the lambdas convert to it only because they capture nothing,
        // so a case has to carry its numbers in its own body.
        void (*make)(life&);
    } cases[] = {
        {"firstJob", [](life& l) { l.player.employed = 1; }},
        {"job60",
         [](life& l) {
             l.player.employed = 1;
             l.player.dayOnJob = 60;
         }},
        {"licence", [](life& l) { l.player.hasDrivingLicense = 1; }},
        {"tenBuddies", [](life& l) { l.player.buddyList.resize(10); }},
        {"threeExes", [](life& l) { l.player.exList.resize(3); }},
        {"firstPartner", [](life& l) { l.goal.partners = {"Sam"}; }},
        {"relationship100", [](life& l) { l.goal.longestRelationship = 100; }},
        {"firstVehicle", [](life& l) { l.owned.ownedVehicleLists.resize(1); }},
        {"fiveThings",
         [](life& l) {
             // Two vehicles and three gadgets make five, so the count has to run across the lists
             // of owned things.
             l.owned.ownedVehicleLists.resize(2);
             l.owned.ownedGadgetLists.resize(3);
         }},
        {"allStats90",
         [](life& l) {
             // Three figures sit exactly on 90, which shows that the bound itself counts. The near
             // miss further down has one figure at 89.
             l.player.health = l.player.happiness = l.player.appearance = 90;
             l.player.Intelligence = l.player.socialLife = 95;
         }},
        {"brokeWeek", [](life& l) { l.goal.brokeDays = 7; }},
        {"birthday", [](life& l) { l.goal.birthdays = 1; }},
        {"tenClassmates",
         [](life& l) {
             for (int i = 0; i < 10; ++i)
                 l.goal.classmatesKnown.push_back("Mate " + std::to_string(i));
         }},
        {"monthNoSkip", [](life& l) { l.goal.skipFreeDays = 30; }},
        {"lotteryWin", [](life& l) { l.goal.lotteryWins = 1; }},
        {"deansList3",
         [](life& l) {
             for (int i = 0; i < 3; ++i) {
                 goal::termResult t;
                 t.points = 3.7;
                 t.record.weekDays = 75;
                 l.goal.terms.push_back(t);
             }
         }},
        {"everyTeacher",
         [](life& l) {
             l.player.teachersList.resize(2);
             // The record names the two teachers in the opposite order, so the match must go by
             // name and not by position.
             l.player.teachersList[0].teachereName = "Dr Ito";
             l.player.teachersList[1].teachereName = "Dr Mey";
             l.goal.arguedTeachers = {"Dr Mey", "Dr Ito"};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        life l = ordinary();
        c.make(l);
        // Asks whether the id is among those reached, not whether it is the only one. A case may
        // rightly reach more: job60 also sets employed, which is what firstJob looks at.
        EXPECT_TRUE(reachedIds(l).count(c.id));
        // Reached once: a milestone the record holds is never reached again.
        l.goal.milestones.push_back({c.id, 12});
        EXPECT_FALSE(reachedIds(l).count(c.id));
    }
    // Near misses.
    life l = ordinary();
    // One life holds several near misses together, each just short of its bound: 59 days on the
    // job for 60, 6 broke days for 7, 9 classmates known for 10, socialLife 89 for 90, and one of
    // two teachers argued with.
    l.player.employed = 1;
    l.player.dayOnJob = 59;
    l.player.teachersList.resize(2);
    l.player.teachersList[0].teachereName = "Dr Ito";
    l.goal.arguedTeachers = {"Dr Ito"};
    l.goal.brokeDays = 6;
    l.player.classmatesList.resize(30);  // a class met is not a class known
    for (int i = 0; i < 9; ++i) l.goal.classmatesKnown.push_back("Mate " + std::to_string(i));
    l.player.health = l.player.happiness = l.player.appearance = l.player.Intelligence = 95;
    l.player.socialLife = 89;
    auto ids = reachedIds(l);
    EXPECT_FALSE(ids.count("job60"));
    EXPECT_FALSE(ids.count("everyTeacher"));
    EXPECT_FALSE(ids.count("brokeWeek"));
    EXPECT_FALSE(ids.count("allStats90"));
    EXPECT_FALSE(ids.count("tenClassmates"));
    EXPECT_FALSE(ids.count("birthday"));
    // Each says what it asks.
    for (const auto& m : goal::milestones()) EXPECT_GT(std::string(m.asks).size(), 5u) << m.id;
}

// A term of the crafted lives: its points, and its days' mean happiness and health.
goal::termResult termWith(double points, double happiness = 60, double health = 60) {
    // The record keeps sums, not means, so each mean is multiplied by the 105 days it covers: 60
    // becomes 6300, and 6300 / 105 gives 60 again. All 75 weekdays are attended, so no crafted
    // term has a skipped day.
    goal::termResult t;
    t.points = points;
    t.record.days = t.record.moodDays = 105;
    t.record.weekDays = t.record.attended = 75;
    t.record.happinessSum = happiness * 105;
    t.record.healthSum = health * 105;
    return t;
}

// Several lives below meet more than one rule, and those cases pin the order of the rules. Moving
// a rule up or down can change a title even when its own condition stays the same.
TEST(LifeStory, TheTitleIsTheFirstRuleTheLifeMeets) {
    struct Case {
        const char* title;
        void (*make)(life&);
    } cases[] = {
        {"The Quiet One", [](life&) {}},
        {"The Burnout",
         [](life& l) {
             // The second term's mean happiness is 4. The summa cum laude degree would make this
             // life The Scholar, as a later case shows, so the worn-out term has to be looked at
             // first.
             l.goal.terms = {termWith(4), termWith(3, 4)};  // a term worn out
             l.goal.graduations = {{goal::kBachelor, 840, 3.9, "summa cum laude"}};
         }},
        {"The All-Rounder",
         [](life& l) {
             // The terms average 3.85, and one buddy is enough. The next two cases take away the
             // buddy, then lower one term's happiness to 25, and both fall back to The Scholar.
             l.goal.terms = {termWith(4), termWith(3.7)};
             l.player.buddyList.resize(1);
         }},
        {"The Scholar",  // without a friend
         [](life& l) {
             l.goal.terms = {termWith(4), termWith(3.7)};
         }},
        {"The Scholar",  // a life that did not hold up
         [](life& l) {
             l.goal.terms = {termWith(4, 25), termWith(4)};
             l.player.buddyList.resize(1);
         }},
        {"The Scholar",
         [](life& l) {
             l.goal.graduations = {{goal::kBachelor, 840, 3.9, "summa cum laude"}};
             l.goal.lotteryWins = 1;  // the degree comes first
         }},
        {"The Scholar",
         [](life& l) {
             // The doctorate stands exactly on 3.5, which is enough. The Graduate's second case
             // has one at 3.4 and misses.
             l.goal.graduations = {{goal::kBachelor, 840, 3.2, "cum laude"},
                                   {goal::kDoctorate, 1890, 3.5, "magna cum laude"}};
         }},
        {"The Gambler",
         [](life& l) {
             l.goal.lotteryWins = 1;
             // Three exes already make a Heartbreaker, so four here show that the lottery win is
             // weighed before them.
             l.player.exList.resize(4);
         }},
        {"The Heartbreaker", [](life& l) { l.player.exList.resize(3); }},
        {"The Hustler", [](life& l) { l.goal.earned = 5000; }},
        {"The Collector", [](life& l) { l.owned.ownedGadgetLists.resize(5); }},
        {"The Socialite", [](life& l) { l.player.buddyList.resize(12); }},
        {"The Romantic", [](life& l) { l.goal.longestRelationship = 150; }},
        {"The Rebel", [](life& l) { l.goal.teacherArguments = 5; }},
        {"The Truant",
         [](life& l) {
             // Ten of 30 weekdays skipped is a third. The Bystander below skips 20 of 1350, about
             // 1.5 in a hundred, and is no Truant.
             l.goal.weekDaysTotal = 30;
             l.goal.skippedTotal = 10;
         }},
        {"The Bystander",  // attends, never studies: never The Scholar, whatever it collects
         [](life& l) {
             l.goal.weekDaysTotal = 1350;
             l.goal.skippedTotal = 20;
             l.goal.graduations = {{goal::kBachelor, 840, 1.7, ""},
                                   {goal::kMaster, 1260, 1.6, ""},
                                   {goal::kDoctorate, 1890, 1.8, ""}};
         }},
        {"The Graduate",
         [](life& l) {
             l.goal.graduations = {{goal::kBachelor, 840, 2.1, ""}};
         }},
        {"The Graduate",  // a doctorate below 3.5 that studied a little
         [](life& l) {
             l.goal.studiedTotal = 3;
             l.goal.weekDaysTotal = 1350;
             l.goal.graduations = {{goal::kDoctorate, 1890, 3.4, ""}};
         }},
        {"The Drifter", [](life& l) { l.goal.letGo = true; }},
        {"The Athlete", [](life& l) { l.player.health = 94; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        life l = ordinary();
        c.make(l);
        goal::lifeStory s = goal::storyOf(l.view(), "Graduation");
        EXPECT_EQ(s.title, c.title);
        EXPECT_FALSE(s.why.empty());
    }
}

TEST(LifeStory, SumsUpTheLife) {
    life l = ordinary();
    l.player.exList.resize(2);
    l.goal.partners = {"Sam", "Kim", "Lee"};
    l.goal.bestJob = "Barista";
    l.goal.bestPay = 12;
    l.goal.earned = 2400;
    l.goal.milestones = {{"firstJob", 3}, {"firstEx", 9}};
    goal::termResult t;
    t.points = 3.0;
    l.goal.terms = {t, t};
    // Both terms start as copies at 3.0, and raising the second to 4.0 gives the average of 3.5
    // expected below.
    l.goal.terms[1].points = 4.0;
    l.goal.graduations = {{goal::kBachelor, 840, 3.5, "magna cum laude"}};
    l.owned.ownedVehicleLists.resize(1);
    goal::lifeStory s = goal::storyOf(l.view(), "Graduation");
    EXPECT_EQ(s.days, 40);
    EXPECT_DOUBLE_EQ(s.gpa, 3.5);
    EXPECT_EQ(s.degrees, "bachelor's degree (magna cum laude)");
    // Partners come from the goal record and exes from the player's exList, so the two counts
    // differ here on purpose: three against two.
    EXPECT_EQ(s.partners, 3);
    EXPECT_EQ(s.exes, 2);
    EXPECT_EQ(s.owned, 1);
    EXPECT_EQ(s.milestones, 2);
    EXPECT_EQ(s.highest, "Intelligence 60");
    EXPECT_EQ(s.lowest, "Popularity 40");
    const std::string text = goal::storyText(s);
    for (const char* part : {"Days lived: 40", "Grade point average: 3.50 over 2 terms",
                             "Partners: 3, exes: 2", "Best job: Barista ($12 an hour)",
                             "Earned at work: $2,400", "Things owned: 1", "Milestones: 2"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    EXPECT_EQ(goal::toJson(s)["title"], s.title);
}

// The epilogue: a sentence for each figure, drawn among the rows whose range holds it.
TEST(LifeStory, TheEpilogueTellsEachFigureFromTheRowsThatHoldIt) {
    Content::LifeEnds table;
    const char* const figures[] = {"degree",        "gpa",        "money",
                                   "relationships", "popularity", "health"};
    for (const char* about : figures) {
        // Each figure gets one row below 1.5 and two above it. A low figure therefore has a single
        // row to draw, while a high one has a real choice. The figure's name in the text shows
        // which row spoke and in what order.
        table.epilogues.push_back({about, -1e9f, 1.5f, std::string(about) + " low."});
        table.epilogues.push_back({about, 1.5f, 1e9f, std::string(about) + " high."});
        table.epilogues.push_back({about, 1.5f, 1e9f, std::string(about) + " high, too."});
    }
    struct Case {
        const char* what;
        void (*make)(life&);
        // Counts from 0 among the rows that fit, not in the whole table: draw 1 for a high figure
        // is its second high row, the one ending in "too".
        int draw;  // which of the rows that fit
        const char* text;
    } cases[] = {
        {"nothing much", [](life& l) { l.player.socialLife = l.player.health = 1; }, 0,
         "Ten years later, degree low. gpa low. money low. relationships low. popularity low. "
         "health low."},
        {"a master's, 3.0, $20, two partners",
         [](life& l) {
             l.goal.graduations = {{goal::kBachelor, 840, 3, ""}, {goal::kMaster, 1260, 3, ""}};
             l.goal.terms = {termWith(3)};
             l.player.Bank = 20;
             l.goal.partners = {"Sam", "Kim"};
         },
         1,
         "Ten years later, degree high, too. gpa high, too. money high, too. relationships high, "
         "too. popularity high, too. health high, too."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        life l = ordinary();
        c.make(l);
        platform::ScriptedRandom random(0);
        // One draw is queued for each of the six figures.
        for (int i = 0; i < 6; ++i) random.pushInt(c.draw);
        EXPECT_EQ(goal::epilogueOf(l.view(), table, random), c.text);
    }
    // A life that is over keeps its ending and epilogue in its story.
    life over = ordinary();
    over.goal.lifeOver = true;
    over.goal.degree = goal::kStudiesOver;
    over.goal.ending = goal::kCareer;
    over.goal.epilogue = "Ten years later, all is well.";
    // The ending passed in differs from the record's on purpose: once the life is over, the story
    // must show the record's own ending, "A career".
    const goal::lifeStory s = goal::storyOf(over.view(), "A new life began");
    EXPECT_EQ(s.ending, "A career");
    EXPECT_EQ(goal::toJson(s)["epilogue"], over.goal.epilogue);
    EXPECT_NE(goal::storyText(s).find(over.goal.epilogue), std::string::npos);
}

// A story kept (the hall's, a file's) reads back as told; what a changed file holds that no
// life could (a figure past any number, a word where a number goes) is held or left out.
TEST(Story, AKeptStoryReadsBackAndAStrangeOneStaysInBounds) {
    goal::lifeStory s;
    s.name = "Mia Berg";
    s.ending = "Graduation";
    s.days = 840;
    s.gpa = 3.25;
    s.terms = 8;
    s.bank = 12000;
    s.earned = 5400;
    s.title = "The Graduate";
    s.why = "a degree";
    const goal::lifeStory back = goal::storyFromJson(goal::toJson(s));
    // Compares the two stories as they are told, by text and heading, so a field that shows in
    // neither would not be caught here.
    EXPECT_EQ(goal::storyText(back), goal::storyText(s));
    EXPECT_EQ(goal::storyHeading(back), goal::storyHeading(s));
    EXPECT_NE(goal::storyText(s).find("Bank: $12,000\n"), std::string::npos);

    struct Case {
        const char* json;
        int days, terms;
        const char* gradeLine;
    };
    // Figures past the range are held at two thousand million either way, which still fits a
    // 32-bit int. A word in place of a number reads as 0. A grade average without a count of terms
    // gives -1 terms, and its line then ends right after 3.50, which the newline in the expected
    // text pins. Zero terms means no grade yet, and JSON that is no object reads as an empty
    // story.
    const Case cases[] = {
        {R"({"days": 1e300, "terms": -1e300})", 2000000000, -2000000000,
         "Grade point average: 0.00"},
        {R"({"days": "many", "gpa": 3.5})", 0, -1, "Grade point average: 3.50\n"},
        {R"({"terms": 0})", 0, 0, "Grade point average: none yet"},
        {R"([1, 2])", 0, 0, "Grade point average: none yet"},
    };
    for (const Case& c : cases) {
        const goal::lifeStory r = goal::storyFromJson(nlohmann::json::parse(c.json));
        EXPECT_EQ(r.days, c.days) << c.json;
        EXPECT_EQ(r.terms, c.terms) << c.json;
        EXPECT_NE(goal::storyText(r).find(c.gradeLine), std::string::npos) << c.json << "\n"
                                                                           << goal::storyText(r);
    }
}

}  // namespace
