#pragma once

#include <functional>

#include "engine/scene/Scene.h"

namespace eng {
class Armature;
class Event;
class Touch;
}  // namespace eng

enum GuideLayerType : int {
    MODEL_ONLY = 0,  // no dimming, no card: a touch blocker with the bride at her start place
    MINIGAME_1 = 1,  // the wedding room's card
    MINIGAME_2 = 2,  // the drink mixing's card
};

// The overlay that opens a mini-game: it dims the screen, walks the chosen bride in from the left
// and slides a guide card up from the bottom; a tap slides the card away, runs the callback and
// removes the overlay. While it is up, nothing behind it can be touched.
class GuideLayer : public eng::LayerColor {
public:
    static GuideLayer* create(GuideLayerType type);

    // Runs once the card has been tapped away, just before the overlay removes itself.
    void setCallback(const std::function<void()>& callback) { guideCallback = callback; }

    virtual bool initWithType(GuideLayerType type);
    void initGuideModel();
    void setGuideContent(GuideLayerType type);

    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // Claims every touch; on a card overlay it sends the card away.
    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);

    eng::Armature* getModel() const { return model; }

protected:
    GuideLayer() = default;
    friend struct eng::Creation;

private:
    void dismiss();

    std::function<void()> guideCallback;
    GuideLayerType guideType = MODEL_ONLY;
    eng::Armature* model = nullptr;
    bool contentShown = false;
};
