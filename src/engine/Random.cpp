// The shared seeded generator.
#include "engine/Random.h"

#include <chrono>

namespace {
// Advances x through the reference, so successive calls with the same variable give the successive
// words of the seed's expansion.
uint32_t SplitMix32(uint32_t& x) {
    uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}
uint32_t Rotl(uint32_t x, int k) {
    // k must stay between 1 and 31, since k = 0 would shift right by 32, which is undefined for a
    // 32-bit value.
    return (x << k) | (x >> (32 - k));
}
} // namespace

void RandomGenerator::Reseed(int32_t seed) {
    uint32_t x = static_cast<uint32_t>(seed);
    for (auto& s : state_) s = SplitMix32(x);
    // An all-zero state would stay zero forever; splitmix never gives four zeros, but be sure.
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;
}

uint32_t RandomGenerator::NextUInt() {
    const uint32_t result = Rotl(state_[1] * 5u, 7) * 9u;
    const uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 11);
    return result;
}

int32_t RandomGenerator::Range(int32_t min, int32_t max) {
    if (max <= min) return min;
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    // The high half of the 64-bit product scales the output to [0, span) without a division.
    // Range(10, 20) has span 10, so an output of 0x80000000 gives offset 5 and returns 15.
    const uint32_t offset = static_cast<uint32_t>((static_cast<uint64_t>(NextUInt()) * span) >> 32);
    return static_cast<int32_t>(static_cast<int64_t>(min) + offset);
}

float RandomGenerator::Value() {
    // The shift leaves 0 to 16777215, which a float holds exactly; the largest value scales to 1.
    return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777215.0f);
}

float RandomGenerator::Range(float min, float max) {
    return min + (max - min) * Value();
}

namespace Random {
RandomGenerator& Shared() {
    static RandomGenerator shared(0);
    return shared;
}
RandomGenerator ClockSeeded() {
    auto ticks = std::chrono::steady_clock::now().time_since_epoch().count() ^
                 std::chrono::system_clock::now().time_since_epoch().count();
    // Folds the high half into the low one, because the cast keeps only the low 32 bits.
    return RandomGenerator(static_cast<int32_t>(ticks ^ (ticks >> 32)));
}
} // namespace Random
