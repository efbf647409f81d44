/*
 * Runs the shop from stock to ownership. Opening vehicles or gadgets builds that category's stock
 * from the catalogue, a browse draws offers from the stock and places them as buttons, and a
 * tapped button leaves its offer in this object's fields, where onBuyButtonClicked turns it into
 * an owned record. The slow steps are coroutines paced by Beat. Drawing and placing carry the
 * value visit_ had when they began and stop once clearOffers has raised it; building a stock and
 * filling the owned lists carry no such number and run on. Tiers, price bands and purchase results
 * come from shopRules.
 */
#include "assets/assets.h"

#include "assets/assetsButton.h"
#include "assets/ownedAssetButton.h"
#include "assets/shopRules.h"
#include "day/events.h"
#include "mainscreen/infoPopUP.h"
#include "platform/DebugLog.h"
#include "platform/Engine.h"
#include "platform/Format.h"
#include "ui/ListPanel.h"

namespace fmt = platform::fmt;
using platform::WaitForSeconds;

namespace {

// A stock entry made from a catalogue row, or an offer made from a stock entry: the name,
// the five price points and the tier; everything else stays 0.
template <class From>
stockEntry copied(const From& from) {
    stockEntry e;
    e.assetName = from.assetName;
    e.condition10 = from.condition10;
    e.condition50 = from.condition50;
    e.condition80 = from.condition80;
    e.condition90 = from.condition90;
    e.brandNew = from.brandNew;
    e.luxury = from.luxury;
    return e;
}

// A null object is skipped, so callers can pass screen parts that were not wired.
void show(platform::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

}  // namespace

// A step that places one thing every `step` seconds keeps to that beat even when a frame is
// longer than a step: it waits for the moment the i-th thing is due, counted from `start`,
// and places at once whatever is already due.
struct assets::Beat {
    const platform::Clock* clock;
    double start;
    float step;
    // With start 10 and step 0.03, thing 2 is due at 10.09; if a long frame ends at 10.10 this
    // gives about -0.01 and the thing is placed at once. Without a clock, now equals start and the
    // result is the full (i + 1) * step.
    float dueIn(std::size_t i) const {
        const double now = clock ? clock->now() : start;
        return static_cast<float>(start + static_cast<double>(i + 1) * step - now);
    }
    // The small tolerance keeps a rounding remainder from costing one more wait.
    bool mustWait(std::size_t i) const { return dueIn(i) > 1e-6f; }
};

// The beat starts counting at this call, so take it right before the loop it paces.
assets::Beat assets::beatOf(float step) const {
    const platform::Engine* e = gameObject().engine();
    const platform::Clock* clock = e ? &e->clock() : nullptr;
    return Beat{clock, clock ? clock->now() : 0, step};
}

// ---- the shop ----------------------------------------------------------------------------

void assets::onAssetsButtonCLick() {
    for (Object* b :
         {ownedVehicles, buyVehicles, ownedGadgets, buyGadgets, ownedProperties, buyProperties})
        show(b, false);
    show(morePanel, false);
    show(propertiesText, false);
    show(noOffersText, false);
    // Until a category is chosen the shop says what it sells, under no stale heading.
    if (headerText) headerText->setText("");
    show(assetsPanel, true);
    show(morePanel, true);
}

void assets::showCategory(Object* owned, Object* buy, const std::string& header) {
    // One category at a time: its two buttons, over the shop's own grid, empty until its
    // offers are drawn.
    for (Object* b :
         {ownedVehicles, buyVehicles, ownedGadgets, buyGadgets, ownedProperties, buyProperties})
        show(b, b == owned || b == buy);
    // This also raises visit_, so a draw still running for another category cannot add its buttons
    // to this one's grid.
    clearOffers();
    show(mainGrid, true);
    show(vehicleGrid, false);
    show(gadgetGrid, false);
    show(assetsPanel, false);
    show(propertiesText, false);
    show(morePanel, true);
    if (headerText) headerText->setText(header);
}

void assets::onVehiclesButtonClicked() {
    generateVehicles();
    showCategory(ownedVehicles, buyVehicles, "Vehicles");
}

void assets::onGadgetsButtonClicked() {
    generateGadgets();
    showCategory(ownedGadgets, buyGadgets, "Gadgets");
}

void assets::onPropertyButtonClicked() {
    showCategory(ownedProperties, buyProperties, "Properties");
    // Has to follow showCategory, which hides this text for every category.
    show(propertiesText, true);
}

// Safe to call on each opening: buildStock returns early when the stock stands or is already being
// built.
void assets::generateVehicles() {
    StartCoroutine(generateTimedVehicles());
}

void assets::generateGadgets() {
    StartCoroutine(generateTimedGadgets());
}

platform::Routine assets::generateTimedVehicles() {
    return buildStock(storeGameInfo->vehicleAssetLists, storeGameInfo->vehicleListGenerated,
                      &assetsScriptable::Item::vehicles, buildingVehicles_);
}

platform::Routine assets::generateTimedGadgets() {
    return buildStock(storeGameInfo->gadgetAssetLists, storeGameInfo->gadgetListGenerated,
                      &assetsScriptable::Item::gadgets, buildingGadgets_);
}

// The reference parameters are not copied into the coroutine, so what they name must outlive each
// wait; the callers pass fields of storeGameInfo and of this object. A finished stock of 2 entries
// is emptied and rebuilt at the next opening, one of 3 is kept.
platform::Routine assets::buildStock(std::vector<stockEntry>& stock, int& built,
                                     int assetsScriptable::Item::*category, bool& building) {
    // A stock this small would show next to nothing: build it anew.
    if (shopping::stockTooSmall(built, stock.size())) {
        built = 0;
        stock.clear();
    }
    // Built, or being built by an earlier opening of the category: one build, one stock.
    if (built != 0 || building) co_return;
    building = true;
    // A build cut short (the scene changed under it) leaves part of a stock behind.
    stock.clear();
    const auto& rows = assetsScriptable->m_Items;
    const Beat beat = beatOf(0.01f);
    // The beat counts catalogue rows, not matches: 200 rows take about two seconds however few
    // belong to the category.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (beat.mustWait(i)) co_await WaitForSeconds{beat.dueIn(i)};
        if (rows[i].*category == 1) stock.push_back(copied(rows[i]));
    }
    // Raised only after the last row, from 0 to the 1 that stockTooSmall tests for. Clearing the
    // flag then lets a waiting selectOffers go on with a complete stock.
    built += 1;
    building = false;
}

