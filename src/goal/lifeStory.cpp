#include "goal/lifeStory.h"

#include <cmath>

#include "goal/grades.h"
#include "platform/Format.h"
#include "platform/RichText.h"

namespace fmt = platform::fmt;

namespace goal {

namespace {

std::string statText(const statistic& s) {
    return std::string(s.name) + " " + fmt::Int(std::lround(s.value));
}

bool honoured(const record& r, const char* honours) {
    for (const auto& g : r.graduations)
        if (g.honours == honours) return true;
    return false;
}

struct titleRule {
    const char* title;
    const char* why;
    bool (*holds)(const lifeView&);
};

// In order: the first that holds names the life.
const titleRule kTitles[] = {
    {"The Scholar", "a doctorate, or a degree summa cum laude",
     [](const lifeView& l) {
         return honoured(l.goal, "summa cum laude") ||
                (!l.goal.graduations.empty() && l.goal.graduations.back().degree == kDoctorate);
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
         return l.goal.weekDaysTotal >= 15 && l.goal.skippedTotal * 3 >= l.goal.weekDaysTotal;
     }},
    {"The Graduate", "a degree", [](const lifeView& l) { return !l.goal.graduations.empty(); }},
    {"The Drifter", "the college let them go", [](const lifeView& l) { return l.goal.letGo; }},
    {"The Athlete", "health the highest statistic, at 90 or more",
     [](const lifeView& l) {
         const statistic top = highestStatistic(l.player);
         return top.value >= 90 && std::string(top.name) == "Health";
     }},
    {"The Quiet One", "nothing else stood out", [](const lifeView&) { return true; }},
};

}  // namespace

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
    s.ending = ending;
    s.days = p.dayCount;
    s.gpa = gradePointAverage(r.terms);
    s.terms = static_cast<int>(r.terms.size());
    for (const auto& g : r.graduations) {
        if (!s.degrees.empty()) s.degrees += ", ";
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

nlohmann::json toJson(const lifeStory& s) {
    return nlohmann::json{{"name", s.name},         {"ending", s.ending},
                          {"days", s.days},         {"gpa", s.gpa},
                          {"terms", s.terms},       {"degrees", s.degrees},
                          {"partners", s.partners}, {"exes", s.exes},
                          {"bestJob", s.bestJob},   {"bestPay", s.bestPay},
                          {"earned", s.earned},     {"bank", s.bank},
                          {"owned", s.owned},       {"milestones", s.milestones},
                          {"highest", s.highest},   {"lowest", s.lowest},
                          {"title", s.title},       {"why", s.why}};
}

lifeStory storyFromJson(const nlohmann::json& j) {
    lifeStory s;
    if (!j.is_object()) return s;
    auto text = [&](const char* key) {
        auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    auto number = [&](const char* key, double otherwise) {
        auto it = j.find(key);
        return it != j.end() && it->is_number() ? it->get<double>() : otherwise;
    };
    s.name = text("name");
    s.ending = text("ending");
    s.days = static_cast<int>(number("days", 0));
    s.gpa = number("gpa", 0);
    s.terms = static_cast<int>(number("terms", -1));
    s.degrees = text("degrees");
    s.partners = static_cast<int>(number("partners", 0));
    s.exes = static_cast<int>(number("exes", 0));
    s.bestJob = text("bestJob");
    s.bestPay = number("bestPay", 0);
    s.earned = static_cast<long long>(number("earned", 0));
    s.bank = static_cast<long long>(number("bank", 0));
    s.owned = static_cast<int>(number("owned", 0));
    s.milestones = static_cast<int>(number("milestones", 0));
    s.highest = text("highest");
    s.lowest = text("lowest");
    s.title = text("title");
    s.why = text("why");
    return s;
}

std::string storyHeading(const lifeStory& s) {
    std::string t = "<b>" + platform::EscapeRichText(s.title.empty() ? "-" : s.title) + "</b>";
    std::string how = platform::EscapeRichText(s.ending);
    if (!s.why.empty()) how += (how.empty() ? "" : ": ") + platform::EscapeRichText(s.why);
    if (!how.empty()) t += "\n<size=17>" + how + "</size>";
    return t;
}

std::string storyText(const lifeStory& s) {
    auto grouped = [](double v) { return fmt::Grouped(v); };
    std::string t = "<b>" + platform::EscapeRichText(s.name) + "</b>\n";
    t += "Days lived: " + grouped(s.days) + "\n";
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
    if (!s.highest.empty()) t += "Highest: " + s.highest + " \u00B7 lowest: " + s.lowest + "\n";
    return t;
}

}  // namespace goal
