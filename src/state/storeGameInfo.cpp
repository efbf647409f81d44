/*
 * Turns the two owned-asset lists into JSON for the save and back again. Loading runs from
 * readSavedAssets through loadOwnedAssets to readList, once per list, and an error comes back up
 * the same way.
 */
#include "state/storeGameInfo.h"

using nlohmann::json;

json savedOwnedAssets(const storeGameInfo& s) {
    json vehicles = json::array(), gadgets = json::array();
    for (const auto& a : s.ownedVehicleLists) vehicles.push_back(a);
    for (const auto& a : s.ownedGadgetLists) gadgets.push_back(a);
    return json{{"ownedVehicleLists", std::move(vehicles)},
                {"ownedGadgetLists", std::move(gadgets)}};
}

namespace {
bool readList(const json& j, const char* key, std::vector<ownedAssets>& out, std::string& error) {
    out.clear();
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_array()) {
        error = std::string("field \"") + key + "\": expected a list";
        return false;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        ownedAssets a;
        std::string why;
        if (!loadEntry((*it)[i], a, why)) {
            error = std::string("field \"") + key + "\": entry " + std::to_string(i) + ": " + why;
            return false;
        }
        a.buttonGenerated = 0;
        out.push_back(std::move(a));
    }
    return true;
}
}  // namespace

bool loadOwnedAssets(const json& j, storeGameInfo& into, std::string& error) {
    if (!j.is_object()) {
        error = "expected an object";
        return false;
    }
    // Both lists are read into locals first, so a bad gadget list cannot leave `into` with new
    // vehicles beside old gadgets.
    std::vector<ownedAssets> vehicles, gadgets;
    if (!readList(j, "ownedVehicleLists", vehicles, error) ||
        !readList(j, "ownedGadgetLists", gadgets, error))
        return false;
    into.ownedVehicleLists = std::move(vehicles);
    into.ownedGadgetLists = std::move(gadgets);
    return true;
}

bool readSavedAssets(const json* stored, storeGameInfo& into, std::string& error) {
    // The reset also drops the stock lists and firstStart, and it precedes the load, so after a
    // failure `into` is empty.
    into = storeGameInfo{};
    return !stored || loadOwnedAssets(*stored, into, error);
}
