#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/layer/CommonUICallback.h"
#include "engine/base/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/LayoutMargin.h"
#include "engine/ui/Widget.h"
#include "kit/layers/StudioLayer.h"

namespace eng {
class Armature;
class ParticleSystem;
class Scene;
class Sprite;
}  // namespace eng

class CommonUI;

// The photo studio: the dressed bride before a backdrop, a bear to tap, a friend to place beside
// her, photo particles to switch on, and a camera that saves the picture to the album and shows it
// in the photo pop-up. The painting button goes on to the wedding room.
class ShareScene : public StudioLayer, public CommonUICallback {
public:
    static constexpr int kPermissionRequestCode = 1;
    static constexpr int kPermissionMask = 0x800000;
    static constexpr float kCaptureWidth = 598;
    static constexpr float kCaptureHeight = 886;

    static eng::Scene* scene();
    static ShareScene* create();

    ~ShareScene() override;
    bool init() override;

    void initUI();
    void shareBtnClickBack(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void particleCheckBoxCallback(eng::Ref* sender, eng::ui::CheckBox::EventType type);
    void bearTouchCallback(eng::Node* node, eng::ui::Widget::TouchEventType type);
    void onPeopleSelected(const std::string& picturePath);
    void playeFF();
    void whiteBlur();
    void saveImage();
    void onPermissionGrantedResult(int requestCode, bool granted);
    void saveFileCallback(bool ok);
    void unlockCamera(float seconds);

    bool onBackKeyDown() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // One flag for the whole run: true while the bear's wiggle plays.
    static bool isBearWiggling();

    eng::Armature* getBride() const { return bride; }
    eng::Sprite* getBear() const { return bear; }
    eng::Sprite* getPeopleSprite() const { return peopleSprite; }
    const std::vector<eng::ParticleSystem*>& getParticles() const { return particles; }
    const std::vector<eng::ui::CheckBox*>& getParticleCheckBoxes() const { return particleCheckBoxes; }
    const std::vector<eng::ui::Button*>& getSideButtons() const { return sideButtons; }
    bool isParticleMenuOpen() const { return particleMenuOpen; }
    bool isPeopleChosen() const { return peopleChosen; }
    bool isVoiceBusy() const { return voiceBusy; }
    bool isConfirmed() const { return confirmed; }

protected:
    friend struct eng::Creation;
    ShareScene();

private:
    void initCheckBoxes();
    void initSideButtons();
    void initPeopleSprite();
    void initBear();
    void initBride();
    void initParticles();
    void buildCommonBar();
    void slideSideButtonsIn();
    void afterSideButtonShow(size_t index);
    void afterSideButtonHide(size_t index);
    void leaveByPainting();
    void playTakePhotoVoice();
    void leaveForWeddingRoom();
    void takePhoto(eng::ui::Button* camera);
    void toggleParticleMenu(eng::ui::Button* particleButton);
    void foldParticleMenu(eng::ui::Button* particleButton);
    void unfoldParticleMenu(eng::ui::Button* particleButton);
    void afterParticleMenuClose(size_t index, eng::ui::Button* particleButton);
    void afterParticleMenuOpen(size_t index, eng::ui::Button* particleButton);
    void openPeoplePicker(eng::ui::Button* peopleButton);
    void playPraiseVoice();
    void releaseVoiceBusy();
    void afterBearWiggle();
    void captureAndSavePhoto();
    eng::ui::Margin parkedMargin(size_t index) const;

    std::vector<eng::ui::CheckBox*> particleCheckBoxes;
    std::vector<eng::ui::Margin> checkBoxMargins;
    eng::ui::Margin collapsedMargin{0, 0, 12, 110};
    bool particleMenuOpen = false;
    std::vector<eng::ui::Button*> sideButtons;
    std::vector<eng::ui::Margin> sideButtonMargins;
    CommonUI* commonUI = nullptr;
    eng::Sprite* peopleSprite = nullptr;
    eng::Armature* bride = nullptr;
    eng::Sprite* bear = nullptr;
    std::vector<eng::ParticleSystem*> particles;
    bool peopleChosen = false;
    bool voiceBusy = false;
    // Answers from the device may come after the scene is gone; they hold this only weakly.
    std::shared_ptr<ShareScene*> lifeToken;
};
