/*
 * Serves integer and float draws from one process-wide four-word state, so each draw shifts the
 * results of later ones.
 */
#include "platform/core/Random.h"

namespace Engine {
namespace {

// xorshift128: small, fast and fully determined by the seed.
struct State {
    uint32_t x = 123456789, y = 362436069, z = 521288629, w = 88675123;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

// The + 1 keeps the state from being all zero, which would yield zeros forever: seed 0 gives y =
// 1.
void Random::InitState(uint32_t seed) {
    auto& s = S();
    s.x = seed;
    s.y = s.x * 1812433253u + 1;
    s.z = s.y * 1812433253u + 1;
    s.w = s.z * 1812433253u + 1;
}

void Random::ResetState() { S() = State{}; }

uint32_t Random::NextUInt() {
    auto& s = S();
    uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ (t ^ (t >> 8));
    return s.w;
}

int Random::Range(int minInclusive, int maxExclusive) {
    // Returns without drawing, so the sequence does not advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting: INT_MIN to INT_MAX spans 4294967295, too big for int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(NextUInt() % span));
}

// A float holds 23 bits exactly, so the largest draw divides to exactly 1.
float Random::Value() { return static_cast<float>(NextUInt() & 0x7FFFFF) / static_cast<float>(0x7FFFFF); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace Engine
