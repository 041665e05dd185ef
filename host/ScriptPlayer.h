#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "host/InputScript.h"

namespace host {

// What a script acts on: the host, or a recording fake in tests.
class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;
    virtual void touchDown(const eng::Vec2& world) = 0;
    virtual void touchMove(const eng::Vec2& world) = 0;
    virtual void touchUp(const eng::Vec2& world) = 0;
    virtual void pressBack() = 0;
    // Returns false (after logging why) when the picture could not be written.
    virtual bool saveScreenshot(const std::string& file) = 0;
    // The name an expect-scene step compares with.
    virtual std::string runningSceneName() const = 0;
    // How many yes/no dialogs the scenes on the stage hold.
    virtual int dialogsOnStage() const = 0;
    // True when a node of this name is on the stage and it and all its parents are visible.
    virtual bool isNodeShown(const std::string& name) const = 0;
};

// Plays script steps frame by frame, working out each step's actions (and each move of a drag)
// only when it comes. Touches, back presses, screenshots and expectations run between frames and
// take none; wait, frames, tap and drag run frames:
//   tap:  touch down, one frame, touch up, one frame;
//   drag: touch down, then per frame of its time one frame and a move along the line, then
//         touch up at the end point and one frame.
class ScriptPlayer {
public:
    // `frameInterval` turns seconds into frames (a wait lasts at least its seconds).
    ScriptPlayer(std::vector<ScriptStep> steps, double frameInterval, std::string source);

    // Runs what is due before the next frame. True when that frame belongs to the script;
    // false once the script has ended or failed.
    bool prepareFrame(ScriptTarget& target);
    bool finished() const {
        return nextStep_ == steps_.size() && pending_.empty() && !glide_ && framesLeft_ == 0;
    }
    bool failed() const { return !failure_.empty(); }
    // The game has ended: true (and the expect-end step is done) when the script expected the
    // end here; otherwise the script fails at the step now playing.
    bool acceptEnd();
    // "SOURCE:LINE: what went wrong".
    const std::string& failure() const { return failure_; }
    const std::string& source() const { return source_; }
    // The script line of the step now playing (0 for generated steps).
    int currentLine() const { return line_; }

private:
    enum class ActionKind {
        FRAMES,
        DOWN,
        MOVE,
        UP,
        BACK,
        SCREENSHOT,
        EXPECT_SCENE,
        EXPECT_DIALOG,
        EXPECT_NO_DIALOG,
        EXPECT_SHOWN,
        EXPECT_HIDDEN,
        EXPECT_END,
        // The moves of a drag from `point` to `end` over `frames` frames, one after each frame.
        GLIDE,
    };
    struct Action {
        ActionKind kind;
        int line;
        eng::Vec2 point;
        eng::Vec2 end;
        int frames = 0;
        std::string text;
    };
    struct Glide {
        eng::Vec2 from;
        eng::Vec2 to;
        int frames;
        int moved;
    };

    // Queues the actions of the next step; false when every step has been played.
    bool expandNextStep();
    void expand(const ScriptStep& step);
    int framesFor(double seconds) const;
    void perform(const Action& action, ScriptTarget& target);
    void glideOn(ScriptTarget& target);
    void checkDialogs(const Action& action, const ScriptTarget& target, bool wanted);
    void checkShown(const Action& action, const ScriptTarget& target, bool wanted);
    void fail(int line, const std::string& message);

    std::vector<ScriptStep> steps_;
    size_t nextStep_ = 0;
    std::deque<Action> pending_;
    std::optional<Glide> glide_;
    double frameInterval_;
    std::string source_;
    int framesLeft_ = 0;
    int line_ = 0;
    std::string failure_;
};

}  // namespace host
