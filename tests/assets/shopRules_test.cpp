// The shop's rules without a game: the tier of a draw and the price band of a condition for
// each category, when a stock is built anew, what buying comes to, and the selling price.
#include "assets/shopRules.h"

#include <gtest/gtest.h>

namespace {

using shopping::kGadgets;
using shopping::kVehicles;

TEST(ShopRules, EachCategoryHasItsOwnTierAndBandMarks) {
    const struct {
        const shopping::category& of;
        int pick, tier;
    } tiers[] = {
        {kVehicles, 0, 1},  {kVehicles, 10, 1}, {kVehicles, 11, 2}, {kVehicles, 50, 2},
        {kVehicles, 51, 3}, {kVehicles, 99, 3}, {kGadgets, 10, 1},  {kGadgets, 11, 2},
        {kGadgets, 35, 2},  {kGadgets, 36, 3},  {kGadgets, 99, 3},
    };
    for (const auto& t : tiers)
        EXPECT_EQ(shopping::tierOf(t.pick, t.of.tierTwoUpTo), t.tier)
            << t.of.typeName << " draw " << t.pick;

    // Price points 40, 120, 220.
    const struct {
        const shopping::category& of;
        int condition;
        float low, high;
        int band;
    } bands[] = {
        {kVehicles, 0, 20, 40, 1},   {kVehicles, 10, 20, 40, 1},   {kVehicles, 11, 40, 120, 2},
        {kVehicles, 50, 40, 120, 2}, {kVehicles, 51, 120, 220, 3}, {kVehicles, 99, 120, 220, 3},
        {kGadgets, 10, 20, 40, 1},   {kGadgets, 11, 40, 120, 2},   {kGadgets, 20, 40, 120, 2},
        {kGadgets, 21, 120, 220, 3}, {kGadgets, 50, 120, 220, 3},
    };
    for (const auto& b : bands) {
        SCOPED_TRACE(testing::Message() << b.of.typeName << " condition " << b.condition);
        const shopping::priceBand band =
            shopping::priceBandOf(b.condition, b.of.middleBandUpTo, 40, 120, 220);
        EXPECT_EQ(band.low, b.low);
        EXPECT_EQ(band.high, b.high);
        EXPECT_EQ(band.band, b.band);
    }
    EXPECT_STREQ(kVehicles.typeName, "Vehicle");
    EXPECT_STREQ(kGadgets.typeName, "Gadget");
}

TEST(ShopRules, AStockOfTwoOrFewerIsBuiltAnew) {
    EXPECT_TRUE(shopping::stockTooSmall(1, 0));
    EXPECT_TRUE(shopping::stockTooSmall(1, 2));
    EXPECT_FALSE(shopping::stockTooSmall(1, 3));
    EXPECT_FALSE(shopping::stockTooSmall(0, 0));  // not built yet: its build is to come
    EXPECT_FALSE(shopping::stockTooSmall(2, 1));  // only a finished build's mark counts
}

TEST(ShopRules, OnlyMoreThanThePriceBuysAndTheWholeDollarsArePaid) {
    const struct {
        float cost;
        int bank;
        bool bought;
        int paid;
        float happiness, popularity;
    } cases[] = {
        {99.6f, 100, true, 99, 10, 5},  // shown as $100, paid 99
        {99.6f, 99, false, 0, -5, 0},
        {100.0f, 100, false, 0, -5, 0},  // a balance exactly the price is refused
        {100.0f, 101, true, 100, 10, 5},
        {0.4f, 1, true, 0, 10, 5},
        {5.0f, -10, false, 0, -5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cost << " with " << c.bank);
        const shopping::purchase p = shopping::buying(c.cost, c.bank);
        EXPECT_EQ(p.bought, c.bought);
        EXPECT_EQ(p.paid, c.paid);
        EXPECT_EQ(p.happiness, c.happiness);
        EXPECT_EQ(p.popularity, c.popularity);
        EXPECT_EQ(p.sellingPrice, c.bought ? shopping::sellingPrice(c.cost) : 0);
    }
}

TEST(ShopRules, AnOwnedAssetSellsForItsPriceDividedByOnePointTwo) {
    EXPECT_FLOAT_EQ(shopping::sellingPrice(99.6f), 83.0f);
    EXPECT_FLOAT_EQ(shopping::sellingPrice(1200.0f), 1000.0f);
    EXPECT_FLOAT_EQ(shopping::sellingPrice(0.0f), 0.0f);
}

}  // namespace
