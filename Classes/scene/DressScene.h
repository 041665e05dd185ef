#pragma once

#include <string>

#include "Classes/GameData.h"
#include "Classes/layer/CommonUICallback.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "kit/layers/DressLayer.h"

namespace eng {
class Scene;
}

class CommonUI;

// Where the bride gets her gown, veil, shoes and jewels: she stands in the middle, a desk rises
// with a row of category tabs, a tab slides in a panel with that category's items, and a tap on
// an item dresses her. The next button keeps the dressed bride in the record for the scenes after.
class DressScene : public DressLayer, public CommonUICallback {
public:
    static constexpr float kItemBgHomeX = 83.5f;

    static eng::Scene* scene();
    static DressScene* create();

    ~DressScene() override;
    bool init() override;

    void initModel() override;
    void replaceModel() override {}
    void initGridAndAdapter() override;
    void showGrid() override;
    void hideGrid() override;
    void itemClick(GridView* grid, long n) override;
    void changeGridData(const std::string& type) override;
    std::string getDressRootPath() override;
    Icons loadIconData(const std::string& type) override;
    void changeClothes(const std::string& type, long n, bool hide) override;

    void initUI();
    void typeClickBack(eng::Ref* sender, eng::ui::CheckBox::EventType type);
    void dressBtnUpClicked(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void nextClicked(eng::Ref* sender, eng::ui::Widget::TouchEventType type);

    bool onBackKeyDown() override;
    void onPositiveClick(Dialog* dialog) override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    eng::Armature* getModel() const { return model; }
    GridView* getGridView() const { return gridView; }
    IAPAdapter* getAdapter() const { return adapter.get(); }
    eng::ui::ImageView* getItemBg() const { return itemBg; }
    eng::ui::ImageView* getDesk() const { return desk; }
    eng::ui::ScrollView* getTypeScroll() const { return typeScroll; }
    eng::ui::CheckBox* getDressBtnUp() const { return dressBtnUp; }
    eng::ui::Button* getNextBtn() const { return nextBtn; }
    bool isGridBusy() const { return gridBusy; }
    bool isVoiceBusy() const { return voiceBusy; }
    bool isHairChosen() const { return hairChosen; }
    bool isConfirmed() const { return confirmed; }

protected:
    friend struct eng::Creation;
    DressScene();

private:
    void initNextButton();
    void initTypeScroll();
    void initDesk();
    void deskRaised();
    void showTypeScroll();
    void lowerDesk();
    void openTab(eng::ui::CheckBox* tab);
    void setTabsEnabled(bool enabled);
    void closeOtherTabs(eng::ui::CheckBox* open);
    void itemBgShown();
    void itemBgHidden();
    void parkGridContainer();
    void loadTypeGridLater();
    void fillGrid(const std::string& type);
    void gridSlideDone();
    void preselectOwnHair();
    void playPraiseVoice(int voiceList);
    void releaseVoiceBusy();
    void addItemSparkle(const std::string& type);
    void buildCommonBar();

    GameData::MakeMap saveMakeMap;
    eng::ui::ImageView* itemBg = nullptr;
    float itemBgHomeX = kItemBgHomeX;
    bool gridBusy = false;
    eng::ui::Button* nextBtn = nullptr;
    eng::ui::ScrollView* typeScroll = nullptr;
    eng::ui::CheckBox* dressBtnUp = nullptr;
    eng::ui::ImageView* desk = nullptr;
    bool voiceBusy = false;
    CommonUI* commonUI = nullptr;
    bool hairChosen = false;
    // A reload with the slide is under way: the tabs wait for its end, not for the panel's.
    bool reloadPending = false;
};
