/*
 * Plays script steps against a ScriptTarget, one frame for each prepareFrame call that returns
 * true. Steps are expanded one at a time into actions in pending_, which are performed until one
 * sets framesLeft_, the script runs out or a check fails. The moves of a drag are not queued:
 * glide_ holds their progress and goes before the queue, so the touch up behind it waits its turn.
 * Once failure_ is set, prepareFrame and acceptEnd both return false. When the game itself ends,
 * acceptEnd decides whether the script allowed it.
 */
#include "host/ScriptPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace host {

// An interval of zero or less falls back to 1/60 s, so framesFor can divide by it.
ScriptPlayer::ScriptPlayer(std::vector<ScriptStep> steps, double frameInterval, std::string source)
    : steps_(std::move(steps)),
      frameInterval_(frameInterval > 0 ? frameInterval : 1.0 / 60.0),
      source_(std::move(source)) {}

int ScriptPlayer::framesFor(double seconds) const {
    // The small allowance keeps 1.0 s at 1/60 s a frame from rounding up to 61 frames.
    const double frames = std::ceil(seconds / frameInterval_ - 1e-6);
    // Written as a negation so that NaN gives 0 as well. Other results were rounded up: 0.11 s at
    // 1/60 s is 6.6 frames and becomes 7. The clamp below comes before the cast because converting
    // an out-of-range double to int is undefined.
    if (!(frames > 0)) return 0;
    return frames < std::numeric_limits<int>::max() ? static_cast<int>(frames)
                                                    : std::numeric_limits<int>::max();
}

bool ScriptPlayer::expandNextStep() {
    if (nextStep_ == steps_.size()) return false;
    expand(steps_[nextStep_++]);
    return true;
}

// Each kind of step must queue at least one action, since prepareFrame takes pending_.front()
// straight after a successful expansion.
void ScriptPlayer::expand(const ScriptStep& step) {
    const int line = step.line;
    auto add = [&](ActionKind kind, eng::Vec2 point = {}, int frames = 0) {
        pending_.push_back({kind, line, point, step.end, frames, step.text});
    };
    switch (step.kind) {
        case StepKind::WAIT:
            add(ActionKind::FRAMES, {}, framesFor(step.seconds));
            break;
        case StepKind::FRAMES:
            add(ActionKind::FRAMES, {}, step.frames);
            break;
        case StepKind::TAP:
            add(ActionKind::DOWN, step.point);
            add(ActionKind::FRAMES, {}, 1);
            add(ActionKind::UP, step.point);
            add(ActionKind::FRAMES, {}, 1);
            break;
        case StepKind::PRESS:
            add(ActionKind::DOWN, step.point);
            break;
        case StepKind::MOVE:
            add(ActionKind::MOVE, step.point);
            break;
        case StepKind::RELEASE:
            add(ActionKind::UP, step.point);
            break;
        case StepKind::DRAG: {
            // At least one frame, even for a drag of 0 s: glideOn divides by this count and stops
            // when `moved` reaches it.
            const int frames = std::max(1, framesFor(step.seconds));
            add(ActionKind::DOWN, step.point);
            add(ActionKind::GLIDE, step.point, frames);
            add(ActionKind::UP, step.end);
            add(ActionKind::FRAMES, {}, 1);
            break;
        }
        case StepKind::BACK:
            add(ActionKind::BACK);
            break;
        case StepKind::SCREENSHOT:
            add(ActionKind::SCREENSHOT);
            break;
        case StepKind::EXPECT_SCENE:
            add(ActionKind::EXPECT_SCENE);
            break;
        case StepKind::EXPECT_DIALOG:
            add(ActionKind::EXPECT_DIALOG);
            break;
        case StepKind::EXPECT_NO_DIALOG:
            add(ActionKind::EXPECT_NO_DIALOG);
            break;
        case StepKind::EXPECT_SHOWN:
            add(ActionKind::EXPECT_SHOWN);
            break;
        case StepKind::EXPECT_HIDDEN:
            add(ActionKind::EXPECT_HIDDEN);
            break;
        case StepKind::EXPECT_END:
            add(ActionKind::EXPECT_END);
            break;
    }
}

bool ScriptPlayer::prepareFrame(ScriptTarget& target) {
    // Actions that take no frame run one after another within a single call. A wait of zero frames
    // leaves framesLeft_ at 0, so the loop simply goes on.
    while (framesLeft_ == 0 && !failed()) {
        if (glide_) {
            glideOn(target);
            continue;
        }
        if (pending_.empty() && !expandNextStep()) break;
        const Action action = std::move(pending_.front());
        pending_.pop_front();
        // Stays unchanged while a wait or drag runs, so a failure in acceptEnd names the step that
        // is still under way.
        line_ = action.line;
        perform(action, target);
    }
    if (failed() || framesLeft_ == 0) return false;
    // The frame is counted before it runs: "frames 3" makes three calls return true, and the
    // fourth moves on to the next action.
    --framesLeft_;
    return true;
}

