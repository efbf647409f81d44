// What the character owns: the owned lists of the shop, one card per asset in order of
// purchase, and the owned assets as part of the saved life (kept by a quit and a continue,
// gone with a new life).
#include <gtest/gtest.h>

#include "assets/assets.h"
#include "assets/ownedAssetButton.h"
#include "platform/Database.h"
#include "platform/GameStorage.h"
#include "state/Content.h"
#include "support/Harness.h"
#include "ui/ListPanel.h"

namespace {

ownedAssets owned(std::string name, std::string type, float condition, float price) {
    ownedAssets a;
    a.assetName = std::move(name);
    a.assetType = std::move(type);
    a.assetCondition = condition;
    a.price = price;
    return a;
}

assets& shopOf(Harness& h) {
    return *h.game->engine.root()->FindIncludingInactive("Assets")->GetComponent<assets>();
}

// The cards of an owned grid, in order, as "name type price condition".
std::vector<std::string> cards(Harness& h, bool vehicles) {
    assets& shop = shopOf(h);
    std::vector<std::string> out;
    for (auto& c : (vehicles ? shop.vehicleList : shop.gadgetList)->grid->children()) {
        if (c->destroyed()) continue;
        auto* b = c->GetComponent<ownedAssetButton>();
        out.push_back(std::string(b->assetNameLabel->text()) + " " +
                      std::string(b->assetTypeLabel->text()) + " " +
                      std::string(b->priceLabel->text()) + " " +
                      std::to_string(static_cast<int>(b->conditionMeter->currentPercent)));
        EXPECT_EQ(b->ownedAsset, 1);
    }
    return out;
}

TEST(OwnedAssets, NothingOwnedSaysSoAndLeavesTheShopAsItWas) {
    Harness h;
    h.newGame();
    h.play("press assetsButton\npress Vehicles\npress ownedVehicles");
    EXPECT_EQ(h.output("popup"),
              "pop-up: shown\nheader: Vehicles\nbody: You do not own any vehicles\nadditional "
              "(hidden): \n");
    h.play("press closePopUp");
    EXPECT_EQ(h.show("mainGrid"), "shown");
    EXPECT_EQ(h.show("vehicleGrid"), "hidden");
    EXPECT_EQ(h.show("buyVehicles"), "Browse vehicles | shown | interactable");
    h.play("press Gadgets\npress My gadgets");
    EXPECT_EQ(h.output("popup"),
              "pop-up: shown\nheader: Gadgets\nbody: You do not own any gadgets\nadditional "
              "(hidden): \n");
}

TEST(OwnedAssets, EachAssetGetsOneCardInOrderOfPurchase) {
    Harness h;
    h.newGame();
    auto& store = h.game->storeGameInfo;
    store.ownedVehicleLists = {owned("Moped", "Vehicle", 30, 83),
                               owned("Van", "Vehicle", 70, 2500.4f)};
    store.ownedGadgetLists = {owned("Drone", "Gadget", 5, 0.6f)};
    h.play("press assetsButton\npress Vehicles\npress ownedVehicles");
    EXPECT_EQ(h.show("mainGrid"), "hidden");
    EXPECT_EQ(h.show("vehicleGrid"), "shown");
    EXPECT_EQ(h.show("buyVehicles"), "Browse vehicles | hidden | interactable");
    h.play("wait 0.05");
    EXPECT_EQ(cards(h, true).size(), 1u);  // one card every 0.05 s
    h.play("wait 0.05");
    EXPECT_EQ(cards(h, true), (std::vector<std::string>{"Moped Vehicle Selling Price: $83 30",
                                                        "Van Vehicle Selling Price: $2,500 70"}));
    EXPECT_EQ(shopOf(h).vehicleButtonClicked, 0);

    // Shown again, and again after a purchase: still one card each, the new one last.
    h.play(
        "press backButtonPressed\npress assetsButton\npress Vehicles\npress My vehicles\nwait 0.2");
    store.ownedVehicleLists.push_back(owned("Coupe", "Vehicle", 99, 20000));
    h.play("press Vehicles\npress My vehicles\npress Vehicles\npress My vehicles\nwait 0.3");
    EXPECT_EQ(cards(h, true),
              (std::vector<std::string>{"Moped Vehicle Selling Price: $83 30",
                                        "Van Vehicle Selling Price: $2,500 70",
                                        "Coupe Vehicle Selling Price: $20,000 99"}));
    for (const auto& a : store.ownedVehicleLists) EXPECT_EQ(a.buttonGenerated, 1);
    EXPECT_TRUE(cards(h, false).empty());  // the gadgets' grid fills when it is shown

    h.play("press Gadgets\npress My gadgets\nwait 0.1");
    EXPECT_EQ(h.show("gadgetGrid"), "shown");
    EXPECT_EQ(h.show("vehicleGrid"), "hidden");
    EXPECT_EQ(cards(h, false), std::vector<std::string>{"Drone Gadget Selling Price: $1 5"});
    // The back button leaves the shop and puts the shop's grid back in place.
    h.play("press backButtonPressed");
    auto* root = h.game->engine.root();
    EXPECT_FALSE(root->FindIncludingInactive("gadgetGrid")->activeSelf());
    EXPECT_TRUE(root->FindIncludingInactive("mainGrid")->activeSelf());
    EXPECT_EQ(cards(h, false).size(), 1u);  // the owned cards stay in their grid
}

TEST(OwnedAssets, ABoughtOfferSellsForItsPriceDividedByOnePointTwo) {
    auto r = std::make_unique<platform::ScriptedRandom>(3);
    platform::ScriptedRandom* random = r.get();
    HarnessOptions o;
    o.random = std::move(r);
    Harness h(std::move(o));
    h.newGame();
    h.record().Bank = 5000;
    auto& store = h.game->storeGameInfo;
    vehicleAssetList bike;
    bike.assetName = "Dented Mountain Bike";
    bike.condition10 = 40;
    bike.condition50 = 120;
    bike.condition80 = 220;
    bike.luxury = 3;
    store.vehicleAssetLists = {bike, bike, bike};
    store.vehicleAssetLists[1].assetName = "Hatchback";
    store.vehicleAssetLists[2].assetName = "Sedan";
    store.vehicleListGenerated = 1;
    for (int pick : {99, 99, 99, 30, 60, 90}) random->pushInt(pick);
    for (float price : {99.6f, 150.0f, 200.0f}) random->pushFloat(price);
    h.play(
        "press assetsButton\npress Vehicles\npress buyVehicles\nwait 0.3\npress Sedan\npress Buy\n"
        "press closePopUp\npress Dented Mountain Bike\npress Buy\npress closePopUp\n"
        "press Vehicles\npress My vehicles\nwait 0.2");
    EXPECT_EQ(h.record().Bank, 5000 - 200 - 99);
    EXPECT_EQ(cards(h, true),
              (std::vector<std::string>{"Sedan Vehicle Selling Price: $167 90",
                                        "Dented Mountain Bike Vehicle Selling Price: $83 30"}));
}

// ---- the owned assets are part of the saved life ------------------------------------------

void continueLife(Harness& h) {
    h.play("wait 0.6\npress continueGameButton\nwait 0.6\nwait 0.7");
}

TEST(OwnedAssets, SurviveQuittingAndContinuingAndEndWithANewLife) {
    TempDir dir;
    const std::vector<ownedAssets> vehicles = {owned("Moped", "Vehicle", 30, 83),
                                               owned("Van", "Vehicle", 70, 2500.5f)};
    const std::vector<ownedAssets> gadgets = {owned("Drone", "Gadget", 5, 400)};
    {
        Harness first = onDisk(dir);
        first.newGame();
        first.game->storeGameInfo.ownedVehicleLists = vehicles;
        first.game->storeGameInfo.ownedGadgetLists = gadgets;
        // Shown once in this run: their marks are set.
        first.play(
            "press assetsButton\npress Vehicles\npress My vehicles\nwait 0.2\n"
            "press backButtonPressed\npress quitButton\npress onQuitYesButtonClicked\nwait 0.5");
    }
    {
        Harness again = onDisk(dir);
        continueLife(again);
        auto& store = again.game->storeGameInfo;
        ASSERT_EQ(store.ownedVehicleLists.size(), 2u);
        EXPECT_EQ(store.ownedVehicleLists[1].assetName, "Van");
        EXPECT_EQ(store.ownedVehicleLists[1].price, 2500.5f);
        EXPECT_EQ(store.ownedVehicleLists[0].buttonGenerated, 0);
        EXPECT_EQ(store.ownedGadgetLists, gadgets);
        again.play("press assetsButton\npress Vehicles\npress My vehicles\nwait 0.2");
        EXPECT_EQ(cards(again, true),
                  (std::vector<std::string>{"Moped Vehicle Selling Price: $83 30",
                                            "Van Vehicle Selling Price: $2,501 70"}));

        // Something bought after the last save, then back to the title and on with the
        // saved life: the saved lists replace the run's, nothing is added to them, and the
        // freshly built shop has one card per asset.
        store.ownedVehicleLists.push_back(owned("Coupe", "Vehicle", 99, 20000));
        again.play("press backButtonPressed\npress newGameLoad\npress confirmNewLife");
        continueLife(again);
        EXPECT_EQ(again.game->storeGameInfo.ownedVehicleLists.size(), 2u);
        again.play("press assetsButton\npress Vehicles\npress My vehicles\nwait 0.2");
        EXPECT_EQ(cards(again, true).size(), 2u);

        // A new life owns nothing, and saves that.
        again.play("press backButtonPressed\npress newGameLoad\npress confirmNewLife");
        again.newGame("Leo", "Silva", "maleButton");
        again.play("press lifeStoryPanel Back");  // the replaced life's story
        EXPECT_TRUE(again.game->storeGameInfo.ownedVehicleLists.empty());
        EXPECT_TRUE(again.game->storeGameInfo.ownedGadgetLists.empty());
        again.play("press quitButton\npress onQuitYesButtonClicked\nwait 0.5");
    }
    Harness last = onDisk(dir);
    continueLife(last);
    EXPECT_EQ(last.record().name, "Leo");
    EXPECT_TRUE(last.game->storeGameInfo.ownedVehicleLists.empty());
    EXPECT_TRUE(last.game->storeGameInfo.ownedGadgetLists.empty());
}

// A day's save builds the owned assets again only when they changed: every change, to either
// list and in place too, is in the next day's save, in a continued life as in a new one.
TEST(OwnedAssets, EachChangeIsInTheNextDaysSave) {
    using Change = void (*)(::storeGameInfo&);
    const Change changes[] = {
        [](::storeGameInfo& s) {
            s.ownedVehicleLists.push_back(owned("Moped", "Vehicle", 30, 83));
        },
        [](::storeGameInfo& s) { s.ownedGadgetLists.push_back(owned("Drone", "Gadget", 5, 400)); },
        [](::storeGameInfo& s) { s.ownedVehicleLists[0].assetCondition = 10; },
        [](::storeGameInfo& s) { s.ownedGadgetLists.clear(); },
    };
    TempDir dir;
    ::storeGameInfo saved;  // what the newest day saved
    for (size_t game = 0; game <= std::size(changes) / 2; ++game) {
        SCOPED_TRACE(game);
        Harness h = onDisk(dir);
        if (game == 0) {
            h.newGame();
        } else {
            continueLife(h);
            EXPECT_EQ(h.game->storeGameInfo.ownedVehicleLists, saved.ownedVehicleLists);
            EXPECT_EQ(h.game->storeGameInfo.ownedGadgetLists, saved.ownedGadgetLists);
        }
        if (game == std::size(changes) / 2) break;
        for (size_t i = 2 * game; i < 2 * game + 2; ++i) {
            changes[i](h.game->storeGameInfo);
            h.nextDay();
            h.nextDay();  // and a day without a change
        }
        saved.ownedVehicleLists = h.game->storeGameInfo.ownedVehicleLists;
        saved.ownedGadgetLists = h.game->storeGameInfo.ownedGadgetLists;
    }
}

TEST(OwnedAssets, ALifeSavedWithoutThemLoadsWithNone) {
    nlohmann::json record;
    {
        Harness first;
        first.newGame();
        first.nextDay();
        to_json(record, first.record());
    }
    TempDir dir;
    // Written as a build from before the owned assets were kept wrote it: no "assets".
    ASSERT_TRUE(savedByAnOlderBuild(dir, record));
    Harness again = onDisk(dir);
    // What this run held before the continue is not the saved life's.
    again.game->storeGameInfo.ownedGadgetLists = {owned("Drone", "Gadget", 5, 400)};
    continueLife(again);
    EXPECT_EQ(again.game->engine.sceneName(), Game::kMainScene);
    EXPECT_EQ(again.record().name, record["name"]);
    EXPECT_TRUE(again.game->storeGameInfo.ownedVehicleLists.empty());
    EXPECT_TRUE(again.game->storeGameInfo.ownedGadgetLists.empty());
}

// An owned card is only shown: there is nothing on it to press, no sale is offered, and the
// bank, the owned list and the log stay as they were, also in the next day's save.
TEST(OwnedAssets, AnOwnedCardIsOnlyShownNeverSold) {
    TempDir dir;
    const std::vector<ownedAssets> vehicles = {owned("Moped", "Vehicle", 30, 83.4f),
                                               owned("Van", "Vehicle", 70, 2500.5f)};
    {
        Harness h = onDisk(dir);
        h.newGame();
        auto& store = h.game->storeGameInfo;
        store.ownedVehicleLists = vehicles;
        h.play("press assetsButton\npress Vehicles\npress ownedVehicles\nwait 0.2");
        const int bank = h.record().Bank;
        const size_t logged = h.record().actionLog.size();
        for (const char* card : {"ownedAsset1", "ownedAsset2", "Van"}) {
            SCOPED_TRACE(card);
            EXPECT_NE(h.run(std::string("press ") + card), 0);
            EXPECT_EQ(h.show("infoPopUp"), "hidden");
        }
        auto* root = h.game->engine.root();
        EXPECT_EQ(root->FindIncludingInactive("sellQuestion"), nullptr);
        for (auto& c : shopOf(h).vehicleList->grid->children())
            EXPECT_EQ(c->GetComponent<platform::Button>(), nullptr) << c->name;
        EXPECT_EQ(cards(h, true), (std::vector<std::string>{"Moped Vehicle Selling Price: $83 30",
                                                            "Van Vehicle Selling Price: $2,501 70"}));
        EXPECT_EQ(h.record().Bank, bank);
        EXPECT_EQ(h.record().actionLog.size(), logged);
        EXPECT_EQ(store.ownedVehicleLists.size(), vehicles.size());
        h.play("press backButtonPressed");
        h.nextDay();
    }
    Harness again = onDisk(dir);
    continueLife(again);
    ASSERT_EQ(again.game->storeGameInfo.ownedVehicleLists.size(), vehicles.size());
    EXPECT_EQ(again.game->storeGameInfo.ownedVehicleLists[1].assetName, "Van");
}

TEST(OwnedAssets, ABrokenListRefusesTheContinueAndChangesNothing) {
    TempDir dir;
    {
        Harness first = onDisk(dir);
        first.newGame();
        first.nextDay();
    }
    {
        platform::GameStorage s(platform::Database::fileIn(dir.path));
        std::string error;
        ASSERT_TRUE(s.save("assets",
                           {{"ownedVehicleLists", {{{"assetName", "Moped"}, {"price", "lots"}}}}},
                           error));
    }
    Harness again = onDisk(dir);
    again.record().name = "Before";
    // The title reads the assets as Continue does, so it does not offer what would be refused.
    EXPECT_FALSE(continueOffered(again));
    EXPECT_NE(again.run("press continueGameButton\nwait 0.6"), 0);
    EXPECT_EQ(again.game->engine.sceneName(), Game::kTitleScene);
    EXPECT_EQ(again.record().name, "Before");
    const std::string problem = again.show("saveProblemText");
    EXPECT_NE(problem.find("could not be read"), std::string::npos) << problem;
}

}  // namespace
