#include "social/buddyRules.h"

namespace social {

std::optional<drawRange> buddyCountDraw(float socialLife) {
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
    if (after >= kBuddinessCap) after = kBuddinessCap;
    return {.buddiness = after, .hours = -kBuddyHangOutHours};
}

buddyAnswer askingBuddyOut(int taken, const std::string& myGender, const buddyList* buddy) {
    if (taken != 0) return buddyAnswer::doubleDate;
    if (!buddy) return buddyAnswer::none;
    if (buddy->buddiness < kBuddyAskOutAtLeast) return buddyAnswer::rejected;
    const std::string& them = buddy->buddyGender;
    if ((them == "Male" && myGender == "Female") || (them == "Female" && myGender == "Male"))
        return buddyAnswer::yes;
    if (them == "Female" && myGender == "Female") return buddyAnswer::straightShe;
    if (them == "Male" && myGender == "Male") return buddyAnswer::straightHe;
    return buddyAnswer::none;
}

}  // namespace social
