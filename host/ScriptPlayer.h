#pragma once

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

// Plays script steps frame by frame. Touches, back presses, screenshots and expectations run
// between frames and take none; wait, frames, tap and drag run frames:
//   tap:  touch down, one frame, touch up, one frame;
//   drag: touch down, then per frame of its time one frame and a move along the line, then
//         touch up at the end point and one frame.
class ScriptPlayer {
public:
    // `frameInterval` turns seconds into frames (a wait lasts at least its seconds).
    ScriptPlayer(const std::vector<ScriptStep>& steps, double frameInterval, std::string source);

    // Runs what is due before the next frame. True when that frame belongs to the script;
    // false once the script has ended or failed.
    bool prepareFrame(ScriptTarget& target);
    bool finished() const { return next_ == actions_.size() && framesLeft_ == 0; }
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
    };
    struct Action {
        ActionKind kind;
        int line;
        eng::Vec2 point;
        int frames = 0;
        std::string text;
    };

    void expand(const ScriptStep& step);
    int framesFor(double seconds) const;
    void perform(const Action& action, ScriptTarget& target);
    void checkDialogs(const Action& action, const ScriptTarget& target, bool wanted);
    void checkShown(const Action& action, const ScriptTarget& target, bool wanted);
    void fail(int line, const std::string& message);

    std::vector<Action> actions_;
    double frameInterval_;
    std::string source_;
    size_t next_ = 0;
    int framesLeft_ = 0;
    int line_ = 0;
    std::string failure_;
};

}  // namespace host
