// The random draws the rules depend on: whole-number ranges leave out their upper end, real
// ranges include both, a seed repeats a life, and the scripted double forces a draw.
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace platform {
namespace {

constexpr int kDraws = 20000;

TEST(RandomTest, IntRangeGivesEveryValueFromAUpToButNotB) {
    struct Case {
        int a, b;
    };
    // The rules' own ranges: a die for events, sleep hours, a percentage, a pick from a table.
    const Case cases[] = {{0, 10}, {5, 10}, {0, 2}, {-3, 3}, {1, 100}};
    SeededRandom random(12345);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << ".." << c.b);
        std::set<int> seen;
        for (int i = 0; i < kDraws; ++i) {
            int v = random.Range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LT(v, c.b);
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.b - c.a));
    }
}

// The widest ranges: the span itself does not fit an int, and no draw may leave the range.
TEST(RandomTest, TheWidestIntRangesStayWithin) {
    const int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    SeededRandom random(7);
    bool negative = false, positive = false;
    for (int i = 0; i < kDraws; ++i) {
        int v = random.Range(lo, hi);
        ASSERT_LT(v, hi);
        negative = negative || v < 0;
        positive = positive || v > 0;
        ASSERT_GE(random.Range(hi - 1, hi), hi - 1);
        ASSERT_EQ(random.Range(lo, lo + 1), lo);
    }
    EXPECT_TRUE(negative);
    EXPECT_TRUE(positive);
}

TEST(RandomTest, AnEmptyIntRangeGivesItsStart) {
    SeededRandom random(3);
    for (int a : {0, 7, -4}) {
        EXPECT_EQ(random.Range(a, a), a);
        EXPECT_EQ(random.Range(a, a - 5), a);
    }
}

TEST(RandomTest, FloatRangeStaysWithinAndBothEndsCanCome) {
    SeededRandom random(99);
    for (auto [a, b] : {std::pair{0.0f, 1.0f}, std::pair{-2.5f, 7.25f}, std::pair{5.0f, 9.0f}}) {
        SCOPED_TRACE(::testing::Message() << a << ".." << b);
        float lo = b, hi = a;
        for (int i = 0; i < kDraws; ++i) {
            float v = random.Range(a, b);
            ASSERT_GE(v, a);
            ASSERT_LE(v, b);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // Spread over the whole range, not stuck in part of it.
        EXPECT_LT(lo, a + (b - a) * 0.01f);
        EXPECT_GT(hi, b - (b - a) * 0.01f);
    }
    // A range two floats wide: both ends must turn up.
    const float a = 1.0f;
    const float b = std::nextafter(a, 2.0f);
    bool sawA = false, sawB = false;
    for (int i = 0; i < 1000; ++i) {
        float v = random.Range(a, b);
        ASSERT_TRUE(v == a || v == b) << v;
        sawA = sawA || v == a;
        sawB = sawB || v == b;
    }
    EXPECT_TRUE(sawA);
    EXPECT_TRUE(sawB);
    EXPECT_EQ(random.Range(3.5f, 3.5f), 3.5f);
    EXPECT_EQ(random.Range(3.5f, 1.0f), 3.5f);
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
    auto draws = [](SeededRandom& r) {
        std::vector<float> out;
        for (int i = 0; i < 200; ++i) {
            out.push_back(static_cast<float>(r.Range(0, 1000)));
            out.push_back(r.Range(0.0f, 1.0f));
        }
        return out;
    };
    SeededRandom first(42), second(42), other(43);
    const auto a = draws(first);
    EXPECT_EQ(a, draws(second));
    EXPECT_NE(a, draws(other));
    first.seed(42);
    EXPECT_EQ(a, draws(first));
}

TEST(RandomTest, ScriptedRandomHandsOutQueuedValuesClampedThenFallsBack) {
    ScriptedRandom scripted(5);
    scripted.pushInt(3);
    scripted.pushInt(10);  // beyond the range asked for
    scripted.pushInt(-7);
    scripted.pushInt(4);  // asked with an empty range
    scripted.pushFloat(0.25f);
    scripted.pushFloat(9.0f);
    scripted.pushFloat(-1.0f);

    EXPECT_EQ(scripted.Range(0, 10), 3);
    EXPECT_EQ(scripted.Range(0, 10), 9);  // never the excluded upper end
    EXPECT_EQ(scripted.Range(0, 10), 0);
    EXPECT_EQ(scripted.Range(6, 6), 6);
    EXPECT_EQ(scripted.pendingInts(), 0u);
    EXPECT_EQ(scripted.Range(0.0f, 1.0f), 0.25f);
    EXPECT_EQ(scripted.Range(0.0f, 1.0f), 1.0f);  // a float range includes its upper end
    EXPECT_EQ(scripted.Range(0.0f, 1.0f), 0.0f);
    EXPECT_EQ(scripted.pendingFloats(), 0u);

    // Dry: the same draws as a seeded source with the fallback seed.
    SeededRandom same(5);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(scripted.Range(0, 100), same.Range(0, 100));
        EXPECT_EQ(scripted.Range(2.0f, 3.0f), same.Range(2.0f, 3.0f));
    }
}

}  // namespace
}  // namespace platform
