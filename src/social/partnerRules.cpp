#include "social/partnerRules.h"

#include <algorithm>

#include "day/statRules.h"

namespace social {

meeting meetingSomeone(int taken, const std::string& myGender,
                       const std::vector<names::name>& firstNames) {
    if (taken != 0) return {meetingAnswer::alreadyTaken, ""};
    const std::string wanted = myGender == "Male" ? "Female" : "Male";
    const bool anyone = std::any_of(firstNames.begin(), firstNames.end(),
                                    [&](const names::name& n) { return n.Gender == wanted; });
    return {anyone ? meetingAnswer::someone : meetingAnswer::nobody, wanted};
}

dateOutcome goingOnADate(int hoursLeft, const std::string& partnerGender) {
    if (!stats::anHourLeft(hoursLeft))
        return {.answer = dateAnswer::noTime, .happiness = -5, .meter = -5, .hoursLeft = hoursLeft};
    if (partnerGender != "Male" && partnerGender != "Female")
        return {.answer = dateAnswer::noPartner, .hoursLeft = hoursLeft};
    return {.answer = dateAnswer::date,
            .happiness = 5,
            .meter = 5,
            .hoursLeft = std::max(0, hoursLeft - kDateHours)};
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
    classmate.datingPlayer = 0;
    classmate.datedPlayerInPast = 1;
    classmate.classmateRelationship = partnersHealth;
    return classmate;
}

}  // namespace social
