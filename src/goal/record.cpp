/*
 * Turns a life's record into JSON and back, and refuses a stored one whose figures contradict each
 * other. Writing, reading and comparing all walk the same list, eachMember, so a member added to
 * the record but not there is neither saved nor restored. Reading goes through fromJson: the raw
 * numbers are checked first, then converted, then the finished record is tested for ranges, and
 * only then does it reach the caller. RecordJson is the quicker way to write for repeated saves,
 * as it keeps the last record beside its JSON.
 */
#include "goal/record.h"

#include <cmath>
#include <type_traits>

namespace goal {

// Every field under its own name; a field a save does not have keeps its default, so a record
// written before a counter existed reads with that counter at zero.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(termRecord, days, weekDays, attended, studied,
                                                arguments, intelligenceSum, weekStudied,
                                                studyCounted, intelligenceStart, intelligenceEnd,
                                                moodDays, happinessSum, healthSum, lowHappinessDays,
                                                lowHealthDays)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(termResult, degree, term, day, record, grade,
                                                points)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(graduation, degree, day, gpa, honours)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(reached, id, day)

namespace {
// The record's members, each with its name, listed once for writing, reading and comparing.
template <class Visit>
void eachMember(Visit&& v) {
    // The strings are the keys in the save; with one renamed, an older save would read that member
    // as its default. The member pointers differ in type, so the visitor has to be generic.
    v("calendarStart", &record::calendarStart);
    v("degree", &record::degree);
    v("degreeStartTerm", &record::degreeStartTerm);
    v("letGo", &record::letGo);
    v("current", &record::current);
    v("terms", &record::terms);
    v("graduations", &record::graduations);
    v("milestones", &record::milestones);
    v("lastDayClosed", &record::lastDayClosed);
    v("skipFreeDays", &record::skipFreeDays);
    v("skippedTotal", &record::skippedTotal);
    v("weekDaysTotal", &record::weekDaysTotal);
    v("studiedTotal", &record::studiedTotal);
    v("brokeDays", &record::brokeDays);
    v("partnerDays", &record::partnerDays);
    v("longestRelationship", &record::longestRelationship);
    v("partner", &record::partner);
    v("partners", &record::partners);
    v("arguedTeachers", &record::arguedTeachers);
    v("classmatesKnown", &record::classmatesKnown);
    v("teacherArguments", &record::teacherArguments);
    v("lotteryWins", &record::lotteryWins);
    v("bestJob", &record::bestJob);
    v("bestPay", &record::bestPay);
    v("earned", &record::earned);
    v("logSeen", &record::logSeen);
    v("highestBank", &record::highestBank);
    v("ageCheckedDay", &record::ageCheckedDay);
    v("birthdays", &record::birthdays);
    v("scholarships", &record::scholarships);
    v("scholarshipLost", &record::scholarshipLost);
    v("choicePending", &record::choicePending);
    v("lifeOver", &record::lifeOver);
    v("ending", &record::ending);
    v("epilogue", &record::epilogue);
    v("story", &record::story);
}

// A number compares with its sign, so 0 and -0 are told apart as their texts are (a NaN is
// never the same).
template <class T>
bool same(const T& a, const T& b) {
    // The branch is chosen while compiling, because signbit does not accept the strings, vectors
    // and structs that also come through here.
    if constexpr (std::is_floating_point_v<T>)
        return a == b && std::signbit(a) == std::signbit(b);
    else
        return a == b;
}
}  // namespace

// Starts from an empty object, so keys that j held before do not linger. Members at their defaults
// are written too.
void to_json(nlohmann::json& j, const record& r) {
    j = nlohmann::json::object();
    eachMember([&](const char* name, auto member) { j[name] = r.*member; });
}

// A member the JSON does not have keeps its default.
void from_json(const nlohmann::json& j, record& r) {
    // Reset first, or a key absent from j would leave whatever r held before the call.
    r = record{};
    eachMember([&](const char* name, auto member) {
        // get_to throws when the type is wrong, and fromJson turns that into an error text. A key
        // that is present but null is not treated as absent: for a counter it throws as well.
        if (auto it = j.find(name); it != j.end()) it->get_to(r.*member);
    });
}

// The return converts the record through to_json above.
nlohmann::json toJson(const record& r) {
    return r;
}

// The reference leads to json_ itself, so the next call changes what an earlier caller still
// holds, and it ends with this object.
const nlohmann::json& RecordJson::of(const record& r) {
    // Null marks the first call only, since to_json makes an object even of a default record.
    if (json_.is_null()) {
        json_ = r;
        last_ = r;
        return json_;
    }
    eachMember([&](const char* name, auto member) {
        if (same(r.*member, last_.*member)) return;
        json_[name] = r.*member;
        // The copy must follow the JSON. If it stayed behind, a counter going from 5 to 6 and back
        // to 5 would look unchanged at the last step and remain 6 in the JSON.
        last_.*member = r.*member;
    });
    return json_;
}

