// clang-format off
// Build from the repo root (or configure with -DCAMPUS_FUZZ=ON, see the README):
// clang++ -std=c++20 -O1 -fsanitize=fuzzer,address,undefined -Isrc fuzz/content_fuzz.cpp src/state/Content.cpp src/state/contentCheck.cpp src/state/jsonNumbers.cpp src/state/tables.cpp src/platform/Random.cpp -o content_fuzz
// clang-format on
// One content table read from any bytes. The first byte picks the file (names.json,
// householdIncome.json, ...), the rest is its text. Whatever the bytes, the reader never
// crashes and either accepts the table or refuses it with one line that starts with the
// file's name; and a table it accepts is one the rules can draw from: every band draw from
// 0 to 99 finds its row, and the drawing tables have rows.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "state/Content.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

constexpr const char* kFiles[] = {
    "names.json",           "lastnames.json", "householdIncome.json", "personalityTraits.json",
    "eventscontainer.json", "arguments.json", "hangOut.json",         "fights.json",
    "links.json",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string file = kFiles[data[0] % std::size(kFiles)];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    Content content;
    std::string error;
    const bool ok = readContentTable(file, bytes, content, error);
    if (!ok) {
        Check(error.rfind(file + ": ", 0) == 0);
        Check(error.find('\n') == std::string::npos);
        return 0;
    }
    Check(error.empty());
    if (file == "householdIncome.json") {
        Check(!content.household.all_names.empty());
        for (int draw = 0; draw < 100; ++draw) {
            const auto* row = bandPick(content.household.all_names, draw);
            Check(row != nullptr && !row->houseHoldName.empty());
            Check(row->minPocketMoney >= 0 && row->maxPocketMoney <= 10'000);
        }
    } else if (file == "personalityTraits.json") {
        for (int draw = 0; draw < 100; ++draw)
            Check(bandPick(content.personalityTraits.m_Items, draw) != nullptr);
    } else if (file == "names.json") {
        Check(!content.names.all_names.empty());
        Check(content.names.index >= 0 &&
              static_cast<size_t>(content.names.index) < content.names.all_names.size());
    } else if (file == "eventscontainer.json") {
        Check(!content.eventscontainer.all_names.empty());
    }
    return 0;
}
