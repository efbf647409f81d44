// clang-format off
// Build from the repo root:
// clang++ -std=c++20 -fsanitize=fuzzer,address,undefined -Isrc fuzz/hallcsv_fuzz.cpp src/life/hall.cpp -o hallcsv_fuzz
// clang-format on
// The hall's CSV import from any bytes: a file reads whole or not at all (then with a line
// number and nothing read), never crashes; whatever reads writes and reads again to the same
// lives; and the lives the hall does not hold yet are each read once.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "life/hall.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    life::hallEntry kept;
    kept.name = "untouched";
    std::vector<life::hallEntry> read = {kept};
    std::string error;
    if (!life::fromCsv(text, read, error)) {
        // A refused file reads nothing and says which line.
        if (read.size() != 1 || read[0].name != "untouched" || !error.starts_with("line "))
            std::abort();
        return 0;
    }
    std::vector<life::hallEntry> again;
    if (!life::fromCsv(life::toCsv(read), again, error) || again.size() != read.size())
        std::abort();
    for (size_t i = 0; i < read.size(); ++i)
        if (!life::sameLife(read[i], again[i]) ||
            life::identityOf(read[i]) != life::identityOf(again[i]))
            std::abort();
    // The file's own lives read again add nothing; read into an empty hall, none twice.
    if (!life::notYetKept(again, read).empty()) std::abort();
    const auto fresh = life::notYetKept({}, read);
    if (!life::notYetKept(fresh, fresh).empty()) std::abort();
    return 0;
}
