/*
 * Works out buddy counts, buddiness after a meeting and answers to a date request from its
 * arguments alone, changing no state.
 */
#include "social/buddyRules.h"

#include "day/statRules.h"
#include "state/genders.h"

namespace social {

std::optional<drawRange> buddyCountDraw(float socialLife) {
    // Bounds are inclusive: 40 still draws from the first range, 40.5 from the second.
    if (socialLife <= kFewBuddiesUpTo) return drawRange{0, 2};
    if (socialLife <= kSomeBuddiesUpTo) return drawRange{1, 4};
    if (socialLife <= kManyBuddiesUpTo) return drawRange{2, 8};
    return std::nullopt;
}

buddyMeeting arguingWithBuddy(float buddiness, float change) {
    float after = buddiness + change;
    if (after <= 0) after = kLowestBuddiness;
    return {.buddiness = after};
}

buddyMeeting hangingOutWithBuddy(float buddiness, float change) {
    float after = buddiness + change;
    if (after >= stats::kHighest) after = stats::kHighest;
    return {.buddiness = after, .hours = -kBuddyHangOutHours};
}

buddyAnswer askingBuddyOut(int taken, const std::string& myGender, const buddyList* buddy) {
    // Checked before the null test, so a taken character gets doubleDate even with no buddy open.
    if (taken != 0) return buddyAnswer::doubleDate;
    if (!buddy) return buddyAnswer::none;
    // Exactly 40 passes on to the gender check.
    if (buddy->buddiness < kBuddyAskOutAtLeast) return buddyAnswer::rejected;
    return genders::askedOutBy<buddyAnswer>(buddy->buddyGender, myGender);
}

}  // namespace social
