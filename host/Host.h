#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/event/TouchFeed.h"
#include "engine/platform/Application.h"
#include "host/FrameBench.h"
#include "host/HostOptions.h"
#include "host/LogWatch.h"
#include "host/ScriptPlayer.h"
#include "host/SdlWindow.h"
#include "host/UsedAssets.h"

namespace host {

class MessageOverlay;

enum ExitCode : int {
    EXIT_OK = 0,
    EXIT_BAD_INPUT = 1,      // bad command line, unreadable or malformed script, failed launch
    EXIT_SCRIPT_FAILED = 2,  // a failed expectation or screenshot, an unwritten list of used assets
    EXIT_MISSING_ASSET = 3,  // with --fail-on-missing-asset: a log line reported a missing file
};

// The desktop host: starts the application as the engine's host does, then runs the frame
// loop, in a window with the system clock or headless with a manual clock, feeding it the
// mouse, the keyboard and the input scripts.
class Host : public ScriptTarget, public WindowListener {
public:
    explicit Host(HostOptions options);
    ~Host() override;
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // The whole run; returns the process's exit code.
    int run();

    void touchDown(const eng::Vec2& world) override;
    void touchMove(const eng::Vec2& world) override;
    void touchUp(const eng::Vec2& world) override;
    void pressBack() override;
    bool saveScreenshot(const std::string& file) override;
    std::string runningSceneName() const override;
    int dialogsOnStage() const override;
    bool isNodeShown(const std::string& name) const override;

    void onPointerDown(const eng::Vec2& pixel) override;
    void onPointerMove(const eng::Vec2& pixel) override;
    void onPointerUp(const eng::Vec2& pixel) override;
    void onBackKey(bool pressed) override;
    void onMinimised() override;
    void onRestored() override;
    void onCloseRequested() override;

private:
    bool loadScript();
    bool prepareEngine();
    void chooseOutput();
    bool launchApplication();
    void showMessagesOverTheGame();
    bool scriptAcceptsTheEnd();
    bool monkeyIsPlaying() const;
    bool startAgainForTheMonkey();
    void preparePlayers();
    void setFrameLimit();
    void runLoop();
    bool playScripts();
    bool frameLimitReached() const;
    void runFrame();
    void waitForNextFrame();
    void shutDown();
    int exitCode() const;
    eng::Vec2 pixelToWorld(const eng::Vec2& pixel) const;

    HostOptions options_;
    LogWatch logWatch_;
    std::unique_ptr<UsedAssets> usedAssets_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<eng::Application> application_;
    eng::ManualClock* manualClock_ = nullptr;
    eng::TouchFeed touches_;
    std::vector<ScriptStep> scriptSteps_;
    std::vector<ScriptPlayer> players_;
    size_t currentPlayer_ = 0;
    FrameBench bench_;
    MessageOverlay* overlay_ = nullptr;
    long framesRun_ = 0;
    long frameLimit_ = 0;  // 0: no limit in frames
    std::chrono::steady_clock::time_point loopStart_;
    std::chrono::steady_clock::time_point lastFrame_;
    std::chrono::steady_clock::time_point nextFrame_;
    bool quitRequested_ = false;
    std::string failure_;
};

}  // namespace host
