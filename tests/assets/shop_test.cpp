// The shop on the real main scene: stocks built from the catalogue's flags, offers drawn by
// tier with a condition and a price in the band of that condition, buying and its refusal,
// and leaving. Draws are forced with a scripted random source.
#include <gtest/gtest.h>

#include "assets/assets.h"
#include "assets/assetsButton.h"
#include "state/Content.h"
#include "support/Harness.h"
#include "ui/ListPanel.h"

namespace {

// Makes a catalogue row that is either a vehicle or a gadget: vehicle 1 sets vehicles to 1 and
// gadgets to 0, vehicle 0 the reverse. The two upper price points follow c80, so the default 220
// gives condition90 230 and brandNew 320. properties and gadgetType get values other than 0 so
// that a stock which copied them would show it.
assetsScriptable::Item row(std::string name, int vehicle, int luxury, float c10 = 40,
                           float c50 = 120, float c80 = 220) {
    assetsScriptable::Item a;
    a.assetName = std::move(name);
    a.vehicles = vehicle;
    a.gadgets = 1 - vehicle;
    a.properties = 7;
    a.condition10 = c10;
    a.condition50 = c50;
    a.condition80 = c80;
    a.condition90 = c80 + 10;
    a.brandNew = c80 + 100;
    a.luxury = luxury;
    a.gadgetType = 5;
    return a;
}

// Makes a stock entry directly, without a build from the catalogue. One template serves
// vehicleAssetList and gadgetAssetList because the fields set here have the same names in both.
// condition90 and brandNew keep their defaults; the price bands tested below end at condition80.
template <class Entry>
Entry entry(std::string name, int luxury, float c10 = 40, float c50 = 120, float c80 = 220) {
    Entry e;
    e.assetName = std::move(name);
    e.condition10 = c10;
    e.condition50 = c50;
    e.condition80 = c80;
    e.luxury = luxury;
    return e;
}

class Shop : public ::testing::Test {
protected:
    // The bank is set once the new life exists and before the shop is opened, so every test of the
    // fixture starts inside the shop with 1000 to count from.
    void SetUp() override {
        auto r = std::make_unique<platform::ScriptedRandom>(3);
        // The raw pointer is taken before ownership moves into the options and on into the
        // harness. Moving a unique_ptr leaves the object in place, so the tests can go on queuing
        // values through it while the harness keeps the source alive.
        random = r.get();
        HarnessOptions o;
        o.random = std::move(r);
        h = std::make_unique<Harness>(std::move(o));
        h->newGame();
        h->record().Bank = 1000;
        h->play("press assetsButton");
    }

    // The lookup includes inactive objects because the tests also inspect the shop after it was
    // left, when its object is hidden.
    assets& shop() {
        return *h->game->engine.root()->FindIncludingInactive("Assets")->GetComponent<assets>();
    }
    storeGameInfo& store() { return h->game->storeGameInfo; }
    // A reference to the loaded catalogue itself, so a test can replace or rename rows; a change
    // reaches a stock only when that stock is built.
    std::vector<assetsScriptable::Item>& catalogue() {
        return h->game->content->assetsScriptable.m_Items;
    }
    // A built stock of these entries, as if the category had been opened before.
    void vehicleStock(std::vector<vehicleAssetList> stock) {
        // Marking the stock as generated keeps the opening from building one out of the catalogue.
        // This holds from three entries up, since a stock of two or fewer is rebuilt at each
        // opening, so tests that want one offer add entries of other tiers beside it.
        store().vehicleAssetLists = std::move(stock);
        store().vehicleListGenerated = 1;
    }
    void gadgetStock(std::vector<gadgetAssetList> stock) {
        store().gadgetAssetLists = std::move(stock);
        store().gadgetListGenerated = 1;
    }
    // The offer buttons on screen, in order.
    std::vector<assetsButton*> offers() {
        // A removed button can still be a child of the grid until its frame ends, so destroyed
        // children are left out of the count.
        std::vector<assetsButton*> out;
        for (auto& c : shop().mainList->grid->children())
            if (!c->destroyed()) out.push_back(c->GetComponent<assetsButton>());
        return out;
    }
    std::vector<std::string> offerNames() {
        std::vector<std::string> out;
        for (auto* b : offers()) out.push_back(b->assetName);
        return out;
    }
    // Queued integers are used up in order. A browse first takes one tier draw for every stock
    // entry and then one condition for each entry offered, so {0, 99, 99, 30} on three entries is
    // three tier draws and one condition.
    void push(std::initializer_list<int> ints) {
        for (int i : ints) random->pushInt(i);
    }
    // Opens the category and draws its offers, with enough time for all of them.
    void browse(const char* category, int stockSize) {
        h->play(std::string("press ") + category + "\nwait 0.5\npress " +
                (std::string(category) == "Vehicles" ? "buyVehicles" : "buyGadgets") + "\nwait " +
                std::to_string(0.1 + stockSize * 0.07));
    }

