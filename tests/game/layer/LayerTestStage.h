#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/Stage.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "kit/layers/CFLayer.h"
#include "kit/util/CMVisibleRect.h"
#include "tests/support/kit/RecordingDevice.h"
#include "tests/support/kit/TempStorage.h"

namespace gametest {

// The shared layers' small layouts and pictures, and the game's own pack.
inline std::string fixtureRoot() {
    return std::string(LUMARELLE_TEST_DATA_DIR) + "/game/layer";
}
inline std::string packRoot() {
    return LUMARELLE_PACK_DIR;
}

// A running scene showing the 640 x 960 design in the given frame, reading assets from `root`,
// with silent sound, a fresh storage folder and recording device bridges.
class LayerTestStage {
public:
    explicit LayerTestStage(eng::Size frame = {640, 960}, bool render = false,
                            const std::string& root = fixtureRoot())
        : previousRoot_(eng::FileUtils::getInstance().getAssetRoot()), stage_(frame, render) {
        CMVisibleRect::setupVisibleRect(640, 960);
        eng::FileUtils::getInstance().setAssetRoot(root);
        auto backend = std::make_unique<eng::SilentAudioBackend>();
        audio_ = backend.get();
        eng::AudioEngine::getInstance().setBackend(std::move(backend));
        scene_ = eng::Scene::create();
        eng::Director::getInstance().runWithScene(scene_);
        stage_.step();
    }
    ~LayerTestStage() {
        eng::AudioEngine::getInstance().setBackend(nullptr);
        eng::FileUtils::getInstance().setAssetRoot(previousRoot_);
    }
    LayerTestStage(const LayerTestStage&) = delete;
    LayerTestStage& operator=(const LayerTestStage&) = delete;

    eng::Stage& stage() { return stage_; }
    eng::Scene* scene() const { return scene_; }
    kittest::RecordingDevice& device() { return device_; }
    const kittest::TempStorage& storage() const { return storage_; }

    // How often the click sound was asked for since the last clear.
    size_t clickSounds() const {
        return static_cast<size_t>(
            std::count_if(audio_->calls().begin(), audio_->calls().end(), [](const eng::AudioCall& call) {
                return call.op == eng::AudioOp::PLAY_EFFECT &&
                       call.path.ends_with("sound/ui/button_common2.mp3");
            }));
    }
    void clearSounds() { audio_->clearCalls(); }

    // A tap on the middle of a widget's box, in world coordinates.
    void tapWidget(const eng::ui::Widget* widget) { stage_.tap(centreOf(widget)); }
    static eng::Vec2 centreOf(const eng::Node* node) {
        const eng::Size& size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }

private:
    kittest::TempStorage storage_;
    kittest::RecordingDevice device_;
    std::string previousRoot_;
    eng::Stage stage_;
    eng::SilentAudioBackend* audio_ = nullptr;
    eng::Scene* scene_ = nullptr;
};

// A scene layer that answers and counts every back key it is asked about: it shows what the
// layers in front of it let through.
class BackKeyLayer : public CFLayer {
public:
    static BackKeyLayer* create() {
        auto* layer = new BackKeyLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
    bool onBackKeyDown() override {
        ++asked;
        return true;
    }
    int asked = 0;
};

}  // namespace gametest
