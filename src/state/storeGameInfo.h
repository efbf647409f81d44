// The shop's stock and the owned assets of this run, and the new-game flag that the title
// scene hands to the main scene. The owned assets belong to the life: they are saved beside
// "player" (under "assets") and read back on a continue. The stock is the run's own.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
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

// {"ownedVehicleLists": [...], "ownedGadgetLists": [...]}, in order of purchase.
nlohmann::json savedOwnedAssets(const storeGameInfo& s);
// Replaces both owned lists with the saved ones and returns true; a list missing from `j`
// is empty. Every record comes back without a button (the grids of a freshly built scene
// hold none). On a wrong shape returns false, names the place in `error` and leaves `into`
// as it was.
bool loadOwnedAssets(const nlohmann::json& j, storeGameInfo& into, std::string& error);
// The saved key "assets" as a continue reads it (null: a life saved before they were kept,
// which owns nothing): `into` holds what it read, or false with why.
bool readSavedAssets(const nlohmann::json* stored, storeGameInfo& into, std::string& error);
