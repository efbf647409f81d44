/*
 * Decides which milestones a life has reached. One static table pairs each id and its texts with a
 * yes-or-no rule over a lifeView, and an index built from that table turns the ids in a record
 * back into places in it. newlyReached marks what the record already holds, then runs the
 * remaining rules in table order. Nothing is written here: a caller has to add what it gets to
 * goal.milestones, or the same milestones come back at the next call for as long as their rules
 * hold.
 */
#include "goal/milestones.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_map>

#include "goal/grades.h"

namespace goal {

namespace {

// The order settles ties: max_element and min_element both return the first of equal values, so
// with health and intelligence both highest at 88 the name given is Health.
std::array<statistic, 5> statistics(const ::player& p) {
    return {{{"Health", p.health},
             {"Happiness", p.happiness},
             {"Appearance", p.appearance},
             {"Intelligence", p.Intelligence},
             {"Popularity", p.socialLife}}};
}

// Adds each comparison as 0 or 1, the bound itself included: terms at 3.7, 4.0 and 3.0 with a
// bound of 3.7 give 2.
int termsWith(const record& r, double points) {
    int n = 0;
    for (const auto& t : r.terms) n += t.points >= points;
    return n;
}

// Searches the degrees taken rather than the record's present degree, because kStudiesOver there
// can also mean that the college let the student go.
bool graduated(const record& r, int degree) {
    return std::any_of(r.graduations.begin(), r.graduations.end(),
                       [degree](const graduation& g) { return g.degree == degree; });
}

// Compares by name with the teachers the player has now. A name in arguedTeachers that is not in
// that list neither helps nor hinders.
bool arguedWithEveryTeacher(const lifeView& l) {
    const auto& list = l.player.teachersList;
    // all_of is true for an empty range, so without this line a life with no teachers would reach
    // the milestone at once.
    if (list.empty()) return false;
    const auto& argued = l.goal.arguedTeachers;
    return std::all_of(list.begin(), list.end(), [&argued](const teachersList& t) {
        return std::find(argued.begin(), argued.end(), t.teachereName) != argued.end();
    });
}

bool vehicleOwned(const lifeView& l) {
    return !l.owned.ownedVehicleLists.empty();
}

}  // namespace

// Built at the first call and not changed afterwards, so pointers from milestoneById and
// newlyReached stay good until the program ends. Saved records refer to the ids: after a rename
// the old id matches nothing, and a life that still meets the rule would reach the milestone a
// second time.
const std::vector<milestone>& milestones() {
    using L = const lifeView&;
    // Each rule is a plain function pointer, so a lambda here cannot capture. Whatever a rule
    // needs has to be reachable from the lifeView.
    static const std::vector<milestone> all = {
        // college
        {"firstReportCard", "A first report card", "Finish a term",
         [](L l) { return !l.goal.terms.empty(); }},
        {"termWithA", "A term with an A", "Earn an A- or better in a term",
         [](L l) { return termsWith(l.goal, 3.7) > 0; }},
        {"deansList3", "The dean's list three times",
         "Make the dean's list (A- or better) in three terms",
         [](L l) { return termsWith(l.goal, kDeansListPoints) >= 3; }},
        {"perfectTerm", "A term without a skipped class", "Attend every class of a term",
         [](L l) {
             return std::any_of(l.goal.terms.begin(), l.goal.terms.end(), [](const termResult& t) {
                 // Without the test for week days, a term that had none would count as perfect,
                 // since 0 attended equals 0 held.
                 return t.record.weekDays > 0 && t.record.attended == t.record.weekDays;
             });
         }},
        {"monthNoSkip", "A month without skipping", "Skip no class for 30 days in a row",
         [](L l) { return l.goal.skipFreeDays >= 30; }},
        {"studied50", "Fifty days of hard study", "Study hard on 50 days",
         [](L l) { return l.goal.studiedTotal >= 50; }},
        {"firstTeacherArgument", "A first argument with a professor", "Argue with a professor",
         [](L l) { return l.goal.teacherArguments > 0; }},
        {"everyTeacher", "Argued with every teacher", "Argue with each of your teachers",
         arguedWithEveryTeacher},
        {"tenClassmates", "Ten classmates known", "Hang out with ten different classmates",
         [](L l) { return l.goal.classmatesKnown.size() >= 10; }},
        {"bachelor", "A bachelor's degree", "Graduate with a bachelor's degree",
         [](L l) { return graduated(l.goal, kBachelor); }},
        {"master", "A master's degree", "Graduate with a master's degree",
         [](L l) { return graduated(l.goal, kMaster); }},
        {"doctorate", "A doctorate", "Graduate with a doctorate",
         [](L l) { return graduated(l.goal, kDoctorate); }},
        {"summa", "Summa cum laude", "Graduate with a GPA of 3.8 or more",
         [](L l) {
             // Goes by the honours text stored at graduation, not by the stored average, so the
             // spelling here must match what is written then.
             return std::any_of(l.goal.graduations.begin(), l.goal.graduations.end(),
                                [](const graduation& g) { return g.honours == "summa cum laude"; });
         }},
        // friends and love
        {"firstBuddy", "A first buddy", "Make a buddy",
         [](L l) { return !l.player.buddyList.empty(); }},
        {"tenBuddies", "Ten buddies", "Have ten buddies",
         [](L l) { return l.player.buddyList.size() >= 10; }},
        {"firstPartner", "A first partner", "Start dating someone",
         [](L l) { return !l.goal.partners.empty(); }},
        {"relationship100", "A relationship of 100 days", "Stay with one partner for 100 days",
         [](L l) { return l.goal.longestRelationship >= 100; }},
        {"firstEx", "A first ex", "Break up, or be broken up with",
         [](L l) { return !l.player.exList.empty(); }},
        {"threeExes", "Three exes", "Have three exes",
         [](L l) { return l.player.exList.size() >= 3; }},
        // work and play
        {"firstJob", "A first job", "Take a part-time job",
         [](L l) { return l.player.employed == 1; }},
        {"job60", "A job kept 60 days", "Keep a job for 60 days",
         [](L l) { return l.player.employed == 1 && l.player.dayOnJob >= 60; }},
        {"earned1000", "$1,000 earned at work", "Earn $1,000 at work",
         [](L l) { return l.goal.earned >= 1000; }},
        {"lotteryWin", "A lottery win", "Win the lottery",
         [](L l) { return l.goal.lotteryWins > 0; }},
        {"licence", "A driving licence", "Get a driving licence",
         [](L l) { return l.player.hasDrivingLicense == 1; }},
        // things and money
        {"firstVehicle", "A first vehicle of your own", "Buy a vehicle", vehicleOwned},
        {"fiveThings", "Five things owned", "Own five things",
         [](L l) { return thingsOwned(l.owned) >= 5; }},
        {"bank10000", "$10,000 in the bank", "Have $10,000 in the bank",
         [](L l) { return l.player.Bank >= 10000; }},
        {"bank100000", "$100,000 in the bank", "Have $100,000 in the bank",
         [](L l) { return l.player.Bank >= 100000; }},
        {"brokeWeek", "Broke for a week", "End seven days in a row with under $10",
         [](L l) { return l.goal.brokeDays >= 7; }},
        // the statistics and the days
        {"allStats90", "Every statistic at 90 or more on one day",
         "Have every statistic at 90 or more on one day",
         [](L l) { return lowestStatistic(l.player).value >= 90; }},
        {"stat99", "A statistic at its top, 99", "Bring a statistic to 99",
         [](L l) { return highestStatistic(l.player).value >= 99; }},
        {"days100", "A hundred days lived", "Live 100 days",
         [](L l) { return l.player.dayCount >= 100; }},
        {"birthday", "A birthday", "Live to your next birthday",
         [](L l) { return l.goal.birthdays > 0; }},
        {"days365", "A year lived", "Live 365 days", [](L l) { return l.player.dayCount >= 365; }},
    };
    return all;
}

namespace {
// Each milestone's place in milestones(), by id.
const std::unordered_map<std::string_view, size_t>& placeById() {
    // The keys are views of the table's string literals, which outlive the map. Ids must be
    // unique: emplace keeps the first of two equal ones, and the later milestone could then never
    // be marked as reached.
    static const auto places = [] {
        std::unordered_map<std::string_view, size_t> m;
        for (size_t i = 0; i < milestones().size(); ++i) m.emplace(milestones()[i].id, i);
        return m;
    }();
    return places;
}
}  // namespace

// Null for an id the table does not have. Otherwise the pointer leads into the static table, so
// the caller does not own it.
const milestone* milestoneById(const std::string& id) {
    auto it = placeById().find(id);
    return it == placeById().end() ? nullptr : &milestones()[it->second];
}

// Works by place in the table, so the record's list is walked once instead of once for each
// milestone. A recorded id without a place is passed over, and a repeated one sets the same flag
// again.
std::vector<const milestone*> newlyReached(const lifeView& life) {
    const auto& all = milestones();
    std::vector<bool> got(all.size());
    for (const reached& r : life.goal.milestones)
        if (auto it = placeById().find(r.id); it != placeById().end()) got[it->second] = true;
    std::vector<const milestone*> out;
    // The flag is tested before the rule, so a milestone stays reached when its rule stops
    // holding: a bank that fell from 10,000 to 200 and climbs back does not bring bank10000 a
    // second time.
    for (size_t i = 0; i < all.size(); ++i)
        if (!got[i] && all[i].holds(life)) out.push_back(&all[i]);
    return out;
}

// Three vehicles and two gadgets make the 5 that fiveThings asks for.
int thingsOwned(const ::storeGameInfo& owned) {
    return static_cast<int>(owned.ownedVehicleLists.size() + owned.ownedGadgetLists.size());
}

// The array has five elements, so there is one to dereference. It is local, hence the copy
// returned.
statistic highestStatistic(const ::player& p) {
    auto s = statistics(p);
    return *std::max_element(s.begin(), s.end(), [](const statistic& a, const statistic& b) {
        return a.value < b.value;
    });
}

// allStats90 rests on this: when the lowest value is at least 90, the other four are too.
statistic lowestStatistic(const ::player& p) {
    auto s = statistics(p);
    return *std::min_element(s.begin(), s.end(), [](const statistic& a, const statistic& b) {
        return a.value < b.value;
    });
}

}  // namespace goal
