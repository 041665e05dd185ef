/*
 * Steps a 64-bit state by a fixed amount and scrambles it for each draw; the float and ranged
 * draws are built on next(), so one seed fixes the whole sequence.
 */
#include "engine/base/Random.h"

namespace eng {

Random& Random::getInstance() {
    static Random random;
    return random;
}

void Random::seed(uint32_t seed) {
    seed_ = seed;
    state_ = 0x853c49e6748fea9bULL ^ (static_cast<uint64_t>(seed) * 0x9E3779B97F4A7C15ULL);
}

int32_t Random::next() {
    // splitmix64: small, fast and good enough for game draws.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return static_cast<int32_t>(z >> 33);
}

float Random::nextFloat() {
    // The shift leaves 24 bits, which a float holds exactly, so the quotient never rounds up to 1.
    return static_cast<float>(next() >> 7) / static_cast<float>(1 << 24);
}

int32_t Random::nextInt(int32_t min, int32_t max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
    return static_cast<int32_t>(min + static_cast<int64_t>(static_cast<uint64_t>(next()) % span));
}

}  // namespace eng