    // Not owned here: the harness holds the source, and the pointer is set in SetUp.
    platform::ScriptedRandom* random = nullptr;
    std::unique_ptr<Harness> h;
};

TEST_F(Shop, TheStockTakesTheRowsOfItsCategoryOneRowEveryHundredthOfASecond) {
    // Vehicles and gadgets alternate irregularly, so the expected lists check the filter by flag
    // as well as the catalogue's order.
    catalogue() = {row("Bike", 1, 3),  row("Earbuds", 0, 3), row("Moped", 1, 2),
                   row("Coupe", 1, 1), row("Laptop", 0, 2),  row("Sailboat", 1, 1)};
    h->play("press Vehicles\nwait 0.05");
    EXPECT_EQ(store().vehicleListGenerated, 0);  // 5 of the 6 rows gone through
    // That makes 0.067 seconds in all, enough for the sixth row and for the end of the build. The
    // generated flag goes up only then, so it tells a finished stock from a partial one.
    h->play("wait 0.017");
    ASSERT_EQ(store().vehicleListGenerated, 1);
    std::vector<std::string> names;
    for (const auto& v : store().vehicleAssetLists) names.push_back(v.assetName);
    EXPECT_EQ(names, (std::vector<std::string>{"Bike", "Moped", "Coupe", "Sailboat"}));
    // The second vehicle is the third catalogue row. Its 230 and 320 come from row(), which adds
    // 10 and 100 to the 220 of condition80.
    const vehicleAssetList& moped = store().vehicleAssetLists[1];
    EXPECT_EQ(moped.condition10, 40);
    EXPECT_EQ(moped.condition50, 120);
    EXPECT_EQ(moped.condition80, 220);
    EXPECT_EQ(moped.condition90, 230);
    EXPECT_EQ(moped.brandNew, 320);
    EXPECT_EQ(moped.luxury, 2);
    // The category flags and the unused columns are not copied.
    EXPECT_EQ(moped.vehicles + moped.gadgets + moped.properties + moped.gadgetType, 0);
    // Gadget rows were passed over on the way, yet opening one category builds only that
    // category's stock.
    EXPECT_TRUE(store().gadgetAssetLists.empty());

    h->play("press Gadgets\nwait 0.1");
    ASSERT_EQ(store().gadgetListGenerated, 1);
    ASSERT_EQ(store().gadgetAssetLists.size(), 2u);
    EXPECT_EQ(store().gadgetAssetLists[1].assetName, "Laptop");
}

TEST_F(Shop, OpeningTheCategoryAgainWhileItsStockIsBuiltNeverDoublesIt) {
    // Four vehicles put the stock above the size that is rebuilt at each opening, which the second
    // half of the test relies on.
    catalogue() = {row("Bike", 1, 3), row("Moped", 1, 2), row("Coupe", 1, 1), row("Van", 1, 2)};
    // The later presses come about two rows into the build, one of them after a switch to the
    // other category. A second build running beside the first, or a restart that kept the rows
    // already added, would leave more than four entries.
    h->play("press Vehicles\nwait 0.02\npress Vehicles\npress Gadgets\npress Vehicles\nwait 0.1");
    EXPECT_EQ(store().vehicleAssetLists.size(), 4u);
    EXPECT_EQ(store().vehicleListGenerated, 1);
    // Built once, it stays as built: a changed catalogue does not reach it.
    catalogue().push_back(row("Truck", 1, 2));
    // Leaving and entering again covers a new visit as well as a new press. With the added row a
    // rebuilt stock would have five entries.
    h->play("press backButtonPressed\npress assetsButton\npress Vehicles\nwait 0.1");
    EXPECT_EQ(store().vehicleAssetLists.size(), 4u);
}

// Browsing at once after opening the category waits for its stock instead of drawing from
// the part built so far (here: nothing yet, the gadgets come last in the catalogue).
TEST_F(Shop, ABrowseRightAfterOpeningWaitsForTheStock) {
    catalogue().clear();
    // Twenty cars at a hundredth of a second each keep the build away from the gadgets for 0.2
    // seconds, well past the browse at 0.05.
    for (int i = 0; i < 20; ++i) catalogue().push_back(row("Car " + std::to_string(i), 1, 2));
    catalogue().push_back(row("Drone", 0, 1));
    catalogue().push_back(row("Tablet", 0, 1));
    push({5, 5, 50, 50});  // both drawn in the first tier, then their conditions
    // After 0.05 seconds about five of the 22 rows are done. The browse must hold its draws until
    // the rest is through, at about 0.22 seconds; the last second leaves room for that and for
    // both buttons.
    h->play("press Gadgets\nwait 0.05\npress buyGadgets\nwait 1");
    EXPECT_EQ(store().gadgetAssetLists.size(), 2u);
    EXPECT_EQ(offerNames(), (std::vector<std::string>{"Drone", "Tablet"}));
    EXPECT_EQ(h->show("nonClickableBackground"), "hidden");
}

TEST_F(Shop, AStockOfTwoOrFewerIsBuiltAnewAtEveryOpening) {
    struct Case {
        int rows;
        bool rebuilt;
    };
    // Two and three rows are the two sides of the limit.
    for (Case c : {Case{1, true}, Case{2, true}, Case{3, false}}) {
        // The stock of the case before is thrown away and its flag lowered, so the first opening
        // of each case builds from the new rows.
        store().vehicleAssetLists.clear();
        store().vehicleListGenerated = 0;
        catalogue().clear();
        for (int i = 0; i < c.rows; ++i)
            catalogue().push_back(row("Old " + std::to_string(i), 1, 3));
        h->play("press Vehicles\nwait 0.1");
        ASSERT_EQ(store().vehicleAssetLists.size(), static_cast<size_t>(c.rows));
        // The number of rows is the same before and after a rebuild, so a changed name is what
        // tells a new stock from the old one.
        catalogue()[0].assetName = "New";
        h->play("press Vehicles\nwait 0.1");
        // The size must not grow even where the stock is rebuilt: the new rows replace the old
        // ones.
        ASSERT_EQ(store().vehicleAssetLists.size(), static_cast<size_t>(c.rows)) << c.rows;
        EXPECT_EQ(store().vehicleAssetLists[0].assetName == "New", c.rebuilt) << c.rows;
    }
}

TEST_F(Shop, EachTierIsOfferedWithItsChance) {
    // One draw from 0 to 99 per stock entry: a hundred entries of one tier, drawn every
    // number once, are offered as often as the tier's chance in a hundred.
    struct Case {
        bool vehicles;
        int tier;
        size_t offered;
    };
    // The three chances of a category add up to a hundred: 11 + 40 + 49 for vehicles and 11 + 25 +
    // 64 for gadgets. A tier-2 vehicle, for example, is offered for the draws 11 to 50, which are
    // 40 numbers.
    const Case cases[] = {{true, 1, 11},  {true, 2, 40},  {true, 3, 49},
                          {false, 1, 11}, {false, 2, 25}, {false, 3, 64}};
    for (const Case& c : cases) {
        if (c.vehicles)
            vehicleStock(
                std::vector<vehicleAssetList>(100, entry<vehicleAssetList>("Bike", c.tier)));
        else
            gadgetStock(std::vector<gadgetAssetList>(100, entry<gadgetAssetList>("Phone", c.tier)));
        // Only the hundred tier draws are queued. The conditions and prices that follow come from
        // the seed, as they do not affect how many entries are offered.
        for (int a = 0; a < 100; ++a) random->pushInt(a);
        h->play(c.vehicles ? "press Vehicles\npress buyVehicles\nwait 3.1"
                           : "press Gadgets\npress buyGadgets\nwait 3.1");
        EXPECT_EQ(
            c.vehicles ? shop().vehicleAssetListsHere.size() : shop().gadgetAssetListsHere.size(),
            c.offered)
            << (c.vehicles ? "vehicles" : "gadgets") << " tier " << c.tier;
        // The entries picked are counted first and their buttons only after this wait, because the
        // buttons appear one after another.
        h->play("wait 4");
        EXPECT_EQ(offers().size(), c.offered);
        EXPECT_EQ(h->show("nonClickableBackground"), "hidden");
        // Leaving empties the offers of this visit, so the next case counts its own.
        h->play("press backButtonPressed\npress assetsButton");
    }
}

TEST_F(Shop, TheTierBoundariesAndTheTiersNeverOffered) {
    // Entry tiers 1, 2, 3, then two that no draw matches.
    vehicleStock({entry<vehicleAssetList>("One", 1), entry<vehicleAssetList>("Two", 2),
                  entry<vehicleAssetList>("Three", 3), entry<vehicleAssetList>("Zero", 0),
                  entry<vehicleAssetList>("Four", 4)});
    gadgetStock({entry<gadgetAssetList>("One", 1), entry<gadgetAssetList>("Two", 2),
                 entry<gadgetAssetList>("Three", 3), entry<gadgetAssetList>("Zero", 0),
                 entry<gadgetAssetList>("Four", 4)});
    struct Case {
        bool vehicles;
        int draw;
        const char* offered;
    };
    // Both sides of each border are tried: 10 and 11, then 50 and 51 for vehicles but 35 and 36
    // for gadgets. For vehicles the ends 0 and 99 are included too.
    const Case cases[] = {{true, 0, "One"},    {true, 10, "One"},   {true, 11, "Two"},
                          {true, 50, "Two"},   {true, 51, "Three"}, {true, 99, "Three"},
                          {false, 10, "One"},  {false, 11, "Two"},  {false, 35, "Two"},
                          {false, 36, "Three"}};
    for (const Case& c : cases) {
        // Each of the five entries takes a draw of its own, so the same number is queued five
        // times. Whatever it is, a single entry matches, and the entries of tier 0 and 4 stay out.
        for (int i = 0; i < 5; ++i) random->pushInt(c.draw);
        h->play(c.vehicles ? "press Vehicles\npress buyVehicles\nwait 0.5"
                           : "press Gadgets\npress buyGadgets\nwait 0.5");
        EXPECT_EQ(offerNames(), std::vector<std::string>{c.offered})
            << (c.vehicles ? "vehicles" : "gadgets") << " draw " << c.draw;
        EXPECT_EQ(shop().pickNumber, c.draw);
    }
}

TEST_F(Shop, TheConditionPicksThePriceBand) {
    // Price points 40, 120, 220: half of 40 to 40, 40 to 120, 120 to 220.
    struct Case {
        bool vehicles;
        int condition;
        float low, high;
    };
    // The middle band ends at condition 50 for vehicles but already at 20 for gadgets. A condition
    // of 21 therefore prices a gadget between 120 and 220, where a vehicle would still lie between
    // 40 and 120.
    const Case cases[] = {{true, 0, 20, 40},     {true, 10, 20, 40},   {true, 11, 40, 120},
                          {true, 50, 40, 120},   {true, 51, 120, 220}, {true, 99, 120, 220},
                          {false, 10, 20, 40},   {false, 11, 40, 120}, {false, 20, 40, 120},
                          {false, 21, 120, 220}, {false, 50, 120, 220}};
    vehicleStock({entry<vehicleAssetList>("Bike", 1), entry<vehicleAssetList>("Van", 2),
                  entry<vehicleAssetList>("Car", 2)});
    gadgetStock({entry<gadgetAssetList>("Phone", 1), entry<gadgetAssetList>("Tablet", 2),
                 entry<gadgetAssetList>("Camera", 2)});
    for (const Case& c : cases) {
        for (float price : {-1e9f, 1e9f}) {  // clamped to the band's two ends
            push({0, 0, 0, c.condition});    // tier 1 for every entry: only the first is offered
            // The price is queued apart from the integers, as a float. Clamping returns the border
            // itself, so the exact comparison with low or high below holds.
            random->pushFloat(price);
            h->play(c.vehicles ? "press Vehicles\npress buyVehicles\nwait 0.4"
                               : "press Gadgets\npress buyGadgets\nwait 0.4");
            auto shown = offers();
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0]->conditionFloat, c.condition);
            EXPECT_EQ(shown[0]->conditionMeter->currentPercent, c.condition);
            EXPECT_EQ(shown[0]->typeName, c.vehicles ? "Vehicle" : "Gadget");
            EXPECT_EQ(shown[0]->price, price < 0 ? c.low : c.high)
                << (c.vehicles ? "vehicle" : "gadget") << " condition " << c.condition;
        }
    }
}

