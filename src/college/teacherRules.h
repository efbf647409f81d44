// The rule of an argument with a teacher, as a plain function: a professor whose meter has
// sunk to 15 or less no longer reacts (the meter rests at 15), any other takes the row's
// change, neither floored nor capped. The behaviour (`teachers`) draws the row and says it.
#pragma once

namespace college {

// A teacher at this meter or below no longer reacts to an argument.
inline constexpr float kNoReactionAtMost = 15;

struct teacherArgument {
    float meter = 0;
    bool reacts = false;  // false: nothing is shown or logged
};
teacherArgument arguingWithTeacher(float meter, float change);

}  // namespace college
