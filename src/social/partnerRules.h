// The rules of the steady partner, as plain functions: meeting someone while single, what a
// date and an argument do to the relationship meter and to the character, the meter at which
// the partner leaves, and what a relationship leaves behind when it ends (the ex, and a
// classmate who was the partner). The behaviour (`relationships`) draws, shows and logs.
#pragma once

#include <string>
#include <vector>

#include "state/player.h"
#include "state/tables.h"

namespace social {

// An argument that leaves the meter at this or less ends the relationship.
inline constexpr float kBreakUpAtMost = 10;
// A date takes these hours (or what is left of the day).
inline constexpr int kDateHours = 2;

// Whom a single character of `myGender` looks for: the other gender (`ifNeither` for a gender
// text that is neither), and whether the first-name table holds anyone of it to draw.
struct wantedPartner {
    std::string gender;  // empty: nobody is looked for
    bool anyone = false;
};
wantedPartner lookingFor(const std::string& myGender, const std::string& ifNeither,
                         const std::vector<names::name>& firstNames);

// Whom "Meet someone" looks for: a woman for a man, a man for anyone else. Nobody while
// taken, nor when the first-name table holds no row of that gender (drawing again until
// the gender fits could never end).
enum class meetingAnswer { alreadyTaken, nobody, someone };
struct meeting {
    meetingAnswer answer = meetingAnswer::nobody;
    std::string wanted;  // the partner's gender
};
meeting meetingSomeone(int taken, const std::string& myGender,
                       const std::vector<names::name>& firstNames);

// What a date comes to and does: with no hour left, the lost time costs 5 happiness and 5
// on the meter; with a partner of neither gender text, nothing; otherwise 5 happiness, 5 on
// the meter and two hours (the hours left never below 0: stats::hoursAfter).
enum class dateAnswer { noTime, noPartner, date };
struct dateOutcome {
    dateAnswer answer = dateAnswer::noPartner;
    float happiness = 0;
    float meter = 0;    // the change, through the bounded meter operation
    int hoursLeft = 0;  // the hours left after a date (unchanged otherwise)
};
dateOutcome goingOnADate(int hoursLeft, const std::string& partnerGender);

// An argument with the partner: the row's change lands on the meter as it is (unbounded),
// then 5 happiness and 5 on the meter go through the bounded operations.
struct partnerArgument {
    float meter = 0;  // after the row's change
    float happiness = -5;
    float meterChange = -5;
};
partnerArgument arguingWithPartner(float meter, float change);
// The partner leaves once an argument has left the meter here.
bool partnerLeaves(float meter);

// How a relationship ended, kept with the ex.
inline constexpr const char* kIEndedIt = "I broke up with them.";
inline constexpr const char* kTheyEndedIt = "They broke up with me.";
inline constexpr const char* kHookUp = "We hooked up once.";

// The ex a relationship leaves (a partner's break-up, the character's, or a hook-up): the
// entry is not yet on the exes list.
exList exOf(const std::string& name, const std::string& gender, float exRelationship, int age,
            const std::string& howItEnded, int endedOnDay, int index);

// A classmate who was the partner, once it is over: no longer dating, never to be asked out
// again, and the partner's health as their meter.
classmatesList afterDating(classmatesList classmate, float partnersHealth);

}  // namespace social