TEST_F(Shop, AnOfferOfNinetyNineSixtyShowsAHundredAndIsBoughtForNinetyNine) {
    // A condition of 30 puts the price between condition10 and condition50, here 80 to 120, so
    // 99.6 is used without clamping.
    vehicleStock({entry<vehicleAssetList>("Vintage Vespa", 1, 80, 120, 200),
                  entry<vehicleAssetList>("Van", 2), entry<vehicleAssetList>("Car", 2)});
    // The Vespa's 0 falls in tier 1, while 99 means tier 3 and leaves out the two tier-2 entries.
    // The 30 is the condition of the one offer.
    push({0, 99, 99, 30});
    random->pushFloat(99.6f);
    // Values in the middle of the scale let the gains of 10 and 5 show in full.
    h->record().happiness = 50;
    h->record().socialLife = 50;
    h->play("press Vehicles\npress buyVehicles");
    EXPECT_EQ(h->show("nonClickableBackground"), "shown");  // covers the shop while it fills
    // The run returns 1 because the press does not get through the cover.
    EXPECT_EQ(h->run("press Gadgets"), 1);
    h->play("wait 0.4");
    EXPECT_EQ(h->show("nonClickableBackground"), "hidden");
    EXPECT_EQ(h->show("assetOffer1"), "Vintage Vespa | shown | interactable");
    auto* offer = offers().at(0);
    EXPECT_EQ(offer->priceLabel->text(), "$:100");
    EXPECT_EQ(offer->assetTypeLabel->text(), "Vehicle");
    // The offer's button carries the tag that other code can find it by; leaving the shop must
    // make it disappear from this lookup again.
    EXPECT_EQ(h->game->engine.FindWithTag("assets"), &offer->gameObject());

    h->play("press Vintage Vespa");
    EXPECT_EQ(h->show("assetPopUP"), "shown");
    EXPECT_EQ(h->show("assetPopUPHeader"), "Vehicle");
    EXPECT_EQ(h->show("askText"), "Would you like to purchase a Vintage Vespa?");
    EXPECT_EQ(h->show("costText"), "Price : $100");
    EXPECT_EQ(h->show("conditionMeter"), "30");
    EXPECT_EQ(h->show("assetsHeaderText"), "Vehicle");  // the shop's header: the offer's type

    h->play("press onBuyButtonClicked");
    // The label rounds 99.6 up to 100, but the charge drops the fraction: 1000 - 99 = 901.
    EXPECT_EQ(h->record().Bank, 901);
    EXPECT_EQ(h->record().happiness, 60);
    EXPECT_EQ(h->record().socialLife, 55);
    // The log repeats the rounded price of the label, not the 99 taken from the bank.
    EXPECT_EQ(h->record().actionLog.back(), "I have bought a Vintage Vespa for $100\n");
    EXPECT_EQ(h->output("popup"),
              "pop-up: shown\nheader (hidden): \nbody: You have successfully purchased a Vintage "
              "Vespa\nadditional: Happiness: +10 \n\n Popularity: +5\n");
    EXPECT_EQ(h->show("assetPopUP"), "hidden");
    EXPECT_TRUE(offers().empty());  // the offer is gone; the stock keeps it
    EXPECT_EQ(store().vehicleAssetLists.size(), 3u);
    ASSERT_EQ(store().ownedVehicleLists.size(), 1u);
    const ownedAssets& owned = store().ownedVehicleLists[0];
    EXPECT_EQ(owned.assetName, "Vintage Vespa");
    EXPECT_EQ(owned.assetType, "Vehicle");
    EXPECT_EQ(owned.assetCondition, 30);
    // The price kept with the owned asset is lower than both the 99 charged and the 100 shown.
    EXPECT_FLOAT_EQ(owned.price, 83);
    EXPECT_EQ(owned.buttonGenerated, 0);
    EXPECT_TRUE(store().ownedGadgetLists.empty());
    EXPECT_NE(h->show("descriptionText").find("I have bought a Vintage Vespa for $100"),
              std::string::npos);
}

