// clang-format off
// Build from the repo root:
// clang++ -std=c++20 -fsanitize=fuzzer,address,undefined -Isrc fuzz/ownedassets_fuzz.cpp src/state/storeGameInfo.cpp src/state/player.cpp src/state/jsonNumbers.cpp -o ownedassets_fuzz
// clang-format on
// The owned assets of a saved life read back from any bytes at all: they load whole or not at
// all, never crash, come back without their grid marks, and save and load again to the same.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "state/storeGameInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nlohmann::json j =
        nlohmann::json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) return 0;
    storeGameInfo s;
    s.ownedVehicleLists.push_back({"untouched", "", "Vehicle", 1, 2, 1});
    const storeGameInfo before = s;
    std::string error;
    if (!loadOwnedAssets(j, s, error)) {
        // A refused load changes nothing and says why.
        if (!(s.ownedVehicleLists == before.ownedVehicleLists) || error.empty()) std::abort();
        return 0;
    }
    for (const auto* list : {&s.ownedVehicleLists, &s.ownedGadgetLists})
        for (const auto& a : *list)
            if (a.buttonGenerated != 0) std::abort();
    storeGameInfo again;
    if (!loadOwnedAssets(savedOwnedAssets(s), again, error) ||
        !(again.ownedVehicleLists == s.ownedVehicleLists) ||
        !(again.ownedGadgetLists == s.ownedGadgetLists))
        std::abort();
    return 0;
}
