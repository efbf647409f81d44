// clang-format off
// Build from the repo root:
// clang++ -std=c++20 -fsanitize=fuzzer,address,undefined -Isrc fuzz/savedlife_fuzz.cpp src/state/player.cpp src/state/jsonNumbers.cpp -o savedlife_fuzz
// clang-format on
// A saved life read back from any bytes at all: it loads whole or not at all, never crashes,
// and whatever loads saves and loads again to the same record.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "state/player.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nlohmann::json j =
        nlohmann::json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) return 0;
    player p;
    p.name = "untouched";
    std::string error;
    if (!loadPlayer(j, p, error)) {
        if (p.name != "untouched" || error.empty()) std::abort();  // a refused load changes nothing
        return 0;
    }
    nlohmann::json again;
    to_json(again, p);
    player q;
    if (!loadPlayer(again, q, error) || !(q == p)) std::abort();
    return 0;
}