namespace {
// The counts nest: attended within weekDays, weekDays within days. A sum is held to 99 for each
// day it covers, so 10 days allow an intelligenceSum of at most 990; 99.0 keeps that product out
// of int arithmetic, where a huge day count would overflow. intelligenceStart has no lower bound
// here because -1 means not yet.
bool counts(const termRecord& t) {
    return t.days >= 0 && t.weekDays >= 0 && t.weekDays <= t.days && t.attended >= 0 &&
           t.attended <= t.weekDays && t.studied >= 0 && t.studied <= t.days && t.arguments >= 0 &&
           t.intelligenceSum >= 0 && t.intelligenceSum <= 99.0 * t.days && t.weekStudied >= 0 &&
           t.weekStudied <= 7 && t.studyCounted >= 0 && t.studyCounted <= t.studied &&
           t.intelligenceStart <= 99 && t.intelligenceEnd >= 0 && t.intelligenceEnd <= 99 &&
           t.moodDays >= 0 && t.moodDays <= t.days && t.happinessSum >= 0 &&
           t.happinessSum <= 99.0 * t.moodDays && t.healthSum >= 0 &&
           t.healthSum <= 99.0 * t.moodDays && t.lowHappinessDays >= 0 &&
           t.lowHappinessDays <= t.moodDays && t.lowHealthDays >= 0 &&
           t.lowHealthDays <= t.moodDays;
}

// What a record must hold to be played on: the rules never make anything else.
const char* outOfRange(const record& r) {
    // The first rule broken gives its text; null means all of them hold.
    if (r.calendarStart < 0) return "calendarStart is negative";
    if (r.degree < kBachelor || r.degree > kStudiesOver) return "degree is not 0 to 3";
    if (r.degreeStartTerm < 0) return "degreeStartTerm is negative";
    if (!counts(r.current)) return "the current term's counts do not add up";
    for (const auto& t : r.terms) {
        if (!counts(t.record)) return "a term's counts do not add up";
        // kStudiesOver is allowed for the record but not here, since a term belongs to a degree
        // that was being studied.
        if (t.degree < kBachelor || t.degree > kDoctorate || t.term < 1)
            return "a term names no degree";
        if (t.points < 0 || t.points > 4) return "a term's grade points are not 0 to 4";
    }
    for (const auto& g : r.graduations)
        if (g.degree < kBachelor || g.degree > kDoctorate) return "a graduation names no degree";
    for (int n : {r.logSeen, r.lastDayClosed, r.skipFreeDays, r.skippedTotal, r.weekDaysTotal,
                  r.studiedTotal, r.brokeDays, r.partnerDays, r.longestRelationship,
                  r.teacherArguments, r.lotteryWins, r.ageCheckedDay, r.birthdays})
        if (n < 0) return "a counter is negative";
    if (r.skippedTotal > r.weekDaysTotal) return "more days skipped than week days";
    if (r.earned < 0 || r.bestPay < 0) return "the earnings are negative";
    if (r.scholarships < 0) return "the scholarships are negative";
    // This holds one way only: studies may be over while the life goes on.
    if (r.lifeOver && r.degree != kStudiesOver) return "a life over with its studies still on";
    return nullptr;
}
// A fraction where a whole number is kept is cut to its whole part; one too large for any
// counter (1e300) is refused before it is converted.
bool numbersFit(const nlohmann::json& j) {
    // The bound is strict and the same on both sides of zero: 2147483646.5 passes, 2147483647.0
    // does not.
    if (j.is_number_float()) return std::fabs(j.get<double>()) < 2147483647.0;
    // Iterating a JSON object yields its values, so one loop serves arrays and objects, to
    // whatever depth they nest.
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
    // This has to come before the conversion, because casting a double that does not fit an int is
    // undefined in C++. The story is left out since it stays JSON and fills no counter.
    for (const auto& [key, value] : j.items())
        if (key != "story" && !numbersFit(value)) {
            error = "field \"" + key + "\": a number out of range";
            return false;
        }
    // Filled and checked apart from `into`, which is touched only by the move at the end.
    record r;
    try {
        j.get_to(r);
    } catch (const nlohmann::json::exception& e) {
        // The library's message says what it expected ("type must be number, but is string").
        std::string what = e.what();
        // The library's messages open with an identifier in square brackets. The cut drops it
        // together with the bracket and the space, two characters; a message without them is kept
        // whole.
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

bool readSaved(const nlohmann::json* stored, record& into, std::string& error) {
    // Cleared first, so after a failure `into` is a default record, whereas fromJson alone would
    // have left the caller's old one.
    into = record{};
    return !stored || fromJson(*stored, into, error);
}

}  // namespace goal
