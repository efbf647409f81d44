// clang-format off
// Build from the repo root:
// clang++ -std=c++20 -fsanitize=fuzzer,address,undefined -Isrc fuzz/goalrecord_fuzz.cpp src/goal/record.cpp -o goalrecord_fuzz
// clang-format on
// A life's goal record (calendar, terms, milestones, counters) read back from any bytes: it
// loads whole or not at all, never crashes, and what loads saves and loads again to the same.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "goal/record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nlohmann::json j =
        nlohmann::json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) return 0;
    goal::record r;
    r.calendarStart = 7;
    r.milestones = {{"firstJob", 3}};
    const goal::record before = r;
    std::string error;
    if (!goal::fromJson(j, r, error)) {
        // A refused load changes nothing and says why.
        if (!(r == before) || error.empty()) std::abort();
        return 0;
    }
    goal::record again;
    if (!goal::fromJson(goal::toJson(r), again, error) || !(again == r)) std::abort();
    return 0;
}
