// The rules of buddies, as plain functions: how many a life makes by its popularity, what an
// argument and a hang-out do to a buddy's buddiness and to the character, and what a buddy
// answers to being asked out. The behaviour (`buddies`) draws, then applies what these
// return and says it.
#pragma once

#include <optional>
#include <string>

#include "state/player.h"

namespace social {

// The social life up to which a life makes few buddies, then some, then many.
inline constexpr float kFewBuddiesUpTo = 40;
inline constexpr float kSomeBuddiesUpTo = 70;
inline constexpr float kManyBuddiesUpTo = 100;
// An argument never leaves less buddiness than this; a hang-out never more than the highest a
// statistic goes (stats::kHighest).
inline constexpr float kLowestBuddiness = 1;
// A buddy says no to a date below this buddiness.
inline constexpr float kBuddyAskOutAtLeast = 40;
// A hang-out with a buddy takes these hours.
inline constexpr int kBuddyHangOutHours = 3;

// A whole number to draw: from `from` up to but excluding `upTo`.
struct drawRange {
    int from = 0;
    int upTo = 0;
    bool operator==(const drawRange&) const = default;
};

// The draw of the buddy count (a life makes one more buddy than the count drawn): 0 to 1 up
// to 40 popularity, 1 to 3 up to 70, 2 to 7 up to 100. Above 100 nothing is drawn.
std::optional<drawRange> buddyCountDraw(float socialLife);

// What an argument or a hang-out with a buddy leaves: the buddy's buddiness and the change
// to the character's hours.
struct buddyMeeting {
    float buddiness = 0;
    int hours = 0;
};
// An argument: the row's change, and a result of 0 or less becomes 1. No time is spent.
buddyMeeting arguingWithBuddy(float buddiness, float change);
// A hang-out: the row's change, capped (a loss is not floored); three hours.
buddyMeeting hangingOutWithBuddy(float buddiness, float change);

// What asking the open buddy out comes to (the last four as genders::askedOutBy answers).
enum class buddyAnswer {
    doubleDate,   // the character has a partner already
    rejected,     // buddiness below the mark
    yes,          // the buddy leaves the list and becomes the partner
    straightShe,  // both female
    straightHe,   // both male
    none,         // nobody open, or a gender text that is neither
};
// `buddy` is the open buddy (null: none is open).
buddyAnswer askingBuddyOut(int taken, const std::string& myGender, const buddyList* buddy);

}  // namespace social
