// The shop's stock and the owned assets of this run, and the new-game flag that the title
// scene hands to the main scene. Never saved: owned assets end with the run.
#pragma once

#include <vector>

#include "state/player.h"

struct storeGameInfo {
    std::vector<::vehicleAssetList> vehicleAssetLists;
    std::vector<::ownedAssets> ownedVehicleLists;
    int vehicleListGenerated = 0;
    std::vector<::gadgetAssetList> gadgetAssetLists;
    std::vector<::ownedAssets> ownedGadgetLists;
    int gadgetListGenerated = 0;
    bool firstStart = false;
};
