#pragma once

#include <array>
#include <string>

#include "Classes/layer/CommonUICallback.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/base/Geometry.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "kit/layers/StudioLayer.h"

namespace eng {
class Armature;
class Layer;
class Scene;
}  // namespace eng

// The hub between the activities: a street that scrolls sideways with a marker for the home
// screen and each activity, the chosen bride greeting in the corner, a car on the road and
// snow over everything. It opens at the place of the activity that was left.
class MapScene : public StudioLayer, public CommonUICallback {
public:
    static constexpr int kMarkerCount = 8;
    static const std::array<const char*, 4> mapModelArmatures;
    static const std::array<float, 4> mapModelScales;
    // Indexed by marker tag, which is the scene id; in map units before scaling.
    static const std::array<eng::Vec2, kMarkerCount> housePositions;
    // Indexed by scene id; the photo scene has none and opens at the right end.
    static const std::array<float, 7> sceneScrollPercents;

    static eng::Scene* scene();
    static MapScene* create();

    ~MapScene() override;
    bool init() override;

    void initUI();
    void initMapPageArmature();
    void houseBtnCallback(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void gotoScene(int id);
    void scrollViewCallback(eng::Ref* sender, eng::ui::ScrollView::EventType type);
    void updateCarMove(float dt);
    void onModelMovementEvent(eng::Armature* armature, eng::MovementEventType type,
                              const std::string& movementID);

    bool onBackKeyDown() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // Device frame height over the map's design height, in design units.
    static float mapScale();
    // Where the street opens for a scene id, in percent of its scroll range.
    static float scrollPercentForScene(int sceneId);

protected:
    MapScene() = default;
    friend struct eng::Creation;

private:
    void addBackgroundPictures();
    void addScrollView();
    eng::Armature* addStreet();
    void addMarkers(float streetScale);
    void showHouses(eng::Armature* street);
    void addCar();
    void addWarmAir();
    void buildCommonBar();
    void spinMarkerAway(eng::ui::Widget* marker);

    eng::Layer* bgLayer = nullptr;
    eng::ui::ScrollView* scrollView = nullptr;
    eng::Armature* car = nullptr;
    unsigned mapVoiceId = 0;
};
