/*
 * Sums up a life as a lifeStory, names it with a title, and turns the result into JSON or rich
 * text. storyOf gathers the figures from the player, the goal record and the things owned, and
 * ends by calling chooseTitle, which runs down an ordered table of rules. toJson and storyFromJson
 * carry a story to and from storage, and the latter puts defaults in place of missing or mistyped
 * values. storyHeading and storyText work from the lifeStory alone, so a stored story displays
 * without the life it came from. epilogueOf separately composes the text about the years after.
 */
#include "goal/lifeStory.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "goal/grades.h"
#include "platform/Format.h"
#include "platform/RichText.h"

namespace fmt = platform::fmt;

namespace goal {

namespace {

std::string statText(const statistic& s) {
    return std::string(s.name) + " " + fmt::Int(std::lround(s.value));
}

// The comparison is exact, so `honours` must be spelled as honoursFor returns it.
bool honoured(const record& r, const char* honours) {
    for (const auto& g : r.graduations)
        if (g.honours == honours) return true;
    return false;
}

// One row of the title table. `holds` is a plain function pointer, so the lambdas in the table can
// capture nothing and must judge by the lifeView they are given.
struct titleRule {
    const char* title;
    const char* why;
    bool (*holds)(const lifeView&);
};

bool deansListEveryTerm(const record& r) {
    // A single good term is not enough: it takes at least two before "every term" can earn a
    // title.
    if (r.terms.size() < 2) return false;
    for (const auto& t : r.terms)
        if (t.points + 1e-9 < kDeansListPoints) return false;
    return true;
}

bool wornOutTerm(const record& r) {
    // Each term is graded again from its record, so this follows the current rules in gradeOf
    // rather than anything stored with the result.
    for (const auto& t : r.terms)
        if (!gradeOf(t.record).wornOut.empty()) return true;
    return false;
}

// Every term so far lived with happiness and health on average above 30.
bool heldUp(const record& r) {
    if (r.terms.empty()) return false;
    for (const auto& t : r.terms) {
        const termGrade g = gradeOf(t.record);
        // A term without mood days fails the test, as there is nothing to show how it was lived.
        if (t.record.moodDays == 0 || g.meanHappiness <= 30 || g.meanHealth <= 30) return false;
    }
    return true;
}

bool onlyAttended(const record& r) {
    // Skipped days must stay under a tenth of the week days: with 15 of them one skip passes (10 <
    // 15) and two do not (20). The multiplication avoids the rounding of an integer division.
    return r.studiedTotal == 0 && r.weekDaysTotal > 0 && r.skippedTotal * 10 < r.weekDaysTotal;
}

// In order: the first that holds names the life.
const titleRule kTitles[] = {
    {"The Burnout", "a term lived worn out", [](const lifeView& l) { return wornOutTerm(l.goal); }},
    {"The All-Rounder", "the dean's list every term, a life that held up, and friends",
     [](const lifeView& l) {
         // These lives would also satisfy The Scholar through the dean's list, so this rule has to
         // stand before it.
         return deansListEveryTerm(l.goal) && heldUp(l.goal) && !l.player.buddyList.empty();
     }},
    {"The Scholar", "summa cum laude, a doctorate with a GPA of 3.5, or the dean's list every term",
     [](const lifeView& l) {
         // Any one of three routes is enough: the highest honours in some degree, a strong
         // doctorate, or the dean's list throughout.
         if (honoured(l.goal, "summa cum laude")) return true;
         for (const auto& g : l.goal.graduations)
             if (g.degree == kDoctorate && g.gpa + 1e-9 >= 3.5) return true;
         return deansListEveryTerm(l.goal);
     }},
    {"The Gambler", "won the lottery", [](const lifeView& l) { return l.goal.lotteryWins > 0; }},
    {"The Heartbreaker", "three exes or more",
     [](const lifeView& l) { return l.player.exList.size() >= 3; }},
    {"The Hustler", "$5,000 or more earned at work",
     [](const lifeView& l) { return l.goal.earned >= 5000; }},
    {"The Collector", "five things owned or more",
     [](const lifeView& l) { return thingsOwned(l.owned) >= 5; }},
    {"The Socialite", "ten buddies or more",
     [](const lifeView& l) { return l.player.buddyList.size() >= 10; }},
    {"The Romantic", "a relationship of 100 days",
     [](const lifeView& l) { return l.goal.longestRelationship >= 100; }},
    {"The Rebel", "five arguments with professors or more",
     [](const lifeView& l) { return l.goal.teacherArguments >= 5; }},
    {"The Truant", "skipped a third of the week days or more",
     [](const lifeView& l) {
         // At least 15 week days are needed, so that a skip or two in the first days does not name
         // a life. With 30 week days, 10 skipped is enough (30 >= 30).
         return l.goal.weekDaysTotal >= 15 && l.goal.skippedTotal * 3 >= l.goal.weekDaysTotal;
     }},
    {"The Bystander", "went to class, never studied hard",
     [](const lifeView& l) { return onlyAttended(l.goal) && l.goal.weekDaysTotal >= 15; }},
    {"The Graduate", "a degree", [](const lifeView& l) { return !l.goal.graduations.empty(); }},
    {"The Drifter", "the college let them go", [](const lifeView& l) { return l.goal.letGo; }},
    {"The Athlete", "health the highest statistic, at 90 or more",
     [](const lifeView& l) {
         const statistic top = highestStatistic(l.player);
         // Matched by the statistic's displayed name, so renaming "Health" where the statistics
         // are named would silently switch this title off.
         return top.value >= 90 && std::string(top.name) == "Health";
     }},
    {"The Quiet One", "nothing else stood out", [](const lifeView&) { return true; }},
};

}  // namespace

// The table's last rule holds for every life, so a title is always set. It must stay last, because
// any rule placed after it could never be reached.
void chooseTitle(const lifeView& life, lifeStory& story) {
    for (const titleRule& rule : kTitles) {
        if (!rule.holds(life)) continue;
        story.title = rule.title;
        story.why = rule.why;
        return;
    }
}

lifeStory storyOf(const lifeView& life, const std::string& ending) {
    const ::player& p = life.player;
    const record& r = life.goal;
    lifeStory s;
    s.name = p.name + " " + p.secondName;
    // The ending recorded with a finished life wins. While the life goes on, or when no ending was
    // recorded, the caller's `ending` is used.
    s.ending = r.lifeOver && !r.ending.empty() ? r.ending : ending;
    if (r.lifeOver) s.epilogue = r.epilogue;
    s.days = p.dayCount;
    // This average spans the terms of all degrees, unlike the GPA kept with each graduation.
    s.gpa = gradePointAverage(r.terms);
    s.terms = static_cast<int>(r.terms.size());
    for (const auto& g : r.graduations) {
        if (!s.degrees.empty()) s.degrees += ", ";
        // The degree serves as an index here, so every graduation must hold one that kDegreeNames
        // has an entry for. Two graduations give a list like "A (cum laude), B", with the brackets
        // left out when there are no honours.
        s.degrees += kDegreeNames[g.degree];
        if (!g.honours.empty()) s.degrees += " (" + g.honours + ")";
    }
    s.partners = static_cast<int>(r.partners.size());
    s.exes = static_cast<int>(p.exList.size());
    s.bestJob = r.bestJob;
    s.bestPay = r.bestPay;
    s.earned = r.earned;
    s.bank = p.Bank;
    s.owned = thingsOwned(life.owned);
    s.milestones = static_cast<int>(r.milestones.size());
    s.highest = statText(highestStatistic(p));
    s.lowest = statText(lowestStatistic(p));
    chooseTitle(life, s);
    return s;
}

// The keys must match those in storyFromJson. A key changed on one side alone would not fail, but
// would read back as the default.
nlohmann::json toJson(const lifeStory& s) {
    return nlohmann::json{{"name", s.name},         {"ending", s.ending},
                          {"days", s.days},         {"gpa", s.gpa},
                          {"terms", s.terms},       {"degrees", s.degrees},
                          {"partners", s.partners}, {"exes", s.exes},
                          {"bestJob", s.bestJob},   {"bestPay", s.bestPay},
                          {"earned", s.earned},     {"bank", s.bank},
                          {"owned", s.owned},       {"milestones", s.milestones},
                          {"highest", s.highest},   {"lowest", s.lowest},
                          {"title", s.title},       {"why", s.why},
                          {"epilogue", s.epilogue}};
}

lifeStory storyFromJson(const nlohmann::json& j) {
    lifeStory s;
    // Anything but an object gives a default story rather than an error, so one bad entry does not
    // stop the rest from being read.
    if (!j.is_object()) return s;
    auto text = [&](const char* key) {
        auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    // A kept story is read as a stranger's: a figure out of any life's range (a file changed
    // by hand) is held to it rather than cast past what a number can hold.
    auto number = [&](const char* key, double otherwise) {
        auto it = j.find(key);
        const double v = it != j.end() && it->is_number() ? it->get<double>() : otherwise;
        // The finite check comes first because clamp cannot bring a NaN into range. The limit of
        // 1e15 also fits a long long, which `earned` and `bank` are cast to.
        return std::isfinite(v) ? std::clamp(v, -1e15, 1e15) : otherwise;
    };
    auto whole = [&](const char* key, double otherwise) {
        // The narrower limit of 2e9 fits a 32-bit int, so the cast is defined. The cast drops any
        // fraction: 3.9 becomes 3.
        return static_cast<int>(std::clamp(number(key, otherwise), -2e9, 2e9));
    };
    s.name = text("name");
    s.ending = text("ending");
    s.days = whole("days", 0);
    s.gpa = number("gpa", 0);
    // The default of -1 marks a story stored without its number of terms, which differs from a
    // life that had none; storyText words the two differently.
    s.terms = whole("terms", -1);
    s.degrees = text("degrees");
    s.partners = whole("partners", 0);
    s.exes = whole("exes", 0);
    s.bestJob = text("bestJob");
    s.bestPay = number("bestPay", 0);
    s.earned = static_cast<long long>(number("earned", 0));
    s.bank = static_cast<long long>(number("bank", 0));
    s.owned = whole("owned", 0);
    s.milestones = whole("milestones", 0);
    s.highest = text("highest");
    s.lowest = text("lowest");
    s.title = text("title");
    s.why = text("why");
    s.epilogue = text("epilogue");
    return s;
}

std::string storyHeading(const lifeStory& s) {
    // The stored text is escaped piece by piece before the tags go round it. Escaping the finished
    // string instead would break the heading's own markup.
    std::string t = "<b>" + platform::EscapeRichText(s.title.empty() ? "-" : s.title) + "</b>";
    std::string how = platform::EscapeRichText(s.ending);
    // The colon appears only when an ending comes before it; with no ending the reason stands
    // alone.
    if (!s.why.empty()) how += (how.empty() ? "" : ": ") + platform::EscapeRichText(s.why);
    if (!how.empty()) t += "\n<size=17>" + how + "</size>";
    return t;
}

std::string epilogueOf(const lifeView& life, const Content::LifeEnds& table,
                       platform::Random& random) {
    const record& r = life.goal;
    double degree = 0;
    // One is added so that 0 is left to mean no degree, and the highest degree reached counts.
    for (const auto& g : r.graduations) degree = std::max(degree, g.degree + 1.0);
    const std::pair<const char*, double> figures[] = {
        {"degree", degree},
        {"gpa", gradePointAverage(r.terms)},
        {"money", static_cast<double>(life.player.Bank)},
        {"relationships", static_cast<double>(r.partners.size())},
        {"popularity", life.player.socialLife},
        {"health", life.player.health}};
    std::string text = "Ten years later, ";
    bool first = true;
    for (const auto& [about, value] : figures) {
        std::vector<const Content::LifeEnds::epilogue*> fits;
        // Both ends of a row's range are included, so a value on an edge shared by two rows fits
        // both, and either may be drawn.
        for (const auto& row : table.epilogues)
            if (row.about == about && row.from <= value && value <= row.to) fits.push_back(&row);
        // A figure without a fitting row adds no sentence and draws no random number, so the
        // number of draws depends on the life and the table.
        if (fits.empty()) continue;
        const auto* row = fits[static_cast<size_t>(random.Range(0, static_cast<int>(fits.size())))];
        // The opening already ends in a space, so one is added only between sentences.
        if (!first) text += " ";
        text += row->text;
        first = false;
    }
    return text;
}

std::string storyText(const lifeStory& s) {
    auto grouped = [](double v) { return fmt::Grouped(v); };
    std::string t = "<b>" + platform::EscapeRichText(s.name) + "</b>\n";
    if (!s.epilogue.empty()) t += platform::EscapeRichText(s.epilogue) + "\n\n";
    t += "Days lived: " + grouped(s.days) + "\n";
    // Three cases: a known count is given with the average, a negative one means the count was not
    // stored and the average stands alone, and 0 means no term has been graded.
    if (s.terms > 0)
        t += "Grade point average: " + shownPoints(s.gpa) + " over " + grouped(s.terms) +
             (s.terms == 1 ? " term\n" : " terms\n");
    else if (s.terms < 0)
        t += "Grade point average: " + shownPoints(s.gpa) + "\n";
    else
        t += "Grade point average: none yet\n";
    t += "Degrees: " + (s.degrees.empty() ? std::string("none yet") : s.degrees) + "\n";
    t += "Partners: " + grouped(s.partners) + ", exes: " + grouped(s.exes) + "\n";
    t += "Best job: " +
         (s.bestJob.empty() ? std::string("none")
                            : platform::EscapeRichText(s.bestJob) + " ($" +
                                  fmt::General(static_cast<float>(s.bestPay)) + " an hour)") +
         "\n";
    t += "Earned at work: $" + grouped(static_cast<double>(s.earned)) + "\n";
    t += "Bank: $" + grouped(static_cast<double>(s.bank)) + "\n";
    t += "Things owned: " + grouped(s.owned) + "\n";
    t += "Milestones: " + grouped(s.milestones) + "\n";
    // The lowest statistic shares this line, so it is left out too when the highest is missing.
    if (!s.highest.empty()) t += "Highest: " + s.highest + " \u00B7 lowest: " + s.lowest + "\n";
    return t;
}

// `into` is emptied first, so it never keeps stories from an earlier read. A save without stories
// is fine and gives an empty list; a value that is not a list is an error. The entries themselves
// are not checked here.
bool readStories(const nlohmann::json* stored, nlohmann::json& into, std::string& error) {
    into = nlohmann::json::array();
    if (!stored) return true;
    if (!stored->is_array()) {
        error = "expected a list of stories";
        return false;
    }
    into = *stored;
    return true;
}

}  // namespace goal