TEST_F(Shop, ABalanceEqualToThePriceIsRefused) {
    struct Case {
        int bank;
        bool bought;
    };
    // The balance must exceed the price, not just match it: 100 against 100 is refused, 101 leaves
    // 1.
    for (Case c : {Case{100, false}, Case{101, true}}) {
        // All three price points are 100, so the band has no width and the price is 100 without
        // queuing one.
        gadgetStock({entry<gadgetAssetList>("VR Headset", 1, 100, 100, 100),
                     entry<gadgetAssetList>("Tablet", 2), entry<gadgetAssetList>("Camera", 2)});
        store().ownedGadgetLists.clear();
        push({0, 99, 99, 60});
        h->record().Bank = c.bank;
        h->record().happiness = 50;
        h->play("press Gadgets\npress buyGadgets\nwait 0.4\npress VR Headset\npress Buy");
        EXPECT_EQ(store().ownedGadgetLists.size(), c.bought ? 1u : 0u) << c.bank;
        EXPECT_EQ(h->record().Bank, c.bought ? 1 : 100);
        // A purchase raises happiness by 10, a refusal lowers it by 5, both from the 50 set above.
        EXPECT_EQ(h->record().happiness, c.bought ? 60 : 45);
        // A refused offer stays on screen and could be bought later.
        EXPECT_EQ(offers().size(), c.bought ? 0u : 1u);
        if (!c.bought) {
            EXPECT_EQ(h->output("popup"),
                      "pop-up: shown\nheader: Broke Ass.\nbody: You do not have enough "
                      "cash\nadditional (hidden): \n");
            EXPECT_EQ(h->record().actionLog.back(),
                      "I wanted to purchase a VR Headset but did not have enough cash.\n");
        }
        h->play("press closePopUp");
    }
}

