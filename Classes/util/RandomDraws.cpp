#include "Classes/util/RandomDraws.h"

#include <cmath>
#include <cstdint>

#include "engine/base/Random.h"

namespace {

// A float input stands for the nearest decimal; this much of a step absorbs its rounding.
constexpr double kStepTolerance = 1e-3;
// More values than the stream can tell apart are never asked for; the cap keeps the count an integer.
constexpr double kMostSteps = 1e15;

int64_t nextRandom() {
    return eng::Random::getInstance().next();
}

}  // namespace

bool drawWithChance(float p) {
    const int64_t roll = nextRandom() % 100 + 1;
    return static_cast<float>(roll) <= 100 * p;
}

int drawInteger(int min, int max) {
    const int64_t count = static_cast<int64_t>(max) - min + 1;
    if (count <= 0) return min;
    return static_cast<int>(nextRandom() % count + min);
}

float drawInSteps(float min, float max, int precision) {
    const double steps = std::pow(10.0, precision);
    const double span = (static_cast<double>(max) - static_cast<double>(min)) * steps;
    if (!(span >= 0)) return min;
    const int64_t count = static_cast<int64_t>(std::floor(std::min(span + kStepTolerance, kMostSteps))) + 1;
    const int64_t k = nextRandom() % count;
    return static_cast<float>((static_cast<double>(k) + static_cast<double>(min) * steps) / steps);
}
