// The rule of the dating app without a scene: whether opening it shows a card and of whom.
#include "social/datingAppRules.h"

#include <gtest/gtest.h>

namespace {

using social::appAnswer;

TEST(DatingAppRules, ACardOfTheOtherGenderForTheSingle) {
    const std::vector<names::name> both = {{"Sam", "Male", "", "", ""},
                                           {"Noa", "Female", "", "", ""}};
    const std::vector<names::name> men = {{"Sam", "Male", "", "", ""}};
    struct Case {
        int taken;
        const char* me;
        const std::vector<names::name>& rows;
        appAnswer answer;
        const char* wanted;
    } cases[] = {
        {0, "Male", both, appAnswer::card, "Female"},  {0, "Female", both, appAnswer::card, "Male"},
        {0, "Male", men, appAnswer::nobody, "Female"}, {0, "Female", men, appAnswer::card, "Male"},
        {0, "", both, appAnswer::noCard, ""},  // neither gender text: no card
        {1, "Male", both, appAnswer::doubleDate, ""},  {1, "", both, appAnswer::doubleDate, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.taken << " '" << c.me << "'");
        const social::appOpening o = social::openingTheApp(c.taken, c.me, c.rows);
        EXPECT_EQ(o.answer, c.answer);
        EXPECT_EQ(o.wanted, c.wanted);
    }
}

}  // namespace