TEST_F(Shop, ASecondBuyChargesNothingAndAddsNothing) {
    vehicleStock({entry<vehicleAssetList>("Moped", 1, 150, 450, 900),
                  entry<vehicleAssetList>("Van", 2), entry<vehicleAssetList>("Car", 2)});
    // Condition 5 selects the lowest band, from half of 150 up to 150. The price of 120 lies
    // inside it, which leaves 1000 - 120 = 880.
    push({0, 99, 99, 5});
    random->pushFloat(120);
    h->play("press Vehicles\npress buyVehicles\nwait 0.4\npress Moped\npress onBuyButtonClicked");
    ASSERT_EQ(h->record().Bank, 880);
    // The pop-up is gone, so its button cannot be pressed; and the pending offer is cleared,
    // so even a direct second call buys nothing.
    EXPECT_EQ(h->run("press onBuyButtonClicked"), 1);
    EXPECT_FALSE(shop().purchasePending());
    EXPECT_EQ(shop().buttonToBeDeleted, nullptr);
    const auto logSize = h->record().actionLog.size();
    h->play("wait 0.1");  // the bought offer's button is freed at the end of its frame
    // Calling the method directly passes by the hidden pop-up, so this checks the method's own
    // guard. The button it once pointed to is gone by now, hence the cleared pointer above.
    shop().onBuyButtonClicked();
    EXPECT_EQ(h->record().Bank, 880);
    EXPECT_EQ(store().ownedVehicleLists.size(), 1u);
    EXPECT_EQ(h->record().actionLog.size(), logSize);
}

