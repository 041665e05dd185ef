#pragma once

#include <string>
#include <vector>

#include "Classes/layer/CommonUICallback.h"
#include "Classes/layer/MixLayer.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/base/Ref.h"

namespace eng {
class EventListenerTouchOneByOne;
class ParticleSystem;
class Scene;
class Sprite;
class Touch;
}  // namespace eng

class CommonUI;

// The champagne tower: fifteen glasses in five rows and a jar. Tapping the empty jar pushes the
// drink mixing; back here the full jar is dragged so that its spout pours over a group of rows;
// after the third pour the guests toast. The bar and the back key lead home or to the map.
//
// The jar's hit rectangle is its bone's skin at the skin's own size, not scaled with the jar:
// it reaches a little beyond the drawn jar, which makes the jar easy to take.
class MixDrinkGame : public MixLayer, public CommonUICallback {
public:
    static constexpr const char* kArmatureFile = "studio/animation/minigame_2/minigame_2.ExportJson";
    static constexpr const char* kArmatureName = "minigame_2";
    static constexpr int kRows = 5;
    static constexpr int kGlassCount = 15;
    static constexpr int kGlassParticleTag = 10086;
    static constexpr float kScale = 0.8f;

    static eng::Scene* scene();
    static MixDrinkGame* create();

    ~MixDrinkGame() override;
    bool init() override;
    void initModel() override;
    void replaceModel() override {}
    void preHideModel() override {}
    void initUI();
    void initTouchEvent();
    void initWineglass();
    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);
    void playGlassAnimation(long first, long last);
    void changeGlassSkin(eng::Armature* armature, const std::string& bone, long n);
    void changeGlassSkinWithList(eng::Armature* armature, const std::vector<std::string>& bones, long n);
    void glassAniCallback(eng::Armature* armature, eng::MovementEventType type, const std::string& name);
    void finishAll();
    void updateNotice(float dt);
    void enterMixDrinkLayer();

    bool onBackKeyDown() override;
    void onPositiveClick(Dialog* dialog) override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    const std::vector<eng::RefPtr<eng::Armature>>& getGlasses() const { return glasses; }
    const std::vector<eng::Rect>& getRowRects() const { return rowRects; }
    bool isRowFilled(int row) const { return rowFilled[row]; }
    bool hasJarDrink() const { return hasDrink; }
    bool isJarDraggable() const { return canDrag; }
    bool isPouringNow() const { return isPouring; }
    bool isConfirmed() const { return confirmed; }
    CommonUI* getCommonUI() const { return commonUI; }
    bool isNoticeRunning() const { return noticeRunning; }
    eng::EventListenerTouchOneByOne* getTouchListener() const { return touchListener; }
    eng::Rect jarRect() const;
    // Where the jar's spout is when the finger is at `touch`.
    static eng::Vec2 spoutOf(const eng::Vec2& touch);
    static float& noticeTimer();

    friend struct eng::Creation;

protected:
    MixDrinkGame() = default;

private:
    void startPour(int row);
    void jarReturned() { canDrag = true; }
    void hideHintSprite(int index);
    void playCongratulations();
    void stopHints();
    void playHints();
    void placeJarParticle();
    void sendFinalParticle(const eng::Vec2& start, const eng::Vec2& control1, const eng::Vec2& control2);

    bool hasDrink = false;
    eng::EventListenerTouchOneByOne* touchListener = nullptr;
    CommonUI* commonUI = nullptr;
    std::vector<eng::RefPtr<eng::Armature>> glasses;
    std::vector<eng::Rect> rowRects;
    bool rowFilled[kRows] = {false, false, false, false, false};
    bool canDrag = false;
    bool isPouring = false;
    eng::ParticleSystem* jarParticle = nullptr;
    bool touching = false;
    std::vector<eng::RefPtr<eng::Sprite>> hintSprites;
    std::vector<eng::Vec2> hintHomes;
    bool noticeRunning = false;
};
