// The two ways the game draws from a content table: the uniform pick with its remembered
// index, and the band pick.
#include "state/tables.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/Random.h"

namespace {

// The table keeps a pointer to the caller's random source, which must therefore outlive the
// returned table.
names threeNames(platform::Random& random) {
    names t;
    t.all_names = {
        {"Ana", "Female", "", "", ""}, {"Leo", "Male", "", "", ""}, {"Mia", "Female", "", "", ""}};
    t.random = &random;
    return t;
}

}  // namespace

TEST(UniformPick, AOneRowTableAlwaysReturnsItAndSetsIndexZero) {
    platform::SeededRandom random(7);
    names t;
    t.all_names = {{"Ana", "Female", "", "", ""}};
    t.random = &random;
    t.index = 5;  // whatever was authored, a draw overwrites it
    for (int i = 0; i < 20; ++i) {
        // Compares addresses, because the pick returns a reference to the row inside the table
        // rather than a copy.
        EXPECT_EQ(&t.PickRandomly(), &t.all_names[0]);
        EXPECT_EQ(t.index, 0);
    }
    lastnames l;
    l.all_names = {{"Okafor", "", "", ""}};
    l.random = &random;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(&l.PickRandomly(), &l.all_names[0]);
}

TEST(UniformPick, EveryRowCanComeUpIncludingTheLast) {
    platform::ScriptedRandom random;
    names t = threeNames(random);
    // Scripted draws come out in the order they were pushed, so 2 gives Mia and then 0 gives Ana.
    random.pushInt(2);  // scripted draws are clamped into the asked range: 2 only if 0..2
    random.pushInt(0);
    EXPECT_EQ(t.PickRandomly().Name, "Mia");
    EXPECT_EQ(t.PickRandomly().Name, "Ana");

    platform::SeededRandom seeded(3);
    t.random = &seeded;
    std::set<int> seen;
    // With three equally likely rows, the chance that 200 draws miss a given one is (2/3)^200,
    // practically nil, and the fixed seed makes each run the same. Comparing the whole set also
    // catches an index outside 0 to 2.
    for (int i = 0; i < 200; ++i) {
        t.PickRandomly();
        seen.insert(t.index);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST(UniformPick, ChooseNameReReadsTheLastDraw) {
    platform::ScriptedRandom random;
    names t = threeNames(random);
    random.pushInt(1);
    const names::name& drawn = t.PickRandomly();
    EXPECT_EQ(&t.ChooseName(), &drawn);
    EXPECT_EQ(t.ChooseName().GetGender(), "Male");

    // Two draws with no re-read between them: the second replaces the first, so index 2, Mia, is
    // what ChooseName gives.
    random.pushInt(0);
    random.pushInt(2);
    t.PickRandomly();
    t.PickRandomly();
    EXPECT_EQ(t.ChooseName().GetName(), "Mia");
}

// Every table that remembers its index re-reads its own last draw, under its own name.
TEST(UniformPick, EachRememberingTableReReadsItsLastDraw) {
    platform::ScriptedRandom random;
    // The tables name their row list and their re-read method differently, so both are passed in.
    // The rows are sized before any draw, since resizing later could move them and leave the
    // returned references dangling. Drawing 3 and then 1 tells the last draw from the first: a
    // table that kept its first index would still say 3.
    auto check = [&](auto& table, auto& rows, auto reread) {
        rows.resize(4);
        table.random = &random;
        random.pushInt(3);
        random.pushInt(1);
        table.PickRandomly();
        const auto& second = table.PickRandomly();
        EXPECT_EQ(table.index, 1);
        EXPECT_EQ(&reread(table), &second);
        EXPECT_EQ(&second, &rows[1]);
    };
    personalityTraits p;
    // The auto& return type keeps the result a reference to the row; a plain auto would return a
    // copy, which has no address to compare.
    check(
        p, p.m_Items, [](const personalityTraits& t) -> auto& { return t.ChooseIndex(); });
    eventscontainer e;
    check(
        e, e.all_names, [](const eventscontainer& t) -> auto& { return t.Chosen(); });
    arguments a;
    check(
        a, a.m_Items, [](const arguments& t) -> auto& { return t.Chosen(); });
    hangOut h;
    check(
        h, h.m_Items, [](const hangOut& t) -> auto& { return t.Chosen(); });
    fights f;
    check(
        f, f.m_Items, [](const fights& t) -> auto& { return t.Chosen(); });
}

TEST(UniformPickDeathTest, DrawingFromAnEmptyTableIsALoudError) {
    platform::SeededRandom random(1);
    eventscontainer e;
    e.random = &random;
    // The draw runs in a child process that must die, and its error output must name the table
    // before the word empty.
    EXPECT_DEATH(e.PickRandomly(), "eventscontainer.*empty");
}

namespace {

// Builds a table from (min, max) pairs, naming each row after its band, such as "0-49", so that a
// failure can say which table it was.
std::vector<householdIncome::name> intBands(std::initializer_list<std::pair<int, int>> bands) {
    std::vector<householdIncome::name> rows;
    for (auto [lo, hi] : bands) {
        householdIncome::name row;
        row.houseHoldName = std::to_string(lo) + "-" + std::to_string(hi);
        row.minProbability = lo;
        row.maxProbability = hi;
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

TEST(BandPick, TakesTheFirstRowWhoseBandHoldsTheDraw) {
    struct Case {
        std::initializer_list<std::pair<int, int>> bands;
        int r;
        int expected;  // row, or -1 for none
    };
    // Both ends belong to the band: 49 falls in 0-49 and 50 in 50-99. A draw in a gap finds no
    // row, as 50 does between 40 and 60.
    const Case cases[] = {
        {{{0, 49}, {50, 99}}, 49, 0},  {{{0, 49}, {50, 99}}, 50, 1},
        {{{0, 49}, {50, 99}}, 0, 0},   {{{0, 49}, {50, 99}}, 99, 1},
        {{{0, 40}, {60, 99}}, 50, -1}, {{{0, 60}, {40, 99}}, 50, 0},  // overlap: earlier row
        {{{30, 30}}, 30, 0},           {{{30, 30}}, 31, -1},
    };
    for (const Case& c : cases) {
        // The pick returns a pointer into this vector, so the expected row must be taken from the
        // same one.
        auto rows = intBands(c.bands);
        const householdIncome::name* got = bandPick(rows, c.r);
        const householdIncome::name* want = c.expected < 0 ? nullptr : &rows[c.expected];
        EXPECT_EQ(got, want) << "r = " << c.r << ", first band " << rows[0].houseHoldName;
    }
    // An empty table gives null here, where the uniform pick ends the program; callers of the band
    // pick have to handle null in any case, because of gaps.
    EXPECT_EQ(bandPick(std::vector<householdIncome::name>{}, 10), nullptr);
}

// The bounds must not be cut to whole numbers: 49.5 would become 49, and the draw 49 would wrongly
// land in the second row instead of in the gap.
TEST(BandPick, FloatBandsCompareTheDrawAsAFloat) {
    std::vector<personalityTraits::Item> rows(2);
    rows[0].minProbability = 0;
    rows[0].maxProbability = 48.5f;
    rows[1].minProbability = 49.5f;  // 49 falls between the bands
    rows[1].maxProbability = 99;
    EXPECT_EQ(bandPick(rows, 48), &rows[0]);
    EXPECT_EQ(bandPick(rows, 49), nullptr);
    EXPECT_EQ(bandPick(rows, 50), &rows[1]);
}
