// The shared seeded random generator and a clock-seeded one, identical on every platform.
#pragma once
#include <array>
#include <cstdint>

// xoshiro128** over a state expanded from the seed with splitmix32. Only integer arithmetic with
// defined wrap-around is used, and floats are built from 24 random bits, so every compiler and
// platform yields the same sequence for the same seed.
class RandomGenerator {
public:
    explicit RandomGenerator(int32_t seed = 0) { Reseed(seed); }

    void Reseed(int32_t seed);
    // Next raw 32-bit output.
    uint32_t NextUInt();
    // Integer in [min, max); min when max <= min.
    int32_t Range(int32_t min, int32_t max);
    // Float in [min, max], both ends reachable.
    float Range(float min, float max);
    // Float in [0, 1], both ends reachable.
    float Value();

    using State = std::array<uint32_t, 4>;
    State GetState() const { return state_; }
    void SetState(const State& s) { state_ = s; }

private:
    State state_{};
};

// The one generator the game shares (generation, layout jitter, note choice...).
namespace Random {
RandomGenerator& Shared();
inline void InitState(int32_t seed) {
    Shared().Reseed(seed);
}
inline int32_t Range(int32_t min, int32_t max) {
    return Shared().Range(min, max);
}
inline float Range(float min, float max) {
    return Shared().Range(min, max);
}
inline float Value() {
    return Shared().Value();
}
// A generator seeded from the wall clock, for shuffles that must differ between runs.
RandomGenerator ClockSeeded();
} // namespace Random
