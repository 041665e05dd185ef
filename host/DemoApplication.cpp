/*
 * Provides a small application with one kind of scene: a coloured background and a white square
 * that jumps to a touch and follows it. Launching sets up the view, the design size and the frame
 * interval, then runs the scene with index 0. Releasing the back key replaces the running scene
 * with a new one whose index is one higher, through a fade. The index is the only state handed
 * from scene to scene.
 */
#include "host/DemoApplication.h"

#include <array>

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/platform/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"

namespace host {
namespace {

constexpr std::array<eng::Color4B, 3> kBackgrounds = {
    eng::Color4B{70, 130, 180, 255},
    eng::Color4B{205, 92, 92, 255},
    eng::Color4B{60, 179, 113, 255},
};
constexpr float kMarkerSize = 80;
constexpr float kFadeSeconds = 0.5f;

class DemoScene : public eng::Scene {
public:
    // The index goes in through the constructor because init() already needs it to pick the
    // background. The scene is returned autoreleased, so a caller that wants to keep it must hand
    // it on or retain it.
    static DemoScene* create(size_t colourIndex) {
        auto* scene = new DemoScene(colourIndex);
        scene->init();
        scene->autorelease();
        return scene;
    }

    bool init() override {
        eng::Scene::init();
        // Read after the base init(), and used to centre the marker: an area of 640 by 960 puts it
        // at 320, 480.
        const eng::Size area = getContentSize();
        addChild(eng::LayerColor::create(kBackgrounds[colourIndex_ % kBackgrounds.size()]));
        marker_ = eng::LayerColor::create(eng::Color4B::WHITE, kMarkerSize, kMarkerSize);
        // With the anchor in the middle and no longer ignored, a position names the centre of the
        // square, so a touch lands at its middle and not at a corner.
        marker_->setIgnoreAnchorPointForPosition(false);
        marker_->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        marker_->setPosition(area.width / 2, area.height / 2);
        // Added after the background so that it is drawn over it.
        addChild(marker_);
        listenForTouches();
        listenForBackKey();
        return true;
    }

private:
    explicit DemoScene(size_t colourIndex) : colourIndex_(colourIndex) {}

    void listenForTouches() {
        auto* listener = eng::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        // Returning true claims the touch, without which no moves would follow. The marker jumps
        // at once, wherever the touch starts. The callbacks capture the scene as a bare pointer
        // and must not outlive it.
        listener->onTouchBegan = [this](eng::Touch* touch, eng::Event*) {
            marker_->setPosition(touch->getLocation());
            return true;
        };
        listener->onTouchMoved = [this](eng::Touch* touch, eng::Event*) {
            marker_->setPosition(touch->getLocation());
        };
        eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                                 this);
    }

    // The key-up finishes a press, so one press changes the colour once.
    void listenForBackKey() {
        auto* listener = eng::EventListenerKeyboard::create();
        listener->onKeyReleased = [this](eng::KeyCode code, eng::Event*) {
            if (code != eng::KeyCode::KEY_BACK) return;
            eng::Director::getInstance().replaceScene(
                eng::TransitionFade::create(kFadeSeconds, DemoScene::create(colourIndex_ + 1)));
        };
        eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                                 this);
    }

    // Grows with every change of scene and is reduced only where the background is picked: with
    // three colours, index 3 gives 3 % 3 = 0, the first one again.
    size_t colourIndex_;
    // Owned by the scene as its child; this pointer holds no reference of its own.
    eng::LayerColor* marker_ = nullptr;
};

class DemoApplication : public eng::Application {
public:
    bool applicationDidFinishLaunching() override {
        eng::Director& director = eng::Director::getInstance();
        // A view that is already set is kept; the size and the scene below need one in place.
        if (!director.getView()) director.setView(new eng::View("Lumarelle demo"));
        director.getView()->setDesignResolutionSize({640, 960});
        director.setAnimationInterval(1.0 / 60.0);
        director.runWithScene(DemoScene::create(0));
        return true;
    }
    void applicationDidEnterBackground() override { eng::Director::getInstance().stopAnimation(); }
    void applicationWillEnterForeground() override { eng::Director::getInstance().startAnimation(); }
};

}  // namespace

std::unique_ptr<eng::Application> makeDemoApplication() {
    return std::make_unique<DemoApplication>();
}

}  // namespace host
