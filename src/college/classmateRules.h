// The rules of classmates, as plain functions: what an argument and a hang-out do to the
// classmate's meter and to the character, and what a classmate answers to being asked out.
// The behaviour (`classmates`) draws the row, then applies what these return and says it.
#pragma once

#include <string>

#include "state/player.h"

namespace college {

// An argument never leaves a classmate's meter below this.
inline constexpr float kArgumentFloor = 15;
// A classmate whose meter is this or less will not hang out, and sinks to the floor.
inline constexpr float kHangOutRefusedAtMost = 20;
// A classmate says no to a date below this meter.
inline constexpr float kAskOutAtLeast = 40;
// A hang-out takes these hours, whatever the answer.
inline constexpr int kHangOutHours = 3;

// What an argument or a hang-out with a classmate leaves: the classmate's meter, the changes
// to the character's happiness and hours, and whether the classmate refused.
struct classmateMeeting {
    float meter = 0;
    float happiness = 0;
    int hours = 0;
    bool refused = false;
};

// An argument: the row's change on the meter, floored; it costs 5 happiness and no time.
classmateMeeting arguingWithClassmate(float meter, float change);

// A hang-out: a classmate at the refusal mark or below refuses and sinks to the floor;
// otherwise the row's change on the meter, capped at the highest a statistic goes
// (stats::kHighest; a loss is not floored). Three hours either way.
classmateMeeting hangingOutWithClassmate(float meter, float change);

// What asking the open classmate out comes to (the last four as genders::askedOutBy answers).
enum class classmateAnswer {
    doubleDate,   // the character has a partner already
    rejected,     // the meter is below the mark
    datedBefore,  // they have dated before
    yes,
    straightShe,  // both female
    straightHe,   // both male
    none,         // nobody open, or a gender text that is neither
};
// `mate` is the open classmate (null: none is open).
classmateAnswer askingClassmateOut(int taken, const std::string& myGender,
                                   const classmatesList* mate);

}  // namespace college
