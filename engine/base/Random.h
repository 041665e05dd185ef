#pragma once

#include <cstdint>

namespace eng {

// The one seedable stream of random draws, so that a run can be replayed from its seed.
class Random {
public:
    static Random& getInstance();

    void seed(uint32_t seed);
    uint32_t getSeed() const { return seed_; }
    // A non-negative 31-bit draw, 0 .. 2^31 - 1.
    int32_t next();
    // Uniform in [0, 1).
    float nextFloat();
    // Uniform integer in [min, max]; min when max < min.
    int32_t nextInt(int32_t min, int32_t max);

private:
    Random() { seed(1); }
    uint32_t seed_ = 1;
    uint64_t state_ = 0;
};

}  // namespace eng
