#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Scheduler.h"

namespace eng {

class Node;
class Scene;
class TransitionScene;
class View;

// Runs the frame: the pending scene change, the scheduler, drawing and the autorelease drain,
// in that order. Scene changes asked for during a frame take effect at the start of the next.
class Director {
public:
    static Director& getInstance();

    void setView(View* view);  // the director keeps it
    View* getView() const { return view_.get(); }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    Size getWinSize() const { return getVisibleSize(); }

    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }

    Scene* getRunningScene() const { return stack_.empty() ? nullptr : stack_.back(); }
    size_t getSceneStackSize() const { return stack_.size(); }
    bool isInTransition() const;

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();

    // Ends the run at the next frame: every scene leaves and is cleaned up.
    void end() { endRequested_ = true; }
    bool hasEnded() const { return ended_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    void mainLoop(float dt);
    unsigned getTotalFrames() const { return totalFrames_; }
    // Off in tests that do not look at pixels.
    void setRenderEnabled(bool enabled) { renderEnabled_ = enabled; }
    bool isRenderEnabled() const { return renderEnabled_; }
    void drawScene();
    // Drawn over the running scene (host messages).
    void setNotificationNode(Node* node);
    Node* getNotificationNode() const { return notificationNode_; }

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actionManager_; }
    EventDispatcher& getEventDispatcher() { return eventDispatcher_; }
    Renderer& getRenderer() { return renderer_; }
    TextureCache& getTextureCache() { return TextureCache::getInstance(); }
    // Writes the view's last drawn frame as PNG or JPEG (by the extension), opaque; false (logged)
    // without a view or when the file cannot be written.
    bool saveScreenshot(const std::string& path) const;

    // Called by a transition when its time is up: the outgoing scene leaves, the incoming
    // one takes the transition's place and finishes entering.
    void finishTransition(TransitionScene* transition, Scene* incoming);

    // Tears down every scene, timer, action and listener and clears the end and animation
    // state, as if the run had just begun (tests).
    void reset();

private:
    Director();

    enum class SceneOp { REPLACE, PUSH, POP };
    struct PendingChange {
        SceneOp op;
        Scene* scene;
    };

    void applyPendingChanges();
    void applyReplace(Scene* scene);
    void applyPush(Scene* scene);
    void applyPop();
    void enterScene(Scene* scene);
    void leaveScene(Scene* scene, bool cleanup);
    void finishRunningTransition();
    void updateTouchBlock();
    void purge();

    std::unique_ptr<View> view_;
    std::vector<Scene*> stack_;
    std::vector<PendingChange> pending_;
    Node* notificationNode_ = nullptr;
    Scheduler scheduler_;
    ActionManager actionManager_;
    EventDispatcher eventDispatcher_;
    Renderer renderer_;
    double animationInterval_ = 1.0 / 60.0;
    unsigned totalFrames_ = 0;
    bool animating_ = true;
    bool endRequested_ = false;
    bool ended_ = false;
    bool renderEnabled_ = true;
};

}  // namespace eng
