// Random draws for the game rules. Integer ranges exclude the upper end, float ranges
// include both ends, as the rules read them. The game holds one source for the run; tests
// swap in a ScriptedRandom to force a given draw.
#pragma once

#include <cstdint>
#include <deque>
#include <random>

namespace platform {

class Random {
public:
    virtual ~Random() = default;
    // A whole number from a up to but excluding b; a when b <= a.
    virtual int Range(int a, int b) = 0;
    // A real number from a to b, both ends possible; a when b <= a.
    virtual float Range(float a, float b) = 0;
};

// The real source: a seeded Mersenne twister.
class SeededRandom : public Random {
public:
    explicit SeededRandom(uint64_t seed = std::random_device{}()) : engine_(seed) {}
    void seed(uint64_t s) { engine_.seed(s); }
    int Range(int a, int b) override;
    float Range(float a, float b) override;

private:
    std::mt19937_64 engine_;
};

// A test double: hands out queued values in order and falls back to a seeded source once
// the queue runs dry. Queued values are clamped into the asked range so a test cannot
// produce an impossible draw.
class ScriptedRandom : public Random {
public:
    explicit ScriptedRandom(uint64_t fallbackSeed = 1) : fallback_(fallbackSeed) {}
    void pushInt(int v) { ints_.push_back(v); }
    void pushFloat(float v) { floats_.push_back(v); }
    int Range(int a, int b) override;
    float Range(float a, float b) override;
    size_t pendingInts() const { return ints_.size(); }
    size_t pendingFloats() const { return floats_.size(); }

private:
    std::deque<int> ints_;
    std::deque<float> floats_;
    SeededRandom fallback_;
};

}  // namespace platform