void assets::clearOffers() {
    ++visit_;  // the steps of the earlier draw stop
    vehicleAssetListsHere.clear();
    gadgetAssetListsHere.clear();
    if (mainList) mainList->clear();
    show(noOffersText, false);
}

// Common start of both draws. It must run before the coroutine is created, because clearOffers
// sets the visit number that coroutine will carry. The background shown here stays up until
// placeOffers finishes or the player goes back.
void assets::beginDraw(Object* owned, Object* buy) {
    show(owned, false);
    show(buy, false);
    clearOffers();
    show(mainGrid, true);
    show(vehicleGrid, false);
    show(gadgetGrid, false);
    if (mainList) mainList->beginFill();
    show(nonClickableBackground, true);
}

void assets::vehicleButtonGenerate() {
    beginDraw(ownedVehicles, buyVehicles);
    StartCoroutine(vehicleButtonInstantiate());
}

void assets::gadgetButtonGenerate() {
    beginDraw(ownedGadgets, buyGadgets);
    StartCoroutine(gadgetButtonInstantiate());
}

// visit_ is passed by value, which fixes the number this draw belongs to; building goes by
// reference so that its change is seen.
platform::Routine assets::vehicleButtonInstantiate() {
    return selectOffers(storeGameInfo->vehicleAssetLists, buildingVehicles_, vehicleAssetListsHere,
                        shopping::kVehicles.tierTwoUpTo, false, visit_,
                        &assets::instantiateVehicleButton);
}

platform::Routine assets::gadgetButtonInstantiate() {
    return selectOffers(storeGameInfo->gadgetAssetLists, buildingGadgets_, gadgetAssetListsHere,
                        shopping::kGadgets.tierTwoUpTo, true, visit_,
                        &assets::instantiateGadgetButton);
}

