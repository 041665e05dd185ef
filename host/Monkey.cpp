/*
 * Builds script steps, an input event and a pause in turn, from one seeded generator, so an added,
 * removed or reordered draw changes what the same seed yields from there on.
 */
#include "host/Monkey.h"

#include <random>

namespace host {
namespace {

constexpr int kLongestPauseFrames = 8;
constexpr double kShortestDragSeconds = 0.05;
constexpr double kLongestDragSeconds = 0.5;

class MonkeyDraws {
public:
    MonkeyDraws(uint32_t seed, const eng::Size& area) : engine_(seed), area_(area) {}

    double unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }
    int frames(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
    eng::Vec2 point() {
        // Braced initialisers are evaluated left to right, so x takes the first draw and y the
        // second.
        return {static_cast<float>(unit() * area_.width), static_cast<float>(unit() * area_.height)};
    }

private:
    std::mt19937 engine_;
    eng::Size area_;
};

ScriptStep randomEvent(MonkeyDraws& draws) {
    ScriptStep step;
    const double kind = draws.unit();
    // One draw picks the kind: 55% taps, 35% drags, 10% back presses. A draw of 0.7, for example,
    // is a drag.
    if (kind < 0.55) {
        step.kind = StepKind::TAP;
        step.point = draws.point();
    } else if (kind < 0.9) {
        step.kind = StepKind::DRAG;
        step.point = draws.point();
        step.end = draws.point();
        step.seconds = kShortestDragSeconds + draws.unit() * (kLongestDragSeconds - kShortestDragSeconds);
    } else {
        step.kind = StepKind::BACK;
    }
    return step;
}

}  // namespace

std::vector<ScriptStep> makeMonkeySteps(int count, uint32_t seed, const eng::Size& visibleSize) {
    MonkeyDraws draws(seed, visibleSize);
    std::vector<ScriptStep> steps;
    for (int i = 0; i < count; ++i) {
        steps.push_back(randomEvent(draws));
        ScriptStep pause;
        pause.kind = StepKind::FRAMES;
        pause.frames = draws.frames(1, kLongestPauseFrames);
        steps.push_back(pause);
    }
    return steps;
}

}  // namespace host
