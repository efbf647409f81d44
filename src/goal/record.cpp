#include "goal/record.h"

#include <cmath>

namespace goal {

// Every field under its own name; a field a save does not have keeps its default, so a record
// written before a counter existed reads with that counter at zero.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(termRecord, days, weekDays, attended, studied,
                                                arguments, intelligenceSum)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(termResult, degree, term, day, record, grade,
                                                points)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(graduation, degree, day, gpa, honours)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(reached, id, day)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(
    record, calendarStart, degree, degreeStartTerm, letGo, current, terms, graduations, milestones,
    lastDayClosed, skipFreeDays, skippedTotal, weekDaysTotal, studiedTotal, brokeDays, partnerDays,
    longestRelationship, partner, partners, arguedTeachers, teacherArguments, lotteryWins, bestJob,
    bestPay, earned, logSeen, highestBank, story)

nlohmann::json toJson(const record& r) {
    return r;
}

namespace {
bool counts(const termRecord& t) {
    return t.days >= 0 && t.weekDays >= 0 && t.weekDays <= t.days && t.attended >= 0 &&
           t.attended <= t.weekDays && t.studied >= 0 && t.studied <= t.days && t.arguments >= 0 &&
           t.intelligenceSum >= 0 && t.intelligenceSum <= 99.0 * t.days;
}

// What a record must hold to be played on: the rules never make anything else.
const char* outOfRange(const record& r) {
    if (r.calendarStart < 0) return "calendarStart is negative";
    if (r.degree < kBachelor || r.degree > kStudiesOver) return "degree is not 0 to 3";
    if (r.degreeStartTerm < 0) return "degreeStartTerm is negative";
    if (!counts(r.current)) return "the current term's counts do not add up";
    for (const auto& t : r.terms) {
        if (!counts(t.record)) return "a term's counts do not add up";
        if (t.degree < kBachelor || t.degree > kDoctorate || t.term < 1)
            return "a term names no degree";
        if (t.points < 0 || t.points > 4) return "a term's grade points are not 0 to 4";
    }
    for (const auto& g : r.graduations)
        if (g.degree < kBachelor || g.degree > kDoctorate) return "a graduation names no degree";
    for (int n : {r.logSeen, r.lastDayClosed, r.skipFreeDays, r.skippedTotal, r.weekDaysTotal,
                  r.studiedTotal, r.brokeDays, r.partnerDays, r.longestRelationship,
                  r.teacherArguments, r.lotteryWins})
        if (n < 0) return "a counter is negative";
    if (r.skippedTotal > r.weekDaysTotal) return "more days skipped than week days";
    if (r.earned < 0 || r.bestPay < 0) return "the earnings are negative";
    return nullptr;
}
// A fraction where a whole number is kept is cut to its whole part; one too large for any
// counter (1e300) is refused before it is converted.
bool numbersFit(const nlohmann::json& j) {
    if (j.is_number_float()) return std::fabs(j.get<double>()) < 2147483647.0;
    if (j.is_structured())
        for (const auto& v : j)
            if (!numbersFit(v)) return false;
    return true;
}
}  // namespace

bool fromJson(const nlohmann::json& j, record& into, std::string& error) {
    if (!j.is_object()) {
        error = "expected an object";
        return false;
    }
    for (const auto& [key, value] : j.items())
        if (key != "story" && !numbersFit(value)) {
            error = "field \"" + key + "\": a number out of range";
            return false;
        }
    record r;
    try {
        j.get_to(r);
    } catch (const nlohmann::json::exception& e) {
        // The library's message says what it expected ("type must be number, but is string").
        std::string what = e.what();
        auto cut = what.find("] ");
        error = cut == std::string::npos ? what : what.substr(cut + 2);
        return false;
    }
    if (const char* why = outOfRange(r)) {
        error = why;
        return false;
    }
    into = std::move(r);
    return true;
}

}  // namespace goal
