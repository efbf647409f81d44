// The shop (on the screen object named "Assets"): vehicles and gadgets, each with a stock
// built once from the catalogue, the offers a visit draws from that stock with a condition
// and a price each, the purchase pop-up and buying; an empty properties category; and the
// lists of what the character owns.
//
// A visit's timed steps belong to that visit: each draw and each leaving of the shop starts
// a new one, and the steps of an earlier one stop at their next wake-up, so nothing they
// would place can land in a later visit.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Random.h"
#include "platform/Widgets.h"
#include "state/player.h"
#include "state/storeGameInfo.h"
#include "state/tables.h"

class events;
class infoPopUP;
namespace ui {
class ListPanel;
}

class assets : public platform::Behaviour {
public:
    using Object = platform::GameObject;
    using Template = std::function<std::unique_ptr<Object>()>;

    int frequency = 0;
    int pickNumber = 0;
    std::string textToDisplay;
    Object* ownedVehicles = nullptr;
    Object* buyVehicles = nullptr;
    Object* ownedGadgets = nullptr;
    Object* buyGadgets = nullptr;
    Object* ownedProperties = nullptr;
    Object* buyProperties = nullptr;
    Object* morePanel = nullptr;
    Object* assetsPanel = nullptr;
    platform::Text* headerText = nullptr;
    Object* mainGrid = nullptr;
    Object* nonClickableBackground = nullptr;
    Template assetButton;
    std::vector<vehicleAssetList> vehicleAssetListsHere;
    std::vector<gadgetAssetList> gadgetAssetListsHere;
    ::infoPopUP* infoPopUP = nullptr;
    ::assetsScriptable* assetsScriptable = nullptr;
    ::storeGameInfo* storeGameInfo = nullptr;
    ::player* player = nullptr;
    ::events* events = nullptr;
    Object* assetPopUP = nullptr;
    platform::Text* askText = nullptr;
    platform::Text* costText = nullptr;
    platform::ProgressBar* conditionMeter = nullptr;
    Object* buttonToBeDeleted = nullptr;
    float assetCost = 0;
    std::string assetName;
    std::string assetType;
    float assetCondition = 0;
    // The owned lists.
    Template ownedAssetButton;
    Object* vehicleGrid = nullptr;
    Object* gadgetGrid = nullptr;
    int vehicleButtonClicked = 0;
    int gadgetsButtonClicked = 0;

    // Wiring outside the rules' fields.
    platform::Random* random = nullptr;
    platform::Text* assetPopUPHeader = nullptr;  // the purchase pop-up's title: the type
    Object* propertiesText = nullptr;            // the properties category's empty screen
    Object* noOffersText = nullptr;              // a draw that put nothing on offer
    ui::ListPanel* mainList = nullptr;           // the lists behind the three grids
    ui::ListPanel* vehicleList = nullptr;
    ui::ListPanel* gadgetList = nullptr;

    // The shop.
    void onAssetsButtonCLick();
    void onVehiclesButtonClicked();
    void onGadgetsButtonClicked();
    void onPropertyButtonClicked();
    void generateVehicles();
    void generateGadgets();
    void vehicleButtonGenerate();
    void gadgetButtonGenerate();
    void onBuyButtonClicked();
    // "Not now" on the purchase pop-up (its question has hidden it): nothing is bought and the
    // offer is no longer pending.
    void closeAssetPopUp();
    void backButtonPressed();
    platform::Routine generateTimedVehicles();
    platform::Routine generateTimedGadgets();
    platform::Routine vehicleButtonInstantiate();
    platform::Routine gadgetButtonInstantiate();
    platform::Routine instantiateVehicleButton();
    platform::Routine instantiateGadgetButton();

    // What the character owns.
    void onOwnedVehiclesButtonClicked();
    void onOwnedGadgetsButtonClicked();
    platform::Routine addToAssetButton();

    // The offer last tapped, until it is bought, refused or the shop is left.
    bool purchasePending() const { return !assetName.empty(); }
    // Whether the stock of a category is being built right now.
    bool buildingVehicles() const { return buildingVehicles_; }
    bool buildingGadgets() const { return buildingGadgets_; }

private:
    struct Beat;
    platform::Routine buildStock(std::vector<stockEntry>& stock, int& built,
                                 int assetsScriptable::Item::*category, bool& building);
    // Draws a visit's offers from `stock` (once `building` is over) into `here`, then starts
    // `place` to show them.
    platform::Routine selectOffers(const std::vector<stockEntry>& stock, const bool& building,
                                   std::vector<stockEntry>& here, int tierTwoUpTo, bool logNames,
                                   int visit, platform::Routine (assets::*place)());
    platform::Routine placeOffers(const std::vector<stockEntry>& here, const char* type,
                                  int middleBandUpTo, int visit);
    void showCategory(Object* owned, Object* buy, const std::string& header);
    void beginDraw(Object* owned, Object* buy);
    void clearOffers();
    Beat beatOf(float step) const;

    bool buildingVehicles_ = false;
    bool buildingGadgets_ = false;
    int visit_ = 0;
};