TEST_F(Shop, LeavingClearsTheVisitAndTheNextVisitDrawsAfresh) {
    vehicleStock({entry<vehicleAssetList>("Bike", 3), entry<vehicleAssetList>("Van", 2),
                  entry<vehicleAssetList>("Car", 1)});
    push({99, 99, 99});  // only the tier-3 bike
    h->play("press Vehicles\npress buyVehicles\nwait 0.3\npress Bike");
    ASSERT_EQ(offerNames(), std::vector<std::string>{"Bike"});
    ASSERT_TRUE(shop().purchasePending());
    // The pop-up is closed and opened again so that an offer is pending at the moment of leaving.
    h->play("press closeAssetPopUp\npress Bike");
    // The pop-up lies over the shop's back button; leaving with an offer pending (as a scene
    // change or a script may) still drops it.
    EXPECT_EQ(h->run("press backButtonPressed"), 1);
    shop().backButtonPressed();
    EXPECT_EQ(h->show("Assets"), "hidden");
    EXPECT_EQ(h->show("assetPopUP"), "hidden");
    EXPECT_FALSE(shop().purchasePending());
    EXPECT_TRUE(shop().vehicleAssetListsHere.empty());
    EXPECT_TRUE(offers().empty());
    EXPECT_EQ(h->game->engine.FindWithTag("assets"), nullptr);

    // 11 is the lowest draw of tier 2. A bike left over from the first visit would show up beside
    // the van.
    push({11, 11, 11});  // only the tier-2 van
    h->play("press assetsButton");
    EXPECT_TRUE(h->game->engine.root()->FindIncludingInactive("assetsPanel")->activeSelf());
    // The browse button of a category stays hidden on a new visit until that category is pressed.
    EXPECT_EQ(h->show("buyVehicles"), "Browse vehicles | hidden | interactable");
    h->play("press Vehicles\npress buyVehicles\nwait 0.3");
    EXPECT_EQ(offerNames(), std::vector<std::string>{"Van"});
}

