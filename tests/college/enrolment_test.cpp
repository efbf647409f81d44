// The rules of enrolment without a scene: which courses a character's intelligence is
// offered (both ends of a range included, the nearest ones when none holds it) and which
// colleges teach a stream.
#include "college/enrolment.h"

#include <gtest/gtest.h>

namespace {

// Together the ranges cover 1 to 99 without a gap, so only an intelligence below 1 or above 99
// finds no course here. Law overlaps the other three, which is what gives the cases with two
// offers. History stands last although its range starts below that of Physics, so the rows are not
// sorted by range.
std::vector<curriculumNames::name> courses() {
    return {{"Poetry", "Arts", "Arts", 1, 40},
            {"Law", "Social", "Law", 30, 70},
            {"Physics", "Science", "Science", 60.5f, 99},
            {"History", "Arts", "Arts", 41, 60}};
}

// Keeps the order and any duplicates, so comparing the result with a list checks sequence and
// count as well as membership.
std::vector<std::string> namesOf(const std::vector<chooseCourse>& offered) {
    std::vector<std::string> out;
    for (const auto& c : offered) out.push_back(c.courseName);
    return out;
}

TEST(Enrolment, TheCoursesWhoseRangeHoldsTheIntelligenceInTableOrder) {
    struct Case {
        float intelligence;
        std::vector<std::string> offered;
    } cases[] = {
        {1, {"Poetry"}},          {30, {"Poetry", "Law"}},  {40, {"Poetry", "Law"}},
        {40.5f, {"Law"}},         {41, {"Law", "History"}}, {60.5f, {"Law", "Physics"}},
        {70, {"Law", "Physics"}}, {99, {"Physics"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intelligence);
        // Starts as the opposite of the expected value, so the check fails unless the call itself
        // clears the flag.
        bool nearest = true;
        const auto offered = college::offeredCourses(courses(), c.intelligence, nearest);
        EXPECT_EQ(namesOf(offered), c.offered);
        EXPECT_FALSE(nearest);
    }
    // The candidate carries the row's stream and range, and no type.
    bool nearest = false;
    // Both Law and History hold 50; Law is the earlier row, so it is the front one.
    const auto law = college::offeredCourses(courses(), 50, nearest).front();
    EXPECT_EQ(law.courseName, "Law");
    EXPECT_EQ(law.stream, "Law");
    EXPECT_EQ(law.type, "");
    EXPECT_EQ(law.minIntelligence, 30);
    EXPECT_EQ(law.maxIntelligence, 70);
}

TEST(Enrolment, AnIntelligenceNoCourseTakesGetsTheNearestOnes) {
    struct Case {
        std::vector<curriculumNames::name> rows;
        float intelligence;
        std::vector<std::string> offered;
    } cases[] = {
        {courses(), 0, {"Poetry"}},
        {courses(), 120, {"Physics"}},
        // Two as near as each other are both offered.
        {{{"A", "", "x", 10, 20}, {"B", "", "y", 30, 40}, {"C", "", "z", 50, 60}}, 25, {"A", "B"}},
    };
    // 0 lies 1 below Poetry and 120 lies 21 above Physics. In the last case 25 is 5 from A's upper
    // end and 5 from B's lower end, while C is 25 away and stays out.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intelligence);
        bool nearest = false;
        EXPECT_EQ(namesOf(college::offeredCourses(c.rows, c.intelligence, nearest)), c.offered);
        EXPECT_TRUE(nearest);
    }
    // With no rows there is nothing near to fall back on, so the list is empty and the flag must
    // go from true to false.
    bool nearest = true;
    EXPECT_TRUE(college::offeredCourses({}, 50, nearest).empty());
    EXPECT_FALSE(nearest);
}

TEST(Enrolment, TheCollegesOfExactlyTheStreamElseAnyCollege) {
    // West's lower-case stream shows that the match is case-sensitive: "Arts" gives North and East
    // only. No row has Medicine, so that case gets all four in table order.
    const std::vector<universityName::name> rows = {{"North", "X", "Public", "Arts"},
                                                    {"South", "X", "Public", "Law"},
                                                    {"East", "X", "Private", "Arts"},
                                                    {"West", "X", "Private", "arts"}};
    struct Case {
        const char* stream;
        std::vector<std::string> teaching;
    } cases[] = {
        {"Arts", {"North", "East"}},
        {"Law", {"South"}},
        {"Medicine", {"North", "South", "East", "West"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stream);
        std::vector<std::string> got;
        for (const auto& u : college::teachingColleges(rows, c.stream))
            got.push_back(u.nameCollege);
        EXPECT_EQ(got, c.teaching);
    }
    EXPECT_EQ(college::teachingColleges(rows, "Law").front().stream, "Law");
    // The fallback to any college still yields nothing when there are no rows.
    EXPECT_TRUE(college::teachingColleges({}, "Law").empty());
}

}  // namespace
