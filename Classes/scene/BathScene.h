#pragma once

#include <string>
#include <vector>

#include "Classes/layer/CommonUICallback.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/base/Ref.h"
#include "kit/layers/SpaLayer.h"

namespace eng {
class Armature;
class EventCustom;
class EventListenerCustom;
class Scene;
class Sprite;
}  // namespace eng

class CommonUI;

// The first care activity: the chosen bride lies frozen in a tub, and five pages of tools thaw
// her and light the candles (1), colour the water (2), soap and shower her (3), treat her hair
// (4), dry and wrap it (5); the last tool of page 5 leads on to the spa.
class BathScene : public SpaLayer, public CommonUICallback {
public:
    static constexpr const char* kLayoutFile = "studio/ui/bath.json";
    static constexpr const char* kToolTable = "content/bath/BathConfig.csv";
    static constexpr const char* kBrideFile = "studio/animation/bath/TWNO2202_Bath2.ExportJson";
    static constexpr const char* kBrideArmature = "TWNO2202_Bath2";
    static constexpr const char* kCandleFile = "studio/animation/candle/TWNO2207_bath_candle.ExportJson";
    static constexpr const char* kCandleArmature = "TWNO2207_bath_candle";
    static constexpr int kCandleCount = 3;
    static constexpr int kBombCount = 4;
    static const char* const candleInNames[kCandleCount];
    static const char* const candleStandbyNames[kCandleCount];
    static const char* const candleOutNames[kCandleCount];

    static eng::Scene* scene();
    static BathScene* create();

    ~BathScene() override;
    bool init() override;

    void initUI();
    void initModel() override;
    void replaceModel() override;
    void preHideModel() override;
    void initTool();

    void fadeHairIn(const std::string& name);
    void changePool(int index);

    void pageChange(long page) override;
    void toolBegin(Tool* tool) override;
    void toolMove(Tool* tool) override;
    void toolEnd(Tool* tool) override;
    void toolClick(Tool* tool);
    void logicDone(eng::EventCustom* event) override;
    void logicBegin(eng::EventCustom* event) override;
    void logicMove(eng::EventCustom* event) override;

    void candleToolCallback(eng::EventCustom* event);
    void candleAniCallback(eng::Armature* armature, eng::MovementEventType type, const std::string& name);

    bool onBackKeyDown() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    eng::Armature* getModel() const { return model; }
    ToolPageControl* getPageControl() const { return pageControl; }
    const std::vector<eng::RefPtr<eng::Armature>>& getCandles() const { return candles; }
    eng::Sprite* getWaterBack() const { return waterBack; }
    eng::Sprite* getWaterFront() const { return waterFront; }
    bool isVoiceBusy() const { return voiceBusy; }
    bool isConfirmed() const { return confirmed; }
    // Whether the next bath-bomb drop may bring a praise line; alternates for the whole run.
    static bool nextBombMayPraise();

    friend struct eng::Creation;

protected:
    BathScene() = default;

private:
    void addCandles();
    void nameToolsByTag();
    void addFlame(Tool* candleTool, int candle);
    void addExitHint(Tool* exitTool);
    void startIntroSlide();
    void buildCommonBar();
    void dropBathBomb(int index);
    void startShowerWater();
    void stopShowerWater();
    void thaw();
    void handOverSoap(Tool* soap);
    void dryHair();
    void wrapHairInTowel(Tool* towel);
    void giveTowelBack();
    void resetRubbing(long page, long index);
    void zoomModel(float seconds, float scale);
    // Plays a bride line and holds `voiceBusy` for the given time from now.
    void playHeldVoice(const std::string& path, float holdSeconds);
    void holdVoice(float holdSeconds);
    void releaseVoiceBusy() { voiceBusy = false; }
    eng::Node* showerWaterDisplay() const;

    CommonUI* commonUI = nullptr;
    eng::Sprite* waterBack = nullptr;
    eng::Sprite* waterFront = nullptr;
    std::vector<eng::RefPtr<eng::Armature>> candles;
    bool voiceBusy = false;
    eng::EventListenerCustom* switchListener = nullptr;
};
