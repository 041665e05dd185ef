/*
 * Declares the mixing screen, whose progress is kept in separate flags instead of one state value.
 * Tool drops, movement events, stick moves and bottle touches come in through the public methods,
 * which set the flags and call the private steps. The child pointers are plain and non-owning, so
 * they count on the node tree to keep the children alive.
 */
#pragma once

#include <string>
#include <vector>

#include "Classes/layer/MixLayer.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/base/Ref.h"

namespace eng {
class EventListenerTouchOneByOne;
class ParticleSystem;
class Scene;
class Sprite;
class Touch;
namespace ui {
class Button;
class ImageView;
class LoadingBar;
}  // namespace ui
}  // namespace eng

class FindPosSprite;

// The drink mixing, pushed over the champagne tower: a magic water, an ice and a sparkle are
// dragged onto the bottle, a magic stick stirs the drink (85 moves), the bottle is poured into
// the jar, and the done button pops back to the tower. The choices go to the game record.
class MixDrinkLayer : public MixLayer {
public:
    static constexpr const char* kLayoutFile = "studio/ui/minigame2.json";
    static constexpr const char* kToolTable = "content/mix/tool/mixDrink.csv";
    static constexpr const char* kArmatureFile = "studio/animation/minigame_2/minigame_2.ExportJson";
    static constexpr const char* kArmatureName = "minigame_2";
    // Tag shared by the blockers that logicDone adds, by which removeBlocker finds them.
    static constexpr int kBlockerTag = 256;
    static constexpr int kRestMovement = 5;

    static eng::Scene* createScene();
    static MixDrinkLayer* create();

    bool init() override;
    void initModel() override;
    void replaceModel() override {}
    void preHideModel() override {}
    void initUI();
    void initTool();

    void toolBegin(Tool* tool) override;
    void toolEnd(Tool* tool) override;
    void logicDone(eng::EventCustom* event) override;
    void animationCallback(eng::Armature* armature, eng::MovementEventType type, const std::string& name);
    void stepIsFinished(int step);
    void magicStickMoveCallback();
    void magicStickEndCall();
    bool onBottleTouchBegan(eng::Touch* touch);
    void onBottleTouchMoved(eng::Touch* touch);
    void onBottleTouchEnded(eng::Touch* touch);
    void finalStep();
    void btnClickBack(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    // The answer turns false once the done button has popped the scene.
    bool onBackKeyDown() override { return !doneClicked; }
    void noticeUpdate(float dt);

    FindPosSprite* getStick() const { return stick; }
    eng::Sprite* getJar() const { return jar; }
    eng::Sprite* getFlyingStick() const { return flyingStick; }
    eng::Sprite* getHandTip() const { return handTip; }
    eng::ui::LoadingBar* getProgressBar() const { return progressBar; }
    eng::ui::Button* getDoneButton() const { return doneButton; }
    eng::ParticleSystem* getSparkleParticle() const { return sparkleParticle; }
    // Takes 0 for water, 1 for ice and 2 for sparkle, without a range check.
    bool isStepDone(int step) const { return stepDone[step]; }
    bool isBottleDraggable() const { return bottleDraggable; }
    bool isPoured() const { return poured; }
    bool isBusy() const { return busy; }
    static float& noticeTimer();

    friend struct eng::Creation;

protected:
    MixDrinkLayer() = default;

private:
    void finishChoice(int step);
    void chooseWater(Tool* tool);
    void chooseIce(Tool* tool, const std::string& bone);
    void chooseSparkle(const std::string& bone);
    void iceLanded(Tool* tool);
    void removeBlocker();
    void flyStickIn();
    void stickArrived();
    void stirringDone();
    void bringInJar();
    void returnBottle();
    void pourIntoJar();
    void startPulse();
    eng::Vec2 boneWorldPoint(const std::string& bone, const eng::Vec2& local) const;
    eng::Rect gripRect() const;
    eng::Rect jarRect() const;
    int firstOpenStep() const;
    eng::Vec2 handHome() const;
    void takeHintBack();
    void playHint();
    eng::ui::Widget* widget(const char* name) const;

    bool doneClicked = false;
    eng::ui::Button* doneButton = nullptr;
    // One entry per step, null where the layout has no such icon.
    std::vector<eng::RefPtr<eng::ui::ImageView>> stepIcons;
    // Tag of the tool dropped last, whatever its level; it names the picture and the recorded
    // choice.
    int currentItem = 0;
    // Set when the step's movement has ended, or at once if there is none; stepDone is already set
    // when the choice is made.
    bool waterDone = false;
    bool iceDone = false;
    bool stepDone[3] = {false, false, false};
    eng::ParticleSystem* sparkleParticle = nullptr;
    FindPosSprite* stick = nullptr;
    eng::Sprite* flyingStick = nullptr;
    // Stays true after the flight, so the stick comes in once per layer.
    bool stickFlying = false;
    eng::ui::LoadingBar* progressBar = nullptr;
    eng::Sprite* jar = nullptr;
    eng::EventListenerTouchOneByOne* bottleListener = nullptr;
    // False until the jar has come in, during the way home and from the pour on.
    bool bottleDraggable = false;
    bool poured = false;
    bool stirStarted = false;
    // Valid only once the bottle has come to rest after the stirring; returnBottle sends it here.
    eng::Vec2 bottleHome;
    // While set, noticeUpdate keeps the hint timer at zero and takes a running hint back.
    bool busy = false;
    eng::Sprite* handTip = nullptr;
    eng::Sprite* stirTip = nullptr;
    bool stirSoundOn = false;
    bool secretVoicePlayed = false;
    // Meaningful only while stirSoundOn is true.
    int stirSoundId = -1;
};
