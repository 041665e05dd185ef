#pragma once

#include "Classes/layer/CommonUICallback.h"
#include "kit/layers/SpaLayer.h"

namespace eng {
class EventCustom;
class Scene;
}  // namespace eng

class CommonUI;

// The facial spa after the bath: the bride in her bathrobe, the towel round her hair, is cleansed
// and wiped (page 1), masked and rinsed (2), treated for spots (3), masked and rinsed again (4),
// given eye masks (5), an eye roller and tweezers (6), cream and foundation (7); the last tool of
// page 7 leads on to the make-up.
class SpaScene : public SpaLayer, public CommonUICallback {
public:
    static constexpr const char* kLayoutFile = "studio/ui/bath.json";
    static constexpr const char* kToolTable = "content/spa/tool/SpaConfig.csv";
    static constexpr const char* kBrideFile = "studio/animation/bath/TWNO2202_Bath2.ExportJson";
    static constexpr const char* kBrideArmature = "TWNO2202_Bath2";
    static constexpr long kEyePage = 5;
    static constexpr long kPageCount = 7;
    static constexpr int kVoiceReleaseTag = 2101;
    static constexpr int kTweezersAnimationTag = 2102;

    static eng::Scene* scene();
    static SpaScene* create();

    ~SpaScene() override;
    bool init() override;

    void initUI();
    void initModel() override;
    void replaceModel() override;
    void preHideModel() override;
    void initTool();

    void pageChange(long page) override;
    void toolBegin(Tool* tool) override;
    void toolMove(Tool* tool) override;
    void toolEnd(Tool* tool) override;
    void toolClick(Tool* tool);
    void logicDone(eng::EventCustom* event) override;
    void logicBegin(eng::EventCustom* event) override;
    void logicMove(eng::EventCustom* event) override;

    bool onBackKeyDown() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    eng::Armature* getModel() const { return model; }
    ToolPageControl* getPageControl() const { return pageControl; }
    bool isVoiceBusy() const { return voiceBusy; }
    bool isConfirmed() const { return confirmed; }
    // Whether the next spot treated may bring a line; alternates for the whole run.
    static bool nextAcneMayComplain();

    friend struct eng::Creation;

protected:
    SpaScene() = default;

private:
    bool onEyePage() const;
    bool isRinse(const Tool* tool) const;
    bool isCleanser(const Tool* tool) const;
    bool isEyeMask(const Tool* tool) const;
    void nameToolsByTag();
    void addExitHint(Tool* exitTool);
    void startIntroSlide();
    void buildCommonBar();
    void showWaterDrops();
    void hideWaterDrops();
    void playToolEndVoice(Tool* tool);
    void handOverFoam(Tool* cleanser);
    void treatSpot();
    void pluckHair(Tool* tweezers);
    void placeEyeMask(const std::string& eyeBone);
    void takeOffEyeMasks();
    void giveMaskHalvesBack();
    // Plays a bride line and holds `voiceBusy` until 4 s from now.
    void playHeldVoice(const std::string& path);
    // The one pending release goes and a new one is due 4 s from now.
    void scheduleVoiceRelease();
    void releaseVoiceBusy() { voiceBusy = false; }

    CommonUI* commonUI = nullptr;
    bool voiceBusy = false;
};