void ScriptPlayer::perform(const Action& action, ScriptTarget& target) {
    switch (action.kind) {
        case ActionKind::FRAMES:
            framesLeft_ = action.frames;
            break;
        case ActionKind::GLIDE:
            glide_ = Glide{action.point, action.end, action.frames, 0};
            // One frame passes between the touch down and the first move.
            framesLeft_ = 1;
            break;
        case ActionKind::DOWN:
            target.touchDown(action.point);
            break;
        case ActionKind::MOVE:
            target.touchMove(action.point);
            break;
        case ActionKind::UP:
            target.touchUp(action.point);
            break;
        case ActionKind::BACK:
            target.pressBack();
            break;
        case ActionKind::SCREENSHOT:
            if (!target.saveScreenshot(action.text))
                fail(action.line, "cannot write screenshot " + action.text);
            break;
        case ActionKind::EXPECT_SCENE: {
            const std::string running = target.runningSceneName();
            if (running != action.text)
                fail(action.line, "expected scene " + action.text + ", but " +
                                      (running.empty() ? std::string("no scene") : running) + " is running");
            break;
        }
        case ActionKind::EXPECT_DIALOG:
        case ActionKind::EXPECT_NO_DIALOG:
            checkDialogs(action, target, action.kind == ActionKind::EXPECT_DIALOG);
            break;
        case ActionKind::EXPECT_SHOWN:
        case ActionKind::EXPECT_HIDDEN:
            checkShown(action, target, action.kind == ActionKind::EXPECT_SHOWN);
            break;
        // An end that was expected is consumed by acceptEnd, so performing this action means that
        // the game is still running, which is a failure.
        case ActionKind::EXPECT_END: {
            const std::string running = target.runningSceneName();
            fail(action.line, "expected the game to have ended, but " +
                                  (running.empty() ? std::string("no scene") : running) + " is running");
            break;
        }
    }
}

// One move of the drag under way, after the frame that it follows.
void ScriptPlayer::glideOn(ScriptTarget& target) {
    Glide& glide = *glide_;
    ++glide.moved;
    // Over 4 frames the fractions are 0.25, 0.5, 0.75 and 1, so the last move lands on the end
    // point. framesLeft_ then stays 0, and the touch up follows in the same prepareFrame call.
    target.touchMove(eng::Vec2::lerp(glide.from, glide.to, static_cast<float>(glide.moved) / glide.frames));
    if (glide.moved == glide.frames) {
        glide_.reset();
    } else {
        framesLeft_ = 1;
    }
}

void ScriptPlayer::checkDialogs(const Action& action, const ScriptTarget& target, bool wanted) {
    const int dialogs = target.dialogsOnStage();
    // Exactly one dialog is wanted, so two on the stage fail both kinds of expectation.
    if (wanted && dialogs != 1)
        fail(action.line, "expected one dialog, but the stage holds " + std::to_string(dialogs));
    if (!wanted && dialogs != 0)
        fail(action.line, "expected no dialog, but the stage holds " + std::to_string(dialogs));
}

void ScriptPlayer::checkShown(const Action& action, const ScriptTarget& target, bool wanted) {
    if (target.isNodeShown(action.text) != wanted)
        fail(action.line, action.text + (wanted ? " is not shown" : " is shown"));
}

bool ScriptPlayer::acceptEnd() {
    if (failed()) return false;
    // A script that has played all its steps and frames accepts the end without an expect-end.
    if (finished()) return true;
    // Steps are expanded only when due, so the next one has to be expanded here to see whether it
    // is expect-end.
    if (!glide_ && pending_.empty()) expandNextStep();
    // framesLeft_ is not tested, so the end may come early in a wait: with "wait 5" before
    // "expect-end", a game that ends after 2 s passes. An unfinished drag, or a tap whose touch up
    // is still queued, does not.
    if (!glide_ && !pending_.empty() && pending_.front().kind == ActionKind::EXPECT_END) {
        line_ = pending_.front().line;
        // Leaves the player in the state that finished() tests for, so later calls see a completed
        // script.
        nextStep_ = steps_.size();
        pending_.clear();
        framesLeft_ = 0;
        return true;
    }
    fail(line_, "the game ended before the end of the script");
    return false;
}

void ScriptPlayer::fail(int line, const std::string& message) {
    failure_ = line > 0 ? source_ + ":" + std::to_string(line) + ": " + message : source_ + ": " + message;
}

}  // namespace host
