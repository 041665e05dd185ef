#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Classes/GameData.h"
#include "Classes/SceneController.h"
#include "Classes/layer/AdsLayer.h"
#include "Classes/scene/HomeScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/Stage.h"
#include "engine/render/Surface.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "kit/layers/LoadingLayerBase.h"
#include "kit/util/CMAudioUtil.h"
#include "kit/util/CMVisibleRect.h"
#include "tests/game/layer/NodeSearch.h"
#include "tests/support/kit/RecordingDevice.h"
#include "tests/support/kit/TempStorage.h"

namespace gametest {

// The pixels of a frame that one node changes: the scene drawn with it and without it, at the same
// instant.
struct PixelChange {
    int width = 0;
    int height = 0;
    std::vector<bool> changed;  // row by row from the top

    size_t count() const { return static_cast<size_t>(std::count(changed.begin(), changed.end(), true)); }
    // The mean column of the changed pixels, -1 when there are none.
    double meanX() const {
        double sum = 0;
        size_t n = 0;
        for (size_t i = 0; i < changed.size(); ++i) {
            if (!changed[i]) continue;
            sum += static_cast<double>(i % static_cast<size_t>(width));
            ++n;
        }
        return n ? sum / static_cast<double>(n) : -1;
    }
};

// The game's scenes on the real asset pack, with silent sound, a fresh storage folder, recording
// device bridges, a fresh game record and the loading scene wired as at start-up. Every test
// starts as a new run of the game would.
class SceneTestStage {
public:
    explicit SceneTestStage(eng::Size frame = {640, 960})
        : previousRoot_(eng::FileUtils::getInstance().getAssetRoot()),
          previousSearchPaths_(eng::FileUtils::getInstance().getSearchPaths()),
          stage_(frame) {
        CMVisibleRect::setupVisibleRect(640, 960);
        eng::FileUtils::getInstance().setAssetRoot(LUMARELLE_PACK_DIR);
        eng::FileUtils::getInstance().setSearchPaths({"content/"});
        auto backend = std::make_unique<eng::SilentAudioBackend>();
        audio_ = backend.get();
        eng::AudioEngine::getInstance().setBackend(std::move(backend));
        CMAudioUtil::getInstance()->setBackGroundMusicPath("");
        SingleTon<GameData>::getInstance()->reset();
        SceneController::getInstance()->reset();
        LoadingLayerBase::setHooks({[] { SceneController::getInstance()->enterLoading(); },
                                    [](bool closed) { SceneController::getInstance()->setAdClose(closed); },
                                    [] { SceneController::getInstance()->exitLoading(); }});
        AdsLayer::create();
        HomeScene::resetFirstVisit();
    }
    ~SceneTestStage() {
        eng::Director::getInstance().reset();
        SceneController::getInstance()->reset();
        eng::AudioEngine::getInstance().setBackend(nullptr);
        eng::FileUtils::getInstance().setSearchPaths(previousSearchPaths_);
        eng::FileUtils::getInstance().setAssetRoot(previousRoot_);
    }
    SceneTestStage(const SceneTestStage&) = delete;
    SceneTestStage& operator=(const SceneTestStage&) = delete;

    // Runs the scene and one frame, so that it has entered and finished entering; returns the
    // scene's layer of type T.
    template <typename T>
    T* show(eng::Scene* scene) {
        eng::Director& director = eng::Director::getInstance();
        if (director.getRunningScene()) {
            director.replaceScene(scene);
        } else {
            director.runWithScene(scene);
        }
        stage_.step();
        return findChild<T>(scene);
    }

    // The layer of type T in the running scene, once no transition is running; null otherwise.
    template <typename T>
    static T* runningLayer() {
        return findChild<T>(eng::Director::getInstance().getRunningScene());
    }

    // Steps until a layer of type T is running on its own, at most `limitSeconds`.
    template <typename T>
    T* runUntilRunning(double limitSeconds) {
        const double end = stage_.clock().seconds() + limitSeconds;
        while (!runningLayer<T>() && stage_.clock().seconds() < end) stage_.step();
        return runningLayer<T>();
    }

    // The scene the director is switching to or showing: a transition counts as its incoming scene.
    static eng::Scene* incomingScene() {
        eng::Scene* running = eng::Director::getInstance().getRunningScene();
        if (auto* transition = dynamic_cast<eng::TransitionScene*>(running))
            return transition->getIncomingScene();
        return running;
    }

    eng::Stage& stage() { return stage_; }
    kittest::RecordingDevice& device() { return device_; }

    // The effects played since the last clear whose path ends with `path`.
    size_t effectsPlayed(const std::string& path) const {
        return countCalls(eng::AudioOp::PLAY_EFFECT, path);
    }
    size_t musicPlayed(const std::string& path) const { return countCalls(eng::AudioOp::PLAY_MUSIC, path); }
    // The id the backend gave the last effect of that path, or -1.
    int lastEffectId(const std::string& path) const {
        int id = -1;
        for (const eng::AudioCall& call : audio_->calls())
            if (call.op == eng::AudioOp::PLAY_EFFECT && call.path.ends_with(path)) id = call.id;
        return id;
    }
    bool effectStopped(int id) const {
        return std::any_of(audio_->calls().begin(), audio_->calls().end(), [id](const eng::AudioCall& call) {
            return call.op == eng::AudioOp::STOP_EFFECT && call.id == id;
        });
    }
    void clearSounds() { audio_->clearCalls(); }

    // Draws the running scene twice, with and without `node`; the director must render.
    static PixelChange pixelsChangedBy(eng::Node* node) {
        eng::Director& director = eng::Director::getInstance();
        director.drawScene();
        const std::vector<uint8_t> with = director.getView()->framebuffer().pixels;
        const bool wasVisible = node->isVisible();
        node->setVisible(!wasVisible);
        director.drawScene();
        node->setVisible(wasVisible);
        const eng::Surface& frame = director.getView()->framebuffer();
        PixelChange change{frame.width, frame.height, std::vector<bool>(with.size() / 4)};
        for (size_t i = 0; i < change.changed.size(); ++i)
            change.changed[i] =
                !std::equal(with.begin() + 4 * i, with.begin() + 4 * i + 4, frame.pixels.begin() + 4 * i);
        return change;
    }

    // The middle of a node's box in world coordinates.
    static eng::Vec2 centreOf(const eng::Node* node) {
        const eng::Size& size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }

private:
    size_t countCalls(eng::AudioOp op, const std::string& path) const {
        return static_cast<size_t>(std::count_if(
            audio_->calls().begin(), audio_->calls().end(),
            [&](const eng::AudioCall& call) { return call.op == op && call.path.ends_with(path); }));
    }

    kittest::TempStorage storage_;
    kittest::RecordingDevice device_;
    std::string previousRoot_;
    std::vector<std::string> previousSearchPaths_;
    eng::Stage stage_;
    eng::SilentAudioBackend* audio_ = nullptr;
};

}  // namespace gametest