TEST_F(Shop, EachDrawResetsTheOffersSoNoOfferHasTwoButtons) {
    vehicleStock({entry<vehicleAssetList>("Bike", 3), entry<vehicleAssetList>("Van", 3),
                  entry<vehicleAssetList>("Car", 3)});
    // A 99 serves equally as a tier-3 draw and as a condition, so the result does not depend on
    // which of the overlapping draws takes which number.
    for (int i = 0; i < 12; ++i) random->pushInt(99);  // tier 3, then the conditions
    h->play("press Vehicles\npress buyVehicles\nwait 0.3\npress Vehicles\npress buyVehicles");
    // Called directly because the cover already blocks the button. The draw under way has to be
    // replaced, not joined, or an offer would get two buttons.
    shop().vehicleButtonGenerate();  // and once more while that draw is under way
    h->play("wait 0.5");
    EXPECT_EQ(offerNames(), (std::vector<std::string>{"Bike", "Van", "Car"}));
    EXPECT_EQ(shop().vehicleAssetListsHere.size(), 3u);
    EXPECT_EQ(h->show("nonClickableBackground"), "hidden");
    EXPECT_EQ(h->show("backButtonPressed"), "Back | shown | interactable");
}

TEST_F(Shop, AnEmptyStockLiftsTheCoverAtOnceAndPropertiesAreEmpty) {
    // No draw matches tiers 0, 4 and 5, so nothing is offered whatever the random source returns.
    vehicleStock({entry<vehicleAssetList>("Zero", 0), entry<vehicleAssetList>("Four", 4),
                  entry<vehicleAssetList>("Five", 5)});
    h->play("press Vehicles\npress buyVehicles\nwait 0.2");
    EXPECT_TRUE(offers().empty());
    EXPECT_EQ(h->show("nonClickableBackground"), "hidden");
    EXPECT_NE(h->show("noOffersText").find("Nothing of this kind"), std::string::npos);

    h->play("press Properties");
    EXPECT_EQ(h->show("assetsHeaderText"), "Properties");
    EXPECT_EQ(h->show("buyProperties"), "Browse properties | shown | not interactable");
    EXPECT_EQ(h->show("ownedProperties"), "My properties | shown | not interactable");
    EXPECT_NE(h->show("buyVehicles").find("| hidden"), std::string::npos);
    // Switching to properties has hidden the vehicles' browse button, so it cannot be pressed any
    // more.
    EXPECT_EQ(h->run("press buyVehicles"), 1);
    EXPECT_NE(h->output("show propertiesText").find("No properties"), std::string::npos);
}

}  // namespace

namespace {

// Stands outside the fixture because that one opens the shop during its set-up, while here the way
// into the shop is itself under test.
TEST(ShopButton, WaitsWhileANewDayBegins) {
    Harness h;
    h.newGame();
    h.play("press daybutton");
    EXPECT_EQ(h.run("press assetsButton"), 1);
    EXPECT_EQ(h.show("Assets"), "hidden");
    h.play("wait 0.7\npress Shop");
    EXPECT_EQ(h.show("Assets"), "shown");
}

}  // namespace
