// The academic calendar, the grade of a term's record, grade points, honours and what the end
// of a degree's term decides.
#include "goal/grades.h"

#include <gtest/gtest.h>

namespace {

using goal::termRecord;

// Terms count from 0 and weeks from 1. Day 253 is 252 days after the start, which is two terms of
// 105 and 42 days more, so term 2 and week 7; the line shows it as the first term of year 2. A
// term ends on its last day, 105, and not on the 106th.
TEST(Calendar, TwoTermsOfFifteenWeeksAYearFromTheFirstDay) {
    goal::record r;
    r.calendarStart = 1;
    struct Case {
        int day;
        int term, week;
        const char* status;
        bool ends;
    } cases[] = {
        {1, 0, 1, "Year 1 \u00B7 Term 1 \u00B7 Week 1", false},
        {7, 0, 1, "Year 1 \u00B7 Term 1 \u00B7 Week 1", false},
        {8, 0, 2, "Year 1 \u00B7 Term 1 \u00B7 Week 2", false},
        {105, 0, 15, "Year 1 \u00B7 Term 1 \u00B7 Week 15", true},
        {106, 1, 1, "Year 1 \u00B7 Term 2 \u00B7 Week 1", false},
        {210, 1, 15, "Year 1 \u00B7 Term 2 \u00B7 Week 15", true},
        {211, 2, 1, "Year 2 \u00B7 Term 1 \u00B7 Week 1", false},
        {253, 2, 7, "Year 2 \u00B7 Term 1 \u00B7 Week 7", false},
        {365, 3, 8, "Year 2 \u00B7 Term 2 \u00B7 Week 8", false},
        {840, 7, 15, "Year 4 \u00B7 Term 2 \u00B7 Week 15", true},
        {841, 8, 1, "Year 5 \u00B7 Term 1 \u00B7 Week 1", false},  // an extra term
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(goal::placeOf(r.calendarStart, c.day).term, c.term);
        EXPECT_EQ(goal::placeOf(r.calendarStart, c.day).week, c.week);
        EXPECT_EQ(goal::statusLine(r, c.day), c.status);
        EXPECT_EQ(goal::endsTerm(r.calendarStart, c.day), c.ends);
    }
}

TEST(Calendar, TheNextDegreeCountsItsYearsFromItsOwnFirstTerm) {
    goal::record r;
    r.calendarStart = 1;
    r.degree = goal::kMaster;
    // The term's number keeps running through all degrees, and the degree's own start is taken off
    // it. Day 12 * 105 + 50 lies in term 12, three after term 9, which makes the second term of
    // the second year.
    r.degreeStartTerm = 9;  // after a bachelor's with one extra term
    // A later degree is named where the week stood.
    EXPECT_EQ(goal::statusLine(r, 9 * 105 + 1), "Master's \u00B7 Year 1 \u00B7 Term 1");
    EXPECT_EQ(goal::statusLine(r, 12 * 105 + 50), "Master's \u00B7 Year 2 \u00B7 Term 2");
    r.degree = goal::kDoctorate;
    EXPECT_EQ(goal::statusLine(r, 9 * 105 + 1), "Doctorate \u00B7 Year 1 \u00B7 Term 1");
    r.degree = goal::kStudiesOver;
    EXPECT_EQ(goal::statusLine(r, 2000), "Studies complete");
    // Once studies are over the line tells the ending instead of the calendar. The order of
    // precedence shows in the steps: an ending replaces "Studies complete", and being let go
    // replaces the ending although that is still set.
    r.ending = goal::kCareer;
    EXPECT_EQ(goal::statusLine(r, 2000), "A career");
    r.letGo = true;
    EXPECT_EQ(goal::statusLine(r, 2000), "Studies ended");
}

// A calendar may start in the middle of a life. Days before it have term -1, an empty line and no
// term end, and the first term ends 104 days after the start, on day 162. A start of 0 means there
// is no calendar, so even day 105 ends nothing.
TEST(Calendar, AContinuedOlderLifeStartsOnItsDayAndNothingBeforeCounts) {
    goal::record r;
    r.calendarStart = 58;
    EXPECT_EQ(goal::placeOf(r.calendarStart, 57).term, -1);
    EXPECT_EQ(goal::statusLine(r, 57), "");
    EXPECT_FALSE(goal::endsTerm(r.calendarStart, 57));
    EXPECT_EQ(goal::statusLine(r, 58), "Year 1 \u00B7 Term 1 \u00B7 Week 1");
    EXPECT_TRUE(goal::endsTerm(r.calendarStart, 58 + 104));
    EXPECT_FALSE(goal::endsTerm(0, 105));  // no calendar yet
}

// Each band includes its lower edge: 95 is an A+ and 94.99 an A. The two letters share 4.0 points,
// so the points alone do not tell them apart.
TEST(Grade, TheLetterAtTheEdgesOfItsBands) {
    struct Case {
        double score;
        const char* letter;
        double points;
    } cases[] = {{100, "A+", 4.0}, {95, "A+", 4.0},    {94.99, "A", 4.0},  {90, "A", 4.0},
                 {85, "A-", 3.7},  {84.99, "B+", 3.3}, {80, "B+", 3.3},    {75, "B", 3.0},
                 {70, "B-", 2.7},  {65, "C+", 2.3},    {60, "C", 2.0},     {55, "C-", 1.7},
                 {50, "D+", 1.3},  {45, "D", 1.0},     {44.99, "D-", 0.7}, {40, "D-", 0.7},
                 {39.99, "F", 0},  {0, "F", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(goal::letterFor(c.score), c.letter);
        EXPECT_DOUBLE_EQ(goal::pointsFor(c.letter), c.points);
    }
}

// A term of 105 days, 75 of them week days: `counted` days of study that count (all studied
// days unless said), intelligence from `from` to `to` (its mean halfway), happiness and health
// through the term.
struct termOf {
    // The cases below name only the fields they change, and such initialisers must follow the
    // order of declaration, so moving a field here breaks them.
    int attended = 75, studied = 0;
    double from = 50, to = 50;
    int arguments = 0;
    double happiness = 60, health = 60;
    int counted = -1;
    int lowDays = 0;  // days at 10 or less, of happiness and of health each
    termRecord make() const {
        termRecord t;
        t.days = 105;
        t.weekDays = 75;
        t.attended = attended;
        t.studied = studied;
        t.studyCounted = counted < 0 ? studied : counted;
        t.arguments = arguments;
        // The record keeps sums over days rather than means, so each mean is multiplied by the 105
        // days. From 60 to 72 the mean is 66 and the sum 6930.
        t.intelligenceSum = (from + to) / 2 * 105;
        t.intelligenceStart = from;
        t.intelligenceEnd = to;
        t.moodDays = 105;
        t.happinessSum = happiness * 105;
        t.healthSum = health * 105;
        t.lowHappinessDays = t.lowHealthDays = lowDays;
        return t;
    }
};

// The expected scores add up from parts: 45 for full attendance, 20 for a mean intelligence of 99,
// 15 for the gain and 20 for 36 days of study. Each argument takes 5, up to five of them. Ten
// points gained from 44.5 give 45 + 10 + 7.5 = 62.5. Attending 60 of 75 days gives 36 + 10 = 46.
TEST(Grade, FromTheTermsOwnRecord) {
    struct Case {
        const char* what;
        termOf term;
        double score;
        const char* letter;
    } cases[] = {
        {"all of it", {.studied = 45, .from = 99, .to = 99}, 100, "A+"},
        {"study counts up to 36 days", {.studied = 36, .from = 99, .to = 99}, 100, "A+"},
        {"half the study", {.studied = 18, .from = 99, .to = 99}, 90, "A"},
        {"a mind at the top that stays", {.from = 99, .to = 99}, 80, "B+"},
        {"attending alone passes", {.from = 0, .to = 0}, 45, "D"},
        {"an average mind attending", {.from = 49.5, .to = 49.5}, 55, "C-"},
        {"twenty points gained earn the whole part", {.from = 39.5, .to = 59.5}, 70, "B-"},
        {"ten points gained earn half", {.from = 44.5, .to = 54.5}, 62.5, "C"},
        {"falling earns nothing", {.from = 59.5, .to = 39.5}, 55, "C-"},
        {"near the top the room left is enough", {.from = 89.1, .to = 99}, 79, "B"},
        {"an argument", {.from = 0, .to = 0, .arguments = 1}, 40, "D-"},
        {"two", {.from = 0, .to = 0, .arguments = 2}, 35, "F"},
        {"arguments count up to 5", {.from = 0, .to = 0, .arguments = 9}, 20, "F"},
        {"never below 0", {.attended = 0, .from = 0, .to = 0, .arguments = 9}, 0, "F"},
        {"skipping a fifth", {.attended = 60, .from = 49.5, .to = 49.5}, 46, "D"},
        {"worn out: B at best",
         {.studied = 45, .from = 99, .to = 99, .happiness = 4, .lowDays = 80},
         79,
         "B"},
        {"ill: B at best",
         {.studied = 45, .from = 99, .to = 99, .health = 10, .lowDays = 30},
         79,
         "B"},
        {"just above worn out",
         {.studied = 45, .from = 99, .to = 99, .happiness = 10.5},
         100,
         "A+"},
        {"a worn-out C stays a C",
         {.from = 49.5, .to = 49.5, .happiness = 2, .health = 2, .lowDays = 105},
         55,
         "C-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        goal::termGrade g = goal::gradeOf(c.term.make());
        // The parts are fractions in floating point, so the score is compared with a tiny
        // tolerance instead of exactly.
        EXPECT_NEAR(g.score, c.score, 1e-9);
        EXPECT_EQ(g.letter, c.letter);
    }
    // No week day yet: nothing missed, nothing known of the mind or the mood.
    EXPECT_NEAR(goal::gradeOf(termRecord{}).score, 45, 1e-9);
    // The parts are reported apart from the score: 60 of 75 days is 0.8, and 12 points gained out
    // of the 20 that earn the whole part is 0.6.
    goal::termGrade parts = goal::gradeOf(
        termOf{.attended = 60, .studied = 12, .from = 60, .to = 72, .arguments = 3}.make());
    EXPECT_DOUBLE_EQ(parts.attendance, 0.8);
    EXPECT_EQ(parts.studied, 12);
    EXPECT_DOUBLE_EQ(parts.meanIntelligence, 66);
    EXPECT_DOUBLE_EQ(parts.gain, 0.6);
    EXPECT_EQ(parts.arguments, 3);
    EXPECT_EQ(parts.wornOut, "");
}

// The mean over the term decides, and the count of low days only fills in the text. With both
// means at 11 the term is not worn out in spite of 40 low days, while a mean of 8 is named with a
// single low day, written "1 day".
TEST(Grade, AWornOutTermSaysWhy) {
    struct Case {
        double happiness, health;
        int lowDays;
        const char* why;
    } cases[] = {
        {1, 60, 70, "Worn out: happiness 10 or less for 70 days"},
        {60, 8, 1, "Worn out: health 10 or less for 1 day"},
        {3, 5, 90, "Worn out: happiness 10 or less for 90 days, health for 90"},
        {11, 11, 40, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        termOf t{.studied = 45,
                 .from = 99,
                 .to = 99,
                 .happiness = c.happiness,
                 .health = c.health,
                 .lowDays = c.lowDays};
        EXPECT_EQ(goal::gradeOf(t.make()).wornOut, c.why);
    }
    // A term from a save that did not sum the mood is never worn out.
    termRecord older = termOf{.studied = 45, .from = 99, .to = 99}.make();
    // With no days counted, sums of zero must not be read as a mean of zero, which would hold this
    // A+ down to a B.
    older.moodDays = 0;
    older.happinessSum = older.healthSum = 0;
    EXPECT_EQ(goal::gradeOf(older).letter, "A+");
}

// Attending 20 days instead of 75 cuts that part from 45 to 12. The points must fall too, so the
// 33 lost have to reach a lower letter at every level tried: at 99 the score goes from about 82.8,
// a B+, to about 49.8, a D.
TEST(Grade, SkippingLowersTheGradeAtTheSameIntelligence) {
    for (double intelligence : {1.0, 40.0, 70.0, 99.0}) {
        SCOPED_TRACE(intelligence);
        const auto attended =
            goal::gradeOf(termOf{.studied = 5, .from = intelligence, .to = intelligence}.make());
        const auto skipped = goal::gradeOf(
            termOf{.attended = 20, .studied = 5, .from = intelligence, .to = intelligence}.make());
        EXPECT_LT(skipped.score, attended.score);
        EXPECT_LT(skipped.points, attended.points);
    }
}

// A year of the life has 364 days, so a birthday on day 10 returns on day 374. On the day itself
// the count runs to the next one. Day 1 of the life is never a birthday, hence 364 more days to
// day 365. Birthdays of 0 or 365 lie outside the year: no birthday, and a count of 0.
TEST(Birthday, OnceAYearOfTheLifeFromTheDayAfterItsFirst) {
    struct Case {
        int birthDay, day;
        bool birthday;
        int toNext;
    } cases[] = {
        {10, 10, true, 364}, {10, 9, false, 1},   {10, 11, false, 363},   {10, 374, true, 364},
        {1, 1, false, 364},  {1, 365, true, 364}, {364, 364, true, 364},  {364, 365, false, 363},
        {0, 5, false, 0},    {365, 5, false, 0},  {200, 729, false, 199},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.birthDay) + " on day " + std::to_string(c.day));
        EXPECT_EQ(goal::isBirthday(c.birthDay, c.day), c.birthday);
        EXPECT_EQ(goal::daysToBirthday(c.birthDay, c.day), c.toNext);
    }
}

goal::termResult result(int degree, double points) {
    goal::termResult r;
    r.degree = degree;
    r.term = 1;
    r.points = points;
    return r;
}

std::vector<goal::termResult> terms(int degree, std::initializer_list<double> points) {
    std::vector<goal::termResult> out;
    for (double p : points) {
        out.push_back(result(degree, p));
        // The size is read after the term was added, so the terms are numbered from 1 and replace
        // the fixed 1 that result gives.
        out.back().term = static_cast<int>(out.size());
    }
    return out;
}

TEST(Graduation, AfterTheDegreesLengthWithADOrBetterElseExtraTermsUntilTheLastFourAverageD) {
    using goal::termOutcome;
    // At the degree's full length the average of all its terms counts: 0.7 and seven times 1
    // average 0.96, so an extra term follows even though the last four average 1. From the ninth
    // term on only the last four count, so 0, 0, 0 and 4 are enough. After four extra terms an
    // average below 1 ends the studies.
    struct Case {
        const char* what;
        std::vector<goal::termResult> terms;
        int degree;
        termOutcome outcome;
    } cases[] = {
        {"seven terms", terms(0, {3, 3, 3, 3, 3, 3, 3}), 0, termOutcome::goOn},
        {"eight terms of C", terms(0, {2, 2, 2, 2, 2, 2, 2, 2}), 0, termOutcome::graduate},
        {"eight terms averaging exactly D", terms(0, {1, 1, 1, 1, 1, 1, 1, 1}), 0,
         termOutcome::graduate},
        {"eight terms below D", terms(0, {0.7, 1, 1, 1, 1, 1, 1, 1}), 0, termOutcome::extraTerm},
        {"an extra term lifts the last four to D", terms(0, {0, 0, 0, 0, 0, 0, 0, 0, 4}), 0,
         termOutcome::graduate},
        {"three extra terms, still below", terms(0, {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0.7}), 0,
         termOutcome::extraTerm},
        {"four extra terms, still below", terms(0, {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0.7}), 0,
         termOutcome::letGo},
        {"a master's is four terms", terms(1, {3, 3, 3, 3}), 1, termOutcome::graduate},
        {"a doctorate six", terms(2, {3, 3, 3, 3, 3}), 2, termOutcome::goOn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(goal::outcomeAfter(c.terms, c.degree), c.outcome);
    }
    // The bachelor's terms do not count towards the master's.
    auto both = terms(0, {0, 0, 0, 0, 0, 0, 0, 0, 4, 4, 4, 4});
    // Fifteen terms stand in the list but only three belong to the master's, which takes four, so
    // the studies go on. The average for one degree is 3.0, while the one over everything is (16 +
    // 9) / 15.
    for (double p : {3.0, 3.0, 3.0}) both.push_back(result(1, p));
    EXPECT_EQ(goal::outcomeAfter(both, 1), termOutcome::goOn);
    EXPECT_DOUBLE_EQ(goal::gradePointAverage(both, 1), 3.0);
    EXPECT_DOUBLE_EQ(goal::gradePointAverage(both), 25.0 / 15);
}

// The lower edge of each honour belongs to it: 3.8, 3.5 and 3.2 earn theirs, and 0.01 less falls
// to the next one down. Below 3.2 the text is empty.
TEST(Graduation, HonoursByAverage) {
    struct Case {
        double gpa;
        const char* honours;
    } cases[] = {{4.0, "summa cum laude"},
                 {3.8, "summa cum laude"},
                 {3.79, "magna cum laude"},
                 {3.5, "magna cum laude"},
                 {3.49, "cum laude"},
                 {3.2, "cum laude"},
                 {3.19, ""},
                 {1.0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gpa);
        EXPECT_EQ(goal::honoursFor(c.gpa), c.honours);
    }
}

TEST(GoalRecord, RoundTripsAndABrokenOneChangesNothing) {
    goal::record r;
    r.calendarStart = 3;
    r.degree = goal::kMaster;
    r.current = termOf{.attended = 40, .studied = 2, .arguments = 1}.make();
    r.terms = terms(0, {3, 2.3});
    r.milestones = {{"firstJob", 12}};
    r.partners = {"Sam"};
    r.story = {{"title", "The Scholar"}};
    goal::record back;
    std::string error;
    ASSERT_TRUE(goal::fromJson(goal::toJson(r), back, error)) << error;
    EXPECT_EQ(back, r);

    // A record from before a counter existed reads it as zero.
    nlohmann::json old = goal::toJson(r);
    // A missing member is accepted and not reported as an error, which keeps older saves readable.
    old.erase("lotteryWins");
    ASSERT_TRUE(goal::fromJson(old, back, error)) << error;
    EXPECT_EQ(back.lotteryWins, 0);

    // Each of these breaks a different rule: the outer shape, a member's type, the range of the
    // degree, two counts that contradict each other, and a limit inside the list of terms.
    struct Bad {
        const char* what;
        nlohmann::json j;
    } bad[] = {
        {"not an object", nlohmann::json::array()},
        {"a word for a number", {{"calendarStart", "soon"}}},
        {"no such degree", {{"degree", 7}}},
        {"more attended than week days",
         {{"current", {{"days", 5}, {"weekDays", 2}, {"attended", 3}}}}},
        {"grade points above 4", {{"terms", {{{"degree", 0}, {"term", 1}, {"points", 9}}}}}}};
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.what);
        // The target starts as a full record, so anything written into it before the refusal would
        // show in the comparison.
        goal::record kept = r;
        // The message of the case before is dropped, so a text found afterwards was set by this
        // refusal.
        error.clear();
        EXPECT_FALSE(goal::fromJson(b.j, kept, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(kept, r);
    }
}

}  // namespace

namespace {

// The JSON a day's save takes is kept from the day before and only its changed members made
// again: whatever changed, it is the record's JSON.
TEST(GoalRecord, TheKeptJsonIsTheRecordsWhateverChanged) {
    using Change = void (*)(goal::record&);
    // The changes pile up on one record, so their order matters: the number goes to -0 and only
    // then back to 0. One entry adds a term and another alters a term without changing how many
    // there are, so comparing the length alone would miss the second.
    const std::pair<const char*, Change> changes[] = {
        {"nothing", [](goal::record&) {}},
        {"a counter", [](goal::record& r) { ++r.weekDaysTotal; }},
        {"the term so far",
         [](goal::record& r) {
             r.current = termOf{.attended = 41, .studied = 2, .arguments = 1}.make();
         }},
        {"a term ends", [](goal::record& r) { r.terms.push_back(r.terms.front()); }},
        {"a term in place", [](goal::record& r) { r.terms.front().grade = "B"; }},
        {"a number to -0", [](goal::record& r) { r.bestPay = -0.0; }},
        {"back to 0", [](goal::record& r) { r.bestPay = 0.0; }},
        {"the story", [](goal::record& r) { r.story["title"] = "The Worker"; }},
    };
    goal::record r;
    // Two of the changes work on the first term, so the list must not be empty.
    r.terms = terms(0, {3, 2.3});
    r.story = {{"title", "The Scholar"}};
    // One object lives through all the rounds, since what it kept from the round before is what
    // each change is tried against.
    goal::RecordJson kept;
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change(r);
        const nlohmann::json& j = kept.of(r);
        EXPECT_EQ(j, goal::toJson(r));
        // Comparing values is not enough here, because -0.0 equals 0.0. The written text shows the
        // sign, so a member wrongly kept from the round before is found.
        EXPECT_EQ(j.dump(), goal::toJson(r).dump());
    }
}

}  // namespace
