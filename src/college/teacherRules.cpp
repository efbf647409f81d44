/*
 * Judges the meter before the change: 16 with -5 still reacts, ending at 11.
 */
#include "college/teacherRules.h"

namespace college {

teacherArgument arguingWithTeacher(float meter, float change) {
    if (meter <= kNoReactionAtMost) return {.meter = kNoReactionAtMost, .reacts = false};
    return {.meter = meter + change, .reacts = true};
}

}  // namespace college
