// What a life has done with its studies and its days, kept beside the player's record: the
// academic calendar, the term being studied and the terms behind it, the degrees, the
// milestones and the counters they are reached from. Plain data with its JSON; the rules
// that read it are in grades.h, milestones.h and lifeStory.h.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace goal {

// The degrees in the order they are studied; `kStudiesOver` once the last one is done or the
// college has let the student go.
enum Degree : int { kBachelor = 0, kMaster = 1, kDoctorate = 2, kStudiesOver = 3 };
constexpr int kDegreeTerms[] = {8, 4, 6};  // four years, two, three; two terms a year
constexpr const char* kDegreeNames[] = {"bachelor's degree", "master's degree", "doctorate"};
constexpr int kTermWeeks = 15;
constexpr int kTermDays = kTermWeeks * 7;
// Terms a degree may run over its length while the last four terms average below D.
constexpr int kExtraTerms = 4;
// A year of the character's life: birthdays come every kYearDays days.
constexpr int kYearDays = 364;
// How a life ends.
constexpr const char* kCareer = "A career";
constexpr const char* kStudiesComplete = "Studies complete";
constexpr const char* kLetGo = "Let go";

// The term being studied, as it goes.
struct termRecord {
    int days = 0;                // days of the term lived so far
    int weekDays = 0;            // of those, days with classes
    int attended = 0;            // week days not skipped
    int studied = 0;             // days studied hard
    int arguments = 0;           // arguments with professors
    double intelligenceSum = 0;  // intelligence at the end of each day, summed
    // Study that counts: at most kStudyDaysAWeek days of each of the term's weeks.
    int weekStudied = 0;            // days studied hard in the term's week so far
    int studyCounted = 0;           // of all days studied hard, those that count
    double intelligenceStart = -1;  // at the end of the term's first day (-1: not yet)
    double intelligenceEnd = 0;     // at the end of its latest day
    // How the term was lived: happiness and health at each day's end, and the days either
    // stood at kWornOutAt or less. `moodDays` counts the days summed (a term from an older
    // save has fewer than its days).
    int moodDays = 0;
    double happinessSum = 0, healthSum = 0;
    int lowHappinessDays = 0, lowHealthDays = 0;
    bool operator==(const termRecord&) const = default;
};

// A term's report card.
struct termResult {
    int degree = 0;
    int term = 0;  // 1-based within its degree
    int day = 0;   // the term's last day
    termRecord record;
    std::string grade;
    double points = 0;
    bool operator==(const termResult&) const = default;
};

struct graduation {
    int degree = 0;
    int day = 0;
    double gpa = 0;
    std::string honours;  // "summa cum laude", ..., "" for none
    bool operator==(const graduation&) const = default;
};

struct reached {
    std::string id;
    int day = 0;
    bool operator==(const reached&) const = default;
};

struct record {
    // The day that is week 1 of term 1 (0 until the calendar starts).
    int calendarStart = 0;
    int degree = kBachelor;
    int degreeStartTerm = 0;  // the calendar's term (0-based) in which the degree began
    bool letGo = false;
    termRecord current;
    std::vector<termResult> terms;
    std::vector<graduation> graduations;
    std::vector<reached> milestones;

    // Counters the milestones and the story read.
    int lastDayClosed = 0;  // the last day whose end was counted
    int skipFreeDays = 0;   // days in a row without a skipped class
    int skippedTotal = 0;
    int weekDaysTotal = 0;
    int studiedTotal = 0;
    int brokeDays = 0;    // days in a row that ended with under $10 in the bank
    int partnerDays = 0;  // days with the current partner
    int longestRelationship = 0;
    std::string partner;                // the current partner, "" while single
    std::vector<std::string> partners;  // everyone dated
    std::vector<std::string> arguedTeachers;
    std::vector<std::string> classmatesKnown;  // classmates hung out with
    int teacherArguments = 0;
    int lotteryWins = 0;
    std::string bestJob;
    double bestPay = 0;
    long long earned = 0;
    int logSeen = 0;  // life-log entries already read
    int highestBank = 0;

    int ageCheckedDay = 0;         // the last day whose birthday was looked for (0: none yet)
    int birthdays = 0;             // birthdays lived
    long long scholarships = 0;    // dollars of scholarship paid
    bool scholarshipLost = false;  // a failed term in this degree: no more of it
    // A graduation waits on the player's choice: go on to the next degree or start a career.
    bool choicePending = false;
    // The life is over ("A career", "Studies complete", "Let go"): no more days are made.
    bool lifeOver = false;
    std::string ending;
    std::string epilogue;  // "Ten years later, ..."

    // The latest summing-up of the life (at a graduation or the college's letting go).
    nlohmann::json story;
    bool operator==(const record&) const = default;
};

void to_json(nlohmann::json& j, const record& r);
void from_json(const nlohmann::json& j, record& r);
nlohmann::json toJson(const record& r);
// Replaces `into` with the record in `j` and returns true; on a wrong shape or an out-of-range
// value returns false with the place in `error` and leaves `into` as it was.
bool fromJson(const nlohmann::json& j, record& into, std::string& error);
// The saved key "goal" as a continue reads it (null: a life saved before the goal, which
// starts a new record): `into` holds what it read, or false with why.
bool readSaved(const nlohmann::json* stored, record& into, std::string& error);

// toJson() kept from one call to the next, for a save made every day: a call turns into JSON
// only the members that changed since the call before.
class RecordJson {
public:
    const nlohmann::json& of(const record& r);

private:
    record last_;
    nlohmann::json json_;  // null before the first call
};

}  // namespace goal
