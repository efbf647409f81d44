#include "platform/Random.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace platform {

// The draws are made here from the generator's raw numbers, not by the standard library's
// distributions: those differ from one library to another, and a seed must give the same life
// in every build (the browser's included).
int SeededRandom::Range(int a, int b) {
    if (b <= a) return a;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Numbers at or past the last whole multiple of the span are drawn again: no value is
    // favoured.
    const uint64_t limit =
        std::numeric_limits<uint64_t>::max() - std::numeric_limits<uint64_t>::max() % span;
    uint64_t x = engine_();
    while (x >= limit) x = engine_();
    return static_cast<int>(a + static_cast<int64_t>(x % span));
}

float SeededRandom::Range(float a, float b) {
    if (!(b > a)) return a;
    // 24 random bits, as many as a float holds, spread over [0, 1] with both ends possible.
    const float u = static_cast<float>(engine_() >> 40) / static_cast<float>((1u << 24) - 1);
    return std::clamp(a + u * (b - a), a, b);
}

int ScriptedRandom::Range(int a, int b) {
    if (ints_.empty()) return fallback_.Range(a, b);
    int v = ints_.front();
    ints_.pop_front();
    if (b <= a) return a;
    return std::clamp(v, a, b - 1);
}

float ScriptedRandom::Range(float a, float b) {
    if (floats_.empty()) return fallback_.Range(a, b);
    float v = floats_.front();
    floats_.pop_front();
    if (!(b > a)) return a;
    return std::clamp(v, a, b);
}

}  // namespace platform
