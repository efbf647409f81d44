/*
 * Draws row indexes for the tables, aborting with a stderr message when it can't.
 */
#include "state/tables.h"

#include <cstdio>
#include <cstdlib>

namespace tablePick {

void broken(const char* table, const char* what) {
    std::fprintf(stderr, "content table \"%s\": %s\n", table, what);
    std::abort();
}

int drawIndex(const char* table, std::size_t count, platform::Random* random) {
    if (count == 0) broken(table, "PickRandomly on an empty table");
    if (random == nullptr) broken(table, "PickRandomly without a random source");
    // The upper bound is excluded: 3 rows give Range(0, 3), so 0 to 2.
    return random->Range(0, static_cast<int>(count));
}

}  // namespace tablePick
