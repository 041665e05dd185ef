#pragma once

#include <string>
#include <vector>

#include "Classes/layer/DialogCallback.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/base/Geometry.h"
#include "engine/ui/Widget.h"
#include "kit/layers/StudioLayer.h"

namespace eng {
class Armature;
class Event;
class Scene;
class Touch;
namespace ui {
class ImageView;
}
}  // namespace eng

class QVXMoreGameButton;

// Where the player picks one of the four brides: a first tap greets and names her, a second tap
// on the same bride chooses her and leads to the street map. On the first visit of the run a
// curtain opens before the brides answer; the back key asks whether to leave the game.
class HomeScene : public StudioLayer, public DialogCallback {
public:
    static eng::Scene* scene();
    static HomeScene* create();

    ~HomeScene() override;
    bool init() override;

    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);

    bool onBackKeyDown() override;
    void onPositiveClick(Dialog* dialog) override;
    void onNegativeClick(Dialog* dialog) override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void initModel();
    void initMoreGame();
    void initCurtainAnimation();
    void clickedMoreGameButton();

    // The curtain opens only on the first visit of the process; tests start a run afresh.
    static void resetFirstVisit();

protected:
    HomeScene() = default;
    friend struct eng::Creation;

private:
    void initLogo();
    void initNameImages();
    void initTouchListener();
    void fitCurtainToScreen();

    void greetBride(int index);
    void chooseBride(int index);
    void enterMapWithModel(int modelId);

    void onLogoMovement(eng::Armature* armature, eng::MovementEventType type, const std::string& movementID);
    void onLogoTouch(eng::Node* node, eng::ui::Widget::TouchEventType type);
    void enableLogoTap();
    void onCurtainMovement(eng::Armature* armature, eng::MovementEventType type,
                           const std::string& movementID);
    void onCurtainOpened();

    bool touchLocked = true;
    eng::Armature* logo = nullptr;
    bool logoTapEnabled = false;
    eng::Armature* curtain = nullptr;
    QVXMoreGameButton* moreGameButton = nullptr;
    std::vector<eng::ui::ImageView*> nameImages;
    std::vector<eng::Armature*> brides;
    std::vector<eng::Rect> touchRects;
    int selectedIndex = 0;
    unsigned homeVoiceId = 0;
};
