#pragma once

#include <string>
#include <vector>

#include "Classes/GameData.h"
#include "Classes/layer/CommonUICallback.h"
#include "engine/ui/ImageView.h"
#include "kit/layers/MakeUpLayer.h"

namespace eng {
class Scene;
}

class CommonUI;

// Where the bride gets her make-up: she sits in the middle with her hair in the towel, a paged
// strip of brushes, pens, lipsticks and glosses paints her face, the lens, hair and jewellery
// tools open an item grid at the side, and the done tool keeps the painted layers in the record
// and goes on to the dress-up.
class MakeUpScene : public MakeUpLayer, public CommonUICallback {
public:
    static constexpr const char* kLayoutFile = "studio/ui/make.json";
    static constexpr const char* kToolTable = "content/makeup/makeTool/MakeConfig.csv";
    static constexpr const char* kBrideFile = "studio/animation/make/makeup.ExportJson";
    static constexpr const char* kBrideArmature = "makeup";
    static constexpr long kDonePage = 11;
    static constexpr long kDoneIndex = 3;

    static eng::Scene* scene();
    static MakeUpScene* create();

    ~MakeUpScene() override;
    bool init() override;

    void initUI() {}
    void initTool();
    void initModel() override;
    void replaceModel() override;
    void initSaveBoneNames(std::vector<std::string>* names) override;
    void initGridAndAdapter() override;
    void showGrid() override;
    void hideGrid() override;
    void itemClick(GridView* grid, long n) override;
    void changeClothes(const std::string& type, long n) override;
    void toolBegin(Tool* tool) override;
    void toolEnd(Tool* tool) override;
    void toolClick(Tool* tool) override;
    void pageChange(long page) override;
    void loadIconData(const std::string& type) override;
    void changeGridData(const std::string& type) override;

    bool onBackKeyDown() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    eng::Armature* getModel() const { return model; }
    ToolPageControl* getPageControl() const { return pageControl; }
    Tool* getCurrentTool() const { return currentTool; }
    GridView* getGridView() const { return gridView; }
    IAPAdapter* getAdapter() const { return adapter; }
    eng::ui::ImageView* getItemBg() const { return itemBg; }
    const GameData::MakeMap& getSaveMakeMap() const { return saveMakeMap; }
    bool isGridBusy() const { return gridBusy; }
    bool isVoiceBusy() const { return voiceBusy; }
    bool isConfirmed() const { return confirmed; }

    friend struct eng::Creation;

protected:
    MakeUpScene() = default;

private:
    void addToolBoxes();
    void addDoneHint();
    void startIntroSlide();
    void buildCommonBar();
    void leaveForDressUp();
    void chooseEyelashColour(Tool* picker);
    void openGridOf(Tool* tool);
    void fillGrid(const std::string& type);
    void preselectOwnHairAndEyes(const std::string& type);
    void gridShown();
    void gridSlideDone();
    void putOwnHairOverTowel();
    void brushItemClick(const std::string& type, long n);
    void playPraiseVoice(int voiceList);
    void releaseVoiceBusy() { voiceBusy = false; }
    // The voice list of a tool's praise group; -1 for a tool outside the groups.
    int praiseListOf(const Tool* tool) const;
    static bool isPaintingBone(const std::string& bone);
    static bool isPaintingType(const std::string& type);
    void keepMakeMap(const GameData::MakeMap& map);
    void dropMakeMap();

    GameData::MakeMap saveMakeMap;
    eng::ui::ImageView* itemBg = nullptr;
    bool gridBusy = false;
    bool voiceBusy = false;
    CommonUI* commonUI = nullptr;
    bool hairChosen = false;
    bool lensChosen = false;
    // The grid is meant to be open: a slide that ends after the grid was closed leaves it closed.
    bool gridWanted = false;
};
