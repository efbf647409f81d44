#include "platform/Random.h"

#include <algorithm>

namespace platform {

int SeededRandom::Range(int a, int b) {
    if (b <= a) return a;
    std::uniform_int_distribution<int> d(a, b - 1);
    return d(engine_);
}

float SeededRandom::Range(float a, float b) {
    if (!(b > a)) return a;
    // uniform_real_distribution excludes b; nudging the bound up one step makes b possible.
    std::uniform_real_distribution<float> d(a, std::nextafter(b, b + 1.0f));
    return std::min(d(engine_), b);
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
