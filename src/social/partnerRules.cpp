/*
 * Plain values go in and a new value comes out: nothing here changes the character, the partner or
 * a list, so the caller has to apply what it gets back. Meeting someone builds on the search for a
 * wanted gender, dates and arguments return changes for the meter and happiness, and the last two
 * functions make the records an ended relationship leaves.
 */
#include "social/partnerRules.h"

#include <algorithm>
#include <utility>

#include "day/statRules.h"
#include "state/genders.h"

namespace social {

wantedPartner lookingFor(const std::string& myGender, const std::string& ifNeither,
                         const std::vector<names::name>& firstNames) {
    std::string wanted = genders::other(myGender).value_or(ifNeither);
    if (wanted.empty()) return {};
    const bool anyone = std::any_of(firstNames.begin(), firstNames.end(),
                                    [&](const names::name& n) { return n.Gender == wanted; });
    // The search must be finished before `wanted` is moved from, because its lambda reads it by
    // reference.
    return {std::move(wanted), anyone};
}

meeting meetingSomeone(int taken, const std::string& myGender,
                       const std::vector<names::name>& firstNames) {
    if (taken != 0) return {meetingAnswer::alreadyTaken, ""};
    const wantedPartner w = lookingFor(myGender, "Male", firstNames);
    return {w.anyone ? meetingAnswer::someone : meetingAnswer::nobody, w.gender};
}

dateOutcome goingOnADate(int hoursLeft, const std::string& partnerGender) {
    // Time is checked before the partner, so a day without hours costs 5 and 5 whatever the
    // partner's gender text.
    if (!stats::anHourLeft(hoursLeft))
        return {.answer = dateAnswer::noTime, .happiness = -5, .meter = -5, .hoursLeft = hoursLeft};
    if (partnerGender != "Male" && partnerGender != "Female")
        return {.answer = dateAnswer::noPartner, .hoursLeft = hoursLeft};
    // With 5 hours left 3 remain; with 1 left the result is 0.
    return {.answer = dateAnswer::date,
            .happiness = 5,
            .meter = 5,
            .hoursLeft = stats::hoursAfter(hoursLeft, -kDateHours)};
}

partnerArgument arguingWithPartner(float meter, float change) {
    return {.meter = meter + change};
}

bool partnerLeaves(float meter) {
    return meter <= kBreakUpAtMost;
}

exList exOf(const std::string& name, const std::string& gender, float exRelationship, int age,
            const std::string& howItEnded, int endedOnDay, int index) {
    exList ex;
    ex.howItEnded = howItEnded;
    ex.endedOnDay = endedOnDay;
    ex.exName = name;
    ex.exGender = gender;
    ex.exRelationship = exRelationship;
    ex.exAge = age;
    ex.index = index;
    ex.buttonInstantiated = 0;
    return ex;
}

classmatesList afterDating(classmatesList classmate, float partnersHealth) {
    // `classmate` is a copy, so the caller must assign the result back to its list.
    classmate.datingPlayer = 0;
    classmate.datedPlayerInPast = 1;
    classmate.classmateRelationship = partnersHealth;
    return classmate;
}

}  // namespace social
