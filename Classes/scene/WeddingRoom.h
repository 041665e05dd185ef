#pragma once

#include <string>
#include <vector>

#include "Classes/GameData.h"
#include "Classes/layer/CommonUICallback.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "kit/layers/DressLayer.h"

namespace eng {
class Armature;
class Image;
class RenderTexture;
class Scene;
}  // namespace eng

class CommonUI;

// The bride's wedding room: a row of category boxes on a desk opens a horizontal grid of
// furnishings for the room; done clears the desk away, brings in the dressed bride to be dragged
// into place and offers a photo of the room; next goes on to the champagne tower.
class WeddingRoom : public DressLayer, public CommonUICallback {
public:
    static constexpr const char* kLayoutFile = "studio/ui/minigame_1.json";
    static constexpr const char* kPhotoLayoutFile = "studio/ui/minigame_1_2.json";
    static constexpr const char* kArmatureFile = "studio/animation/minigame_1/minigame_1.ExportJson";
    static constexpr const char* kArmatureName = "minigame_1";
    static constexpr const char* kRootPath = "content/weddingroom";
    static constexpr float kGridDip = 122;
    static constexpr float kGridSeconds = 0.3f;
    static constexpr float kPhotoScale = 0.775f;
    static const std::vector<std::string>& categories();

    static eng::Scene* scene();
    static WeddingRoom* create();

    ~WeddingRoom() override;
    bool init() override;

    void initModel() override;
    void replaceModel() override;
    void initGridAndAdapter() override;
    void showGrid() override;
    void hideGrid() override;
    void changeGridData(const std::string& type) override;
    std::string getDressRootPath() override;
    Icons loadIconData(const std::string& type) override;
    void changeClothes(const std::string& type, long n, bool hide) override;

    void initUI();
    void typeClickBack(eng::Ref* sender, eng::ui::CheckBox::EventType type);
    void weddingRoomBtnClickBack(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void scaleEffect();
    void showParticle();
    void showModel();
    void onPermissionAnswer(int requestCode, bool granted);
    void saveImage();
    // The room and the bride alone, the design area's lower-left corner at the picture's origin,
    // on a transparent 640 x 960 picture.
    eng::RenderTexture* captureRoom();
    void saveFileCallback(bool ok);

    bool onBackKeyDown() override;
    void onNegativeClick(Dialog*) override {}
    void onEnter() override;
    void onExit() override;

    eng::Armature* getModel() const { return model; }
    eng::Armature* getBride() const { return bride; }
    GridView* getGridView() const { return gridView; }
    IAPAdapter* getAdapter() const { return adapter.get(); }
    eng::ui::ImageView* getItemPanel() const { return itemPanel; }
    eng::ui::ImageView* getDesk() const { return desk; }
    eng::ui::Widget* getPhotoUI() const { return photoUI; }
    const std::vector<eng::ui::CheckBox*>& getTypeBoxes() const { return typeBoxes; }
    bool isVoiceBusy() const { return voiceBusy; }
    bool isConfirmed() const { return confirmed; }

protected:
    friend struct eng::Creation;
    WeddingRoom();

private:
    void loadBride();
    void hideCarriedMakeUp();
    void letGoOfKeptBride();
    void initTypeBoxes();
    void slideDeskIn();
    void slideDoneButtonIn();
    void initPhotoUI();
    void setBoxesEnabled(bool enabled);
    void reselectOtherBoxes(eng::ui::CheckBox* open);
    void fillGrid(const std::string& type);
    void slideDoneButtonOut();
    void lowerDeskAndShowPhotoButtons();
    void enlargeRoomAndBringInBride();
    void slidePhotoButtonsIn();
    void buildCommonBar();
    void nextClicked();
    void cameraClicked();
    void releaseVoiceBusy();
    void whiteBlur();
    void captureAndSavePhoto();
    void unlockCamera();
    eng::ui::Button* findPhotoButton(const std::string& name) const;

    GameData::MakeMap carriedMakeUp;
    std::vector<eng::Node*> carriedMakeUpDisplays;
    CommonUI* commonUI = nullptr;
    eng::ui::Button* doneButton = nullptr;
    eng::ui::Widget* photoUI = nullptr;
    eng::ui::ImageView* desk = nullptr;
    eng::ui::ScrollView* typeScroll = nullptr;
    eng::ui::ImageView* itemPanel = nullptr;
    std::vector<eng::ui::CheckBox*> typeBoxes;
    eng::Armature* bride = nullptr;
    // The bride is the one the record keeps for the scenes after this one.
    bool brideIsKept = false;
    bool voiceBusy = false;
    bool cameraUnlockPending = false;
};
