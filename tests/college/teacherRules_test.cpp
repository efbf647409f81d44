// The rule of an argument with a teacher without a scene: at 15 or less the professor no
// longer reacts and the meter rests at 15; above, the row's change, neither floored nor
// capped.
#include "college/teacherRules.h"

#include <gtest/gtest.h>

namespace {

TEST(TeacherRules, AtFifteenOrLessNoReactionAboveTheRowsChange) {
    struct Case {
        float meter, change, after;
        bool reacts;
    } cases[] = {
        {16, -10, 6, true},  // and the next argument rests it at 15
        {6, -10, 15, false},      {15, -10, 15, false}, {15, 20, 15, false},
        {15.5f, -1, 14.5f, true}, {95, 10, 105, true},  // never capped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.meter << " " << c.change);
        const college::teacherArgument a = college::arguingWithTeacher(c.meter, c.change);
        EXPECT_FLOAT_EQ(a.meter, c.after);
        EXPECT_EQ(a.reacts, c.reacts);
    }
}

}  // namespace
