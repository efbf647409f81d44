/*
 * Works out the outcome of an argument, a hang-out or an invitation from the values passed in, and
 * leaves it to the caller to write the new meter and apply the costs.
 */
#include "college/classmateRules.h"

#include "day/statRules.h"
#include "state/genders.h"

namespace college {

classmateMeeting arguingWithClassmate(float meter, float change) {
    float after = meter + change;
    // The floor also lifts: 18 with a change of -10 gives 15, and so does 10 with a change of +2.
    if (after <= kArgumentFloor) after = kArgumentFloor;
    return {.meter = after, .happiness = -5};
}

classmateMeeting hangingOutWithClassmate(float meter, float change) {
    // A meter of 20 is refused and becomes 15; 21 goes on to the row's change.
    if (meter <= kHangOutRefusedAtMost)
        return {.meter = kArgumentFloor, .hours = -kHangOutHours, .refused = true};
    float after = meter + change;
    if (after >= stats::kHighest) after = stats::kHighest;
    return {.meter = after, .hours = -kHangOutHours};
}

classmateAnswer askingClassmateOut(int taken, const std::string& myGender,
                                   const classmatesList* mate) {
    if (taken != 0) return classmateAnswer::doubleDate;
    if (!mate) return classmateAnswer::none;
    // Exactly 40 passes. The null test above has to come before this read.
    if (mate->classmateRelationship < kAskOutAtLeast) return classmateAnswer::rejected;
    if (mate->datedPlayerInPast != 0) return classmateAnswer::datedBefore;
    return genders::askedOutBy<classmateAnswer>(mate->classmateGender, myGender);
}

}  // namespace college
