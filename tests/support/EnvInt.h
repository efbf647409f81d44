// A whole number from the environment for the long runs' sizes (CAMPUS_KILL_RUNS=5000): the
// fallback when it is unset, empty, not a whole number or out of range.
#pragma once

#include <cstdlib>

inline int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    const long n = std::strtol(v, &end, 10);
    return end && *end == '\0' && n > 0 && n < 1'000'000 ? static_cast<int>(n) : fallback;
}