// Gives each stock entry its own tier draw and keeps the entry when the tier equals its luxury.
// The building flag must stay a reference: a copy taken as true would keep the first loop waiting
// until the visit ended.
platform::Routine assets::selectOffers(const std::vector<stockEntry>& stock, const bool& building,
                                       std::vector<stockEntry>& here, int tierTwoUpTo,
                                       bool logNames, int visit,
                                       platform::Routine (assets::*place)()) {
    // A browse right after the category opened waits for its stock: drawn from a stock not
    // built yet, it would offer nothing.
    while (building) {
        co_await WaitForSeconds{0.01f};
        if (visit != visit_) co_return;
    }
    // By index: the stock may still be growing while its offers are drawn.
    const Beat beat = beatOf(0.03f);
    // The beat was taken after the wait for the stock; taken earlier, that wait would count and
    // many entries would fall due at once.
    for (std::size_t i = 0; i < stock.size(); ++i) {
        if (beat.mustWait(i)) co_await WaitForSeconds{beat.dueIn(i)};
        if (visit != visit_) co_return;
        // The size is checked again because the stock may have been emptied during the wait.
        if (i >= stock.size()) break;
        // Of the 100 picks, 0 to 10 give tier 1 in both categories. For vehicles 11 to 50 give
        // tier 2 and the other 49 tier 3; for gadgets tier 2 ends at 35, leaving 64 for tier 3.
        pickNumber = random->Range(0, 100);
        frequency = shopping::tierOf(pickNumber, tierTwoUpTo);
        platform::DebugLog::Log("frequency: " + fmt::Int(frequency));
        if (stock[i].luxury == frequency) {
            here.push_back(copied(stock[i]));
            if (logNames) platform::DebugLog::Log(stock[i].assetName);
        }
    }
    // Runs for an empty selection too, since placeOffers is what ends the fill and shows the text
    // for no offers.
    StartCoroutine((this->*place)());
}

platform::Routine assets::instantiateVehicleButton() {
    return placeOffers(vehicleAssetListsHere, shopping::kVehicles.typeName,
                       shopping::kVehicles.middleBandUpTo, visit_);
}

platform::Routine assets::instantiateGadgetButton() {
    return placeOffers(gadgetAssetListsHere, shopping::kGadgets.typeName,
                       shopping::kGadgets.middleBandUpTo, visit_);
}

platform::Routine assets::placeOffers(const std::vector<stockEntry>& here, const char* type,
                                      int middleBandUpTo, int visit) {
    const Beat beat = beatOf(0.03f);
    for (std::size_t i = 0; i < here.size(); ++i) {
        if (beat.mustWait(i)) co_await WaitForSeconds{beat.dueIn(i)};
        // Checked after the wait and before here[i] is touched, because clearOffers empties this
        // very vector. A stopped run leaves the list and background to whoever raised visit_.
        if (visit != visit_ || i >= here.size()) co_return;
        const stockEntry& offer = here[i];
        std::unique_ptr<Object> made = assetButton();
        made->name =
            "assetOffer" + fmt::Int(static_cast<long long>(i) + 1);  // by place in the draw
        auto* b = made->GetComponent<assetsButton>();
        made->SetActive(true);
        b->SetAssetName(offer.assetName);
        const int c = random->Range(0, 100);
        b->assetType(type);
        b->setCondition(static_cast<float>(c));
        // The condition picks the band and the price is drawn inside it. At condition 30 a vehicle
        // costs between condition10 and condition50, while a gadget, whose middle band ends at 20,
        // costs between condition50 and condition80.
        const shopping::priceBand band = shopping::priceBandOf(
            c, middleBandUpTo, offer.condition10, offer.condition50, offer.condition80);
        // The field that held the tier during the draw now holds the price band.
        frequency = band.band;
        b->setPrice(random->Range(band.low, band.high));
        // Ownership passes to the list here, so the button has to be filled in before this line.
        mainList->add(std::move(made));
    }
    mainList->endFill();
    show(nonClickableBackground, false);
    show(noOffersText, mainList->count() == 0);
}

// ---- buying ------------------------------------------------------------------------------

void assets::closeAssetPopUp() {
    // Clearing assetName below is what makes purchasePending false; the panel itself is not hidden
    // here.
    buttonToBeDeleted = nullptr;
    assetCost = 0;
    assetName.clear();
    assetType.clear();
    assetCondition = 0;
}

void assets::onBuyButtonClicked() {
    // Only the offer last tapped can be bought, and only once.
    if (!purchasePending()) return;
    // Copied first because closeAssetPopUp blanks these fields. Closing before the purchase is
    // worked out makes a repeated press return at the check above.
    Object* button = buttonToBeDeleted;
    const float cost = assetCost;
    const std::string name = assetName;
    const std::string type = assetType;
    const float condition = assetCondition;
    closeAssetPopUp();

    const shopping::purchase deal = shopping::buying(cost, player->Bank);
    if (deal.bought) {
        events->updateBank(-deal.paid);
        textToDisplay = "I have bought a " + name + " for $" + fmt::Grouped(cost);
        infoPopUP->popUp("You have successfully purchased a " + name);
        infoPopUP->additionalTextPopUp("Happiness: +10 \n\n Popularity: +5");
        events->updateHappiness(deal.happiness);
        events->updateSocialLife(deal.popularity);
        events->LogStringWithReturn(textToDisplay);
        if (button && !button->destroyed()) mainList->remove(*button);
        ownedAssets owned;
        owned.assetName = name;
        owned.assetType = type;
        owned.assetCondition = condition;
        // Zero tells addToAssetButton that this record has no card yet.
        owned.buttonGenerated = 0;
        owned.price = deal.sellingPrice;
        // The type text alone decides the list, so it must stay the same constant that placeOffers
        // put on the offer.
        if (type == shopping::kVehicles.typeName) storeGameInfo->ownedVehicleLists.push_back(owned);
        if (type == shopping::kGadgets.typeName) storeGameInfo->ownedGadgetLists.push_back(owned);
    } else {
        // A refused offer keeps its button in the list and can be tapped again.
        textToDisplay = "I wanted to purchase a " + name + " but did not have enough cash.";
        infoPopUP->popUp("You do not have enough cash");
        infoPopUP->headerTextpopUp("Broke Ass.");
        events->LogStringWithReturn(textToDisplay);
        events->updateHappiness(deal.happiness);
    }
    events->DisplayLoggedText();
}

