/*
 * Turns day numbers into terms, weeks and birthdays, and turns the tallies of a term into a score,
 * a letter and grade points. gradeOf does the central work: it derives the parts from a
 * termRecord, caps the score of a worn out term, then looks up the letter and from it the points.
 * Those points, kept in termResult entries, feed the averages, and outcomeAfter uses the averages
 * to decide how a degree proceeds. Nothing here keeps state, so each result depends on the
 * arguments alone.
 */
#include "goal/grades.h"

#include <algorithm>
#include <cstdio>

namespace goal {

// A calendarStart of 0 or less means no calendar has begun, and gives the default place with term
// -1. Otherwise the start day itself is term 0, week 1, and the eighth day (into = 7) is week 2.
calendarPlace placeOf(int calendarStart, int day) {
    if (calendarStart <= 0 || day < calendarStart) return {};
    const int into = day - calendarStart;
    return {into / kTermDays, into % kTermDays / 7 + 1};
}

// The + 1 makes this true on a term's last day: on the day after it, placeOf gives the next term
// at week 1.
bool endsTerm(int calendarStart, int day) {
    return calendarStart > 0 && day >= calendarStart && (day - calendarStart + 1) % kTermDays == 0;
}

std::string statusLine(const record& r, int day) {
    // Finished studies are answered before the calendar is consulted, and letGo wins over any
    // ending.
    if (r.degree >= kStudiesOver) {
        if (r.letGo) return "Studies ended";
        return r.ending == kCareer ? "A career" : "Studies complete";
    }
    calendarPlace at = placeOf(r.calendarStart, day);
    if (at.term < 0) return "";
    // Terms are counted from the degree's own first term, two to a year: into = 3 gives Year 2,
    // Term 2. The max keeps a start term later than the current one from giving a negative count.
    const int into = std::max(0, at.term - r.degreeStartTerm);
    const std::string yearAndTerm =
        "Year " + std::to_string(into / 2 + 1) + " \u00B7 Term " + std::to_string(into % 2 + 1);
    if (r.degree == kMaster) return "Master's \u00B7 " + yearAndTerm;
    if (r.degree == kDoctorate) return "Doctorate \u00B7 " + yearAndTerm;
    return yearAndTerm + " \u00B7 Week " + std::to_string(at.week);
}

// Day 1 never counts, so with a year of 364 days a birthDay of 1 first comes round on day 365.
bool isBirthday(int birthDay, int day) {
    return birthDay >= 1 && birthDay <= kYearDays && day >= 2 &&
           (day - 1) % kYearDays + 1 == birthDay;
}

int daysToBirthday(int birthDay, int day) {
    if (birthDay < 1 || birthDay > kYearDays || day < 1) return 0;
    const int today = (day - 1) % kYearDays + 1;
    // Adding a year before the remainder keeps it from going negative. With 364 days, birthDay 5
    // seen from day 360 is (5 - 360 + 364) % 364 = 9 days ahead.
    const int ahead = (birthDay - today + kYearDays) % kYearDays;
    return ahead == 0 ? kYearDays : ahead;
}

namespace {
// The intelligence part's share: 20 points gained earn it all, and so does a term that rose
// as far as there was room to (a mind at 99 that stays there).
double gainShare(const termRecord& t) {
    // A negative start or a term without days earns nothing.
    if (t.intelligenceStart < 0 || t.days <= 0) return 0;
    // Rising from 90 to 95 has room for 9, so it earns 5/9; rising from 40 to 50 has the full 20,
    // so it earns 10/20. A loss is clamped to 0.
    const double room = std::min(kGainForAll, 99.0 - t.intelligenceStart);
    const double gained = t.intelligenceEnd - t.intelligenceStart;
    if (room <= 0) return t.intelligenceEnd >= 99 ? 1 : 0;
    return std::clamp(gained / room, 0.0, 1.0);
}

std::string wornOutWhy(const termRecord& t, double happiness, double health) {
    // Without this check a term with no mood days would count as worn out, since gradeOf leaves
    // both means at 0 then. The means decide whether it is worn out; the day counts only fill in
    // the text.
    if (t.moodDays <= 0) return "";
    const bool sad = happiness <= kWornOutAt, ill = health <= kWornOutAt;
    if (!sad && !ill) return "";
    auto part = [](const char* what, int days) {
        return std::string(what) + " " + std::to_string(static_cast<int>(kWornOutAt)) +
               " or less for " + std::to_string(days) + (days == 1 ? " day" : " days");
    };
    if (sad && ill)
        return "Worn out: " + part("happiness", t.lowHappinessDays) + ", health for " +
               std::to_string(t.lowHealthDays);
    return "Worn out: " +
           (sad ? part("happiness", t.lowHappinessDays) : part("health", t.lowHealthDays));
}
}  // namespace

termGrade gradeOf(const termRecord& t) {
    termGrade g;
    g.attendance = t.weekDays > 0 ? static_cast<double>(t.attended) / t.weekDays : 1.0;
    g.studied = t.studied;
    g.studyCounted = t.studyCounted;
    g.meanIntelligence = t.days > 0 ? t.intelligenceSum / t.days : 0;
    g.gain = gainShare(t);
    g.arguments = t.arguments;
    if (t.moodDays > 0) {
        g.meanHappiness = t.happinessSum / t.moodDays;
        g.meanHealth = t.healthSum / t.moodDays;
    }
    g.wornOut = wornOutWhy(t, g.meanHappiness, g.meanHealth);
    // For example, 60 of 75 week days give 36, 18 study days 10, a mean intelligence of 49.5
    // another 10, half the gain 7.5, and two arguments take 10: 53.5, a D+. The 20.0 keeps the
    // study part out of integer division, which would drop its fraction.
    g.score = 45 * g.attendance +
              20.0 * std::min(t.studyCounted, kStudyDaysCounted) / kStudyDaysCounted +
              20 * g.meanIntelligence / 99 + 15 * g.gain - 5 * std::min(t.arguments, 5);
    g.score = std::clamp(g.score, 0.0, 100.0);
    // The cap must come before the letter is looked up. It lowers a 92 to 79, but leaves a 60 as
    // it is.
    if (!g.wornOut.empty()) g.score = std::min(g.score, kWornOutBest);
    g.letter = letterFor(g.score);
    g.points = pointsFor(g.letter);
    return g;
}

namespace {
struct band {
    double from;
    const char* letter;
    double points;
};
// Ordered from the highest edge down, because letterFor takes the first band that fits; out of
// order, a high score would get a lower letter.
constexpr band kBands[] = {{95, "A+", 4.0}, {90, "A", 4.0},  {85, "A-", 3.7}, {80, "B+", 3.3},
                           {75, "B", 3.0},  {70, "B-", 2.7}, {65, "C+", 2.3}, {60, "C", 2.0},
                           {55, "C-", 1.7}, {50, "D+", 1.3}, {45, "D", 1.0},  {40, "D-", 0.7}};
// A score a hair under a band's edge is said as the edge (85 is never 84.9999999).
constexpr double kEdge = 1e-9;
}  // namespace

std::string letterFor(double score) {
    for (const band& b : kBands)
        if (score + kEdge >= b.from) return b.letter;
    return "F";
}

// A letter not in the table gets 0, the same as an F.
double pointsFor(const std::string& letter) {
    for (const band& b : kBands)
        if (letter == b.letter) return b.points;
    return 0;
}

double gradePointAverage(const std::vector<termResult>& terms, int degree) {
    double sum = 0;
    int n = 0;
    for (const auto& t : terms)
        if (t.degree == degree) sum += t.points, ++n;
    return n ? sum / n : 0;
}

double gradePointAverage(const std::vector<termResult>& terms) {
    double sum = 0;
    for (const auto& t : terms) sum += t.points;
    return terms.empty() ? 0 : sum / static_cast<double>(terms.size());
}

// Walks from the newest term back. Terms of other degrees are passed over and do not use up
// `count`.
double lastTermsAverage(const std::vector<termResult>& terms, int degree, int count) {
    double sum = 0;
    int n = 0;
    for (auto t = terms.rbegin(); t != terms.rend() && n < count; ++t)
        if (t->degree == degree) sum += t->points, ++n;
    return n ? sum / n : 0;
}

std::string honoursFor(double gpa) {
    if (gpa + kEdge >= 3.8) return "summa cum laude";
    if (gpa + kEdge >= 3.5) return "magna cum laude";
    if (gpa + kEdge >= 3.2) return "cum laude";
    return "";
}

// For display only: 3.796 is shown as "3.80", yet honoursFor sees the unrounded value and gives
// magna cum laude.
std::string shownPoints(double gpa) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.2f", gpa);
    return buf;
}

termOutcome outcomeAfter(const std::vector<termResult>& terms, int degree) {
    // The range check also protects the index into kDegreeTerms below.
    if (degree < kBachelor || degree > kDoctorate) return termOutcome::goOn;
    int taken = 0;
    for (const auto& t : terms) taken += t.degree == degree;
    const int length = kDegreeTerms[degree];
    if (taken < length) return termOutcome::goOn;
    // At exactly the degree's length the whole average counts. Once extra terms have been taken,
    // only the last four do, so early failures stop weighing on the result.
    if (taken == length)
        return gradePointAverage(terms, degree) + kEdge >= kPassPoints ? termOutcome::graduate
                                                                       : termOutcome::extraTerm;
    if (lastTermsAverage(terms, degree, 4) + kEdge >= kPassPoints) return termOutcome::graduate;
    return taken - length >= kExtraTerms ? termOutcome::letGo : termOutcome::extraTerm;
}

}  // namespace goal
