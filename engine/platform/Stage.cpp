/*
 * Runs the director on simulated time. Construction resets the director and installs a manual
 * clock, each step moves that clock and runs one frame, and touches and keys are fed in between
 * steps. Destruction resets the director and puts the system clock back.
 */
#include "engine/platform/Stage.h"

#include <cmath>

#include "engine/render/View.h"
#include "engine/scene/Director.h"

namespace eng {

Stage::Stage(Size frameSize, bool render) : touches_(Director::getInstance().getEventDispatcher()) {
    Director& director = Director::getInstance();
    director.reset();
    director.setView(new View("stage", frameSize));
    director.setRenderEnabled(render);
    director.setAnimationInterval(kStep);
    auto clock = std::make_unique<ManualClock>();
    // Ownership passes to Clock on the next line; this plain pointer stays behind so that step()
    // can move the time.
    clock_ = clock.get();
    Clock::install(std::move(clock));
}

Stage::~Stage() {
    Director::getInstance().reset();
    Clock::install(std::make_unique<SystemClock>());
}

void Stage::step(int frames) {
    Director& director = Director::getInstance();
    for (int i = 0; i < frames; ++i) {
        // The clock moves first, so code run within the frame already sees the new time.
        clock_->advance(kStep);
        director.mainLoop(kStep);
        ++frames_;
    }
}

void Stage::advance(double seconds) {
    // The small allowance absorbs rounding: a quotient of 30.0000005 gives 30 frames, not 31,
    // while 30.6 still gives 31.
    step(static_cast<int>(std::ceil(seconds / kStep - 1e-6)));
}

void Stage::touchDown(const Vec2& world) {
    touches_.down(world);
}

void Stage::touchMove(const Vec2& world) {
    touches_.move(world);
}

void Stage::touchUp(const Vec2& world) {
    touches_.up(world);
}

void Stage::touchCancel() {
    touches_.cancel();
}

void Stage::tap(const Vec2& world) {
    touchDown(world);
    // A frame runs while the touch is held, so the press and the release fall in different frames.
    step();
    touchUp(world);
    step();
}

void Stage::drag(const Vec2& from, const Vec2& to, int frames) {
    touchDown(from);
    // A count of zero or less becomes one, which also avoids dividing by zero. With 4 frames the
    // moves land at 25, 50, 75 and 100 percent of the way.
    const int count = frames > 0 ? frames : 1;
    for (int i = 1; i <= count; ++i) {
        step();
        touchMove(Vec2::lerp(from, to, static_cast<float>(i) / static_cast<float>(count)));
    }
    touchUp(to);
    step();
}

void Stage::pressBack() {
    key(KeyCode::KEY_BACK, true);
    key(KeyCode::KEY_BACK, false);
}

void Stage::key(KeyCode code, bool pressed) {
    Director::getInstance().getEventDispatcher().dispatchKey(code, pressed);
}

}  // namespace eng