void assets::backButtonPressed() {
    show(mainGrid, true);
    show(vehicleGrid, false);
    show(gadgetGrid, false);
    clearOffers();
    // clearOffers stops a running placeOffers before it reaches its own endFill, so the fill is
    // ended and the background lifted here.
    if (mainList) mainList->endFill();
    show(nonClickableBackground, false);
    // The purchase card may still lie open: its question hides it only when answered.
    show(assetPopUP, false);
    closeAssetPopUp();
    for (Object* b :
         {ownedVehicles, buyVehicles, ownedGadgets, buyGadgets, ownedProperties, buyProperties})
        show(b, false);
    show(morePanel, false);
    show(assetsPanel, true);
}

// ---- what the character owns ---------------------------------------------------------------

void assets::onOwnedVehiclesButtonClicked() {
    // Returns before any screen change, leaving the category's buttons in place.
    if (storeGameInfo->ownedVehicleLists.empty()) {
        infoPopUP->popUp("You do not own any vehicles");
        infoPopUP->headerTextpopUp("Vehicles");
        return;
    }
    show(ownedVehicles, false);
    show(buyVehicles, false);
    show(mainGrid, false);
    show(vehicleGrid, true);
    // Tells addToAssetButton which list to fill; it resets the mark when done.
    vehicleButtonClicked = 1;
    StartCoroutine(addToAssetButton());
}

void assets::onOwnedGadgetsButtonClicked() {
    if (storeGameInfo->ownedGadgetLists.empty()) {
        infoPopUP->popUp("You do not own any gadgets");
        infoPopUP->headerTextpopUp("Gadgets");
        return;
    }
    show(ownedGadgets, false);
    show(buyGadgets, false);
    show(mainGrid, false);
    show(gadgetGrid, true);
    gadgetsButtonClicked = 1;
    StartCoroutine(addToAssetButton());
}

platform::Routine assets::addToAssetButton() {
    struct Fill {
        int& asked;
        std::vector<ownedAssets>& owned;
        ui::ListPanel* list;
    };
    // Both fields are held by reference, so resetting asked below clears the member itself.
    Fill fills[] = {{vehicleButtonClicked, storeGameInfo->ownedVehicleLists, vehicleList},
                    {gadgetsButtonClicked, storeGameInfo->ownedGadgetLists, gadgetList}};
    for (Fill& f : fills) {
        if (f.asked != 1) continue;
        const Beat beat = beatOf(0.05f);
        for (std::size_t i = 0; i < f.owned.size(); ++i) {
            if (beat.mustWait(i)) co_await WaitForSeconds{beat.dueIn(i)};
            if (i >= f.owned.size()) break;
            // Taken only after the wait: a purchase made meanwhile can grow the vector and move
            // its records.
            ownedAssets& record = f.owned[i];
            // The mark says the grid already holds this record's card.
            if (record.buttonGenerated == 0) {
                std::unique_ptr<Object> made = ownedAssetButton();
                made->name = "ownedAsset" + fmt::Int(static_cast<long long>(i) + 1);
                // The leading colons reach the class, since the member template of the same name
                // hides it here.
                auto* b = made->GetComponent<::ownedAssetButton>();
                made->SetActive(true);
                b->SetAssetName(record.assetName);
                b->setCondition(record.assetCondition);
                b->assetOwned(1);
                b->assetType(record.assetType);
                b->setPrice(record.price);
                f.list->add(std::move(made));
            }
            // No wait lies between the test and this mark, so two overlapping runs cannot both add
            // a card for one record.
            record.buttonGenerated = 1;
        }
        f.asked = 0;
    }
}
