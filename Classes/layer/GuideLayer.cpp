/*
 * Builds the guide overlay in two stages: initWithType dims the screen, loads the bride and starts
 * swallowing touches, while the bride's walk and the card wait until the enter transition has
 * finished. From then on a touch finds the card by its tag, slides it back down and ends in
 * dismiss, which runs the callback and removes the overlay. The card is kept only as a tagged
 * child, so looking it up is how a touch learns whether there is anything to slide away.
 */
#include "Classes/layer/GuideLayer.h"

#include <array>
#include <string>

#include "Classes/GameData.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/ArmatureFileReader.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "kit/util/CMVisibleRect.h"

namespace {

constexpr int kCardTag = 1001;
constexpr uint8_t kDimmedAlpha = 178;
constexpr float kBrideWalkTime = 0.5f;
constexpr float kCardInTime = 0.3f;
constexpr float kCardOutTime = 0.2f;
constexpr float kCardEaseRate = 2.0f;
const eng::Vec2 kBrideStart{-200, 100};

struct Bride {
    const char* armature;
    float scale;
};

// By model id - 1.
constexpr std::array<Bride, 4> kBrides{{
    {"Isabel_ld", 1.0f},
    {"Molly_ld", 1.0f},
    {"Jade_ld", 0.8f},
    {"TWNO2207_Eva", 1.0f},
}};

bool hasCard(GuideLayerType type) {
    return type == MINIGAME_1 || type == MINIGAME_2;
}

std::string cardPicture(GuideLayerType type) {
    return "content/guide/minigame_" + std::to_string(static_cast<int>(type)) + ".png";
}

// A distance, not a target: from the start at x = -200, 360 brings her to 160 and 340 to 140,
// before any shift for the screen border.
float brideWalk(GuideLayerType type) {
    return type == MINIGAME_1 ? 360.0f : 340.0f;
}

}  // namespace

GuideLayer* GuideLayer::create(GuideLayerType type) {
    return eng::createWith<GuideLayer>([&](GuideLayer& layer) { return layer.initWithType(type); });
}

bool GuideLayer::initWithType(GuideLayerType type) {
    const uint8_t alpha = type == MODEL_ONLY ? 0 : kDimmedAlpha;
    if (!eng::LayerColor::initWithColor(eng::Color4B(0, 0, 0, alpha))) return false;
    initGuideModel();
    guideType = type;
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) {
        return onTouchBegan(touch, event);
    };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void GuideLayer::initGuideModel() {
    const long modelId = SingleTon<GameData>::getInstance()->getModelId();
    // Ids 1 to 4 map to entries 0 to 3. Any other id, such as 0 or 5, leaves model null; the
    // overlay still opens and works, only without a bride.
    if (modelId < 1 || modelId > static_cast<long>(kBrides.size())) {
        eng::log("GuideLayer: no bride for model id %ld", modelId);
        return;
    }
    const Bride& bride = kBrides[static_cast<size_t>(modelId - 1)];
    const std::string name = bride.armature;
    const std::string path = "studio/animation/model/" + name + "/" + name + ".ExportJson";
    // The registration made here is taken back at the end of the method, so the reader's cached
    // copy is dropped first and the file is registered afresh each time.
    eng::ArmatureFileReader::getInstance().removeCachedFile(path);
    eng::ArmatureDataManager::getInstance().addArmatureFileInfo(path);
    model = eng::Armature::create(name);
    if (model) {
        model->getAnimation()->play("standby");
        model->setScale(bride.scale);
        CMVisibleRect::setPositionAdapted(model, kBrideStart, kBorderLeft, kBorderBottom);
        addChild(model, 1);
    }
    // Reached also when the armature could not be created, so each registration above is undone.
    eng::ArmatureDataManager::getInstance().removeArmatureFileInfo(path);
}

void GuideLayer::onEnterTransitionDidFinish() {
    eng::LayerColor::onEnterTransitionDidFinish();
    // A node can enter the stage more than once. Without the flag a second entry would add another
    // card and walk the bride a further 340 or 360.
    if (contentShown) return;
    contentShown = true;
    setGuideContent(guideType);
}

void GuideLayer::setGuideContent(GuideLayerType type) {
    if (!hasCard(type)) return;
    if (model) model->runAction(eng::MoveBy::create(kBrideWalkTime, {brideWalk(type), 0}));
    eng::Sprite* card = eng::Sprite::create(cardPicture(type));
    if (!card) return;
    const float height = card->getContentSize().height;
    // The card starts just below the screen: with a height of 400 its centre is at -200, and the
    // move by 400 brings it to 200, so its lower edge rests on the screen's bottom.
    CMVisibleRect::setPositionAdapted(card, {320, -height / 2}, kBorderNone, kBorderBottom);
    addChild(card, 0, kCardTag);
    card->runAction(eng::EaseOut::create(eng::MoveBy::create(kCardInTime, {0, height}), kCardEaseRate));
}

void GuideLayer::onExit() {
    eng::log("============= on Exit");
    eng::LayerColor::onExit();
}

bool GuideLayer::onTouchBegan(eng::Touch*, eng::Event*) {
    // A tap does not close this type; whoever created the overlay has to remove it.
    if (guideType == MODEL_ONLY) return true;
    if (!hasCard(guideType)) {
        eng::log("==== undefine type : %d ====", static_cast<int>(guideType));
        return true;
    }
    eng::Node* card = getChildByTag(kCardTag);
    if (!card) {
        // No card to send away (not shown yet, or its picture is missing): the overlay goes at once
        // rather than block the game.
        dismiss();
        return true;
    }
    const float height = card->getContentSize().height;
    // dismiss is the last step of the sequence, so the callback runs only after the card has slid
    // out, 0.2 s after the tap.
    card->runAction(eng::Sequence::create(eng::MoveBy::create(kCardOutTime, {0, -height}),
                                          eng::CallFunc::create([this] { dismiss(); })));
    return true;
}

void GuideLayer::dismiss() {
    // The callback may remove the overlay itself.
    retain();
    if (guideCallback) guideCallback();
    removeFromParent();
    release();
}
