/*
 * Sums up a life as a lifeStory and writes that story out as JSON or as rich text. storyOf gathers
 * figures from the player, the goal record and the things owned, then has chooseTitle walk an
 * ordered list of rules for the title. A story holds its own copies of everything, so it stays as
 * it was when the life goes on. toJson and storyText read the story alone.
 */
#include "goal/lifeStory.h"

#include <cmath>

#include "goal/grades.h"
#include "platform/Format.h"
#include "platform/RichText.h"

namespace fmt = platform::fmt;

namespace goal {

namespace {

std::string statText(const statistic& s) {
    // Rounds to the nearest whole number, so 87.6 reads as 88; the rules compare the unrounded
    // value.
    return std::string(s.name) + " " + fmt::Int(std::lround(s.value));
}

bool honoured(const record& r, const char* honours) {
    // Looks at every graduation, so honours from an earlier degree still count. The match is
    // exact, so the text must be spelled as honoursFor returns it.
    for (const auto& g : r.graduations)
        if (g.honours == honours) return true;
    return false;
}

// `why` is shown to the player and is not derived from `holds`, so a changed threshold has to be
// changed in both. `holds` is a plain function pointer, which means a rule's lambda cannot capture
// anything.
struct titleRule {
    const char* title;
    const char* why;
    bool (*holds)(const lifeView&);
};

// In order: the first that holds names the life.
const titleRule kTitles[] = {
    {"The Scholar", "a doctorate, or a degree summa cum laude",
     [](const lifeView& l) {
         // The honours may come from any degree, while the doctorate is looked for in the latest
         // graduation only. The empty test has to come before back().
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
         // Multiplying avoids rounding a third: of 15 week days, 5 skipped gives 15 and holds, 4
         // gives 12 and does not. Below 15 week days the rule stays off, so a few early skips
         // cannot name a life.
         return l.goal.weekDaysTotal >= 15 && l.goal.skippedTotal * 3 >= l.goal.weekDaysTotal;
     }},
    {"The Graduate", "a degree", [](const lifeView& l) { return !l.goal.graduations.empty(); }},
    {"The Drifter", "the college let them go", [](const lifeView& l) { return l.goal.letGo; }},
    {"The Athlete", "health the highest statistic, at 90 or more",
     [](const lifeView& l) {
         // Health is listed first among the statistics and a tie goes to the first, so Health
         // level with another at 95 still counts as the highest.
         const statistic top = highestStatistic(l.player);
         // Made a string so the text is compared; two const char pointers would compare addresses.
         return top.value >= 90 && std::string(top.name) == "Health";
     }},
    {"The Quiet One", "nothing else stood out", [](const lifeView&) { return true; }},
};

}  // namespace

void chooseTitle(const lifeView& life, lifeStory& story) {
    // The last rule holds for every life, so a title is always set. It has to stay last, since a
    // rule placed after it would never be reached.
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
    // Averages the terms of all degrees together and gives 0 with no terms. The number of terms is
    // kept beside it so that storyText can tell no grades from a true average of 0.
    s.gpa = gradePointAverage(r.terms);
    s.terms = static_cast<int>(r.terms.size());
    for (const auto& g : r.graduations) {
        if (!s.degrees.empty()) s.degrees += ", ";
        // The degree is used as an index here, so it must be one of the real degrees, never
        // kStudiesOver.
        s.degrees += kDegreeNames[g.degree];
        if (!g.honours.empty()) s.degrees += " (" + g.honours + ")";
    }
    s.partners = static_cast<int>(r.partners.size());
    s.exes = static_cast<int>(p.exList.size());
    s.bestJob = r.bestJob;
    s.bestPay = r.bestPay;
    s.earned = r.earned;
    s.owned = thingsOwned(life.owned);
    s.milestones = static_cast<int>(r.milestones.size());
    s.highest = statText(highestStatistic(p));
    s.lowest = statText(lowestStatistic(p));
    // The rules read the life itself, not the figures gathered above.
    chooseTitle(life, s);
    return s;
}

nlohmann::json toJson(const lifeStory& s) {
    // The title and its reason are written out with the figures, so a kept story needs no life to
    // work them out again.
    return nlohmann::json{{"name", s.name},
                          {"ending", s.ending},
                          {"days", s.days},
                          {"gpa", s.gpa},
                          {"terms", s.terms},
                          {"degrees", s.degrees},
                          {"partners", s.partners},
                          {"exes", s.exes},
                          {"bestJob", s.bestJob},
                          {"bestPay", s.bestPay},
                          {"earned", s.earned},
                          {"owned", s.owned},
                          {"milestones", s.milestones},
                          {"highest", s.highest},
                          {"lowest", s.lowest},
                          {"title", s.title},
                          {"why", s.why}};
}

std::string storyText(const lifeStory& s) {
    // Escaped so that markup characters in a name are shown as text instead of being read as tags;
    // the bold tags around it are the only ones meant to work.
    std::string t = "<b>" + platform::EscapeRichText(s.name) + "</b>\n";
    t += "Days lived: " + fmt::Int(s.days) + "\n";
    if (s.terms > 0)
        t += "Grade point average: " + shownPoints(s.gpa) + " over " + fmt::Int(s.terms) +
             (s.terms == 1 ? " term\n" : " terms\n");
    else
        t += "Grade point average: none yet\n";
    t += "Degrees: " + (s.degrees.empty() ? std::string("none yet") : s.degrees) + "\n";
    t += "Partners: " + fmt::Int(s.partners) + ", exes: " + fmt::Int(s.exes) + "\n";
    // An empty job name means no job was ever recorded, and the pay is then left out as well.
    t += "Best job: " +
         (s.bestJob.empty() ? std::string("none")
                            : platform::EscapeRichText(s.bestJob) + " ($" +
                                  fmt::General(static_cast<float>(s.bestPay)) + " an hour)") +
         "\n";
    t += "Earned at work: $" + fmt::Grouped(static_cast<double>(s.earned)) + "\n";
    t += "Things owned: " + fmt::Int(s.owned) + "\n";
    t += "Milestones: " + fmt::Int(s.milestones) + "\n";
    t += "Highest: " + s.highest + " \u00B7 lowest: " + s.lowest + "\n";
    // The title, its reason and the ending are not in this text; a screen that wants them takes
    // them from the story.
    return t;
}

}  // namespace goal
