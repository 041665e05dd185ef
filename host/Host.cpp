/*
 * Carries one run from its options to an exit code. run() checks the script and the engine
 * settings first, then picks a window or a manual clock, launches the application, prepares the
 * input players and enters the frame loop. Each pass there polls the window, lets the current
 * player act and only then advances the director, so input arrives before the frame that shows it.
 * Whether window_ is null helps decide timing, audio and pacing, and a non-empty failure_ ends the
 * loop and sets the exit code. Window pixels and script positions meet in touches_, which feeds
 * the director's dispatcher.
 */
#include "host/Host.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <thread>

#include "engine/audio/AudioEngine.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/ApplicationFactory.h"
#include "engine/platform/HostMessage.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "host/DeviceSetup.h"
#include "host/MessageOverlay.h"
#include "host/Monkey.h"
#include "host/SceneNames.h"
#include "host/StageQueries.h"

namespace host {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr long kDefaultHeadlessFrames = 600;
constexpr eng::Size kBenchFrameSize{640, 960};

bool hasDisplayVariable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

// Made if need be, and tried with a file of its own that is removed again.
bool canWriteInto(const std::string& folder) {
    // Errors go into the code instead of being thrown; the directory test and the probe decide the
    // answer, so a folder that already exists passes too.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder, error)) return false;
    const std::filesystem::path probe = std::filesystem::path(folder) / ".lumarelle-write-check";
    const bool written = static_cast<bool>(std::ofstream(probe) << "ok");
    std::filesystem::remove(probe, error);
    return written;
}

uint32_t freshSeed() {
    return std::random_device{}();
}

}  // namespace

Host::Host(HostOptions options)
    : options_(std::move(options)), touches_(eng::Director::getInstance().getEventDispatcher()) {}

Host::~Host() = default;

// Failures before chooseOutput return at once, as no output has been started yet; a failed launch
// needs shutDown to end audio and SDL.
int Host::run() {
    if (!loadScript() || !prepareEngine()) return EXIT_BAD_INPUT;
    chooseOutput();
    if (!launchApplication()) {
        shutDown();
        return EXIT_BAD_INPUT;
    }
    showMessagesOverTheGame();
    preparePlayers();
    setFrameLimit();
    runLoop();
    shutDown();
    // Setting failure_ here makes exitCode return EXIT_SCRIPT_FAILED even when the scripts passed.
    if (usedAssets_ && !usedAssets_->write()) failure_ = "the list of used assets could not be written";
    if (options_.bench) bench_.printTable(std::cout);
    return exitCode();
}

bool Host::loadScript() {
    if (options_.scriptFile.empty()) return true;
    std::error_code error;
    if (!std::filesystem::is_regular_file(options_.scriptFile, error)) {
        eng::log("lumarelle: cannot read script %s: not a file", options_.scriptFile.c_str());
        return false;
    }
    std::ifstream in(options_.scriptFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that would not open is caught here. An empty one sets the fail state on text, not on
    // in, so it goes on to the parser.
    if (!in) {
        eng::log("lumarelle: cannot read script %s", options_.scriptFile.c_str());
        return false;
    }
    ParsedScript script = parseInputScript(text.str(), options_.scriptFile);
    if (!script.ok()) {
        eng::log("lumarelle: %s", script.error.c_str());
        return false;
    }
    scriptSteps_ = std::move(script.steps);
    return true;
}

bool Host::prepareEngine() {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    const std::string assets = options_.assetDir.empty() ? LUMARELLE_PACK_DIR : options_.assetDir;
    std::error_code error;
    if (!std::filesystem::is_directory(assets, error)) {
        eng::logAssetNotLoaded("lumarelle", assets, "the asset root is no folder");
        return false;
    }
    files.setAssetRoot(assets);
    if (!options_.usedAssetsFile.empty()) usedAssets_ = std::make_unique<UsedAssets>(options_.usedAssetsFile);
    if (!options_.dataDir.empty()) {
        if (!canWriteInto(options_.dataDir)) {
            eng::log("lumarelle: data folder %s cannot be written", options_.dataDir.c_str());
            return false;
        }
        files.setWritablePath(options_.dataDir);
    }
    // The log line below names the seed even when it was drawn at random, so that --seed can
    // repeat the run's random stream.
    const uint32_t seed = options_.seed ? *options_.seed : freshSeed();
    eng::Random::getInstance().seed(seed);
    eng::log("lumarelle: seed %u", seed);
    return true;
}

// Must run before the launch, so that the application starts with its clock, frame size, audio and
// device bridges in place.
void Host::chooseOutput() {
    const bool wantWindow = !options_.headless && !options_.bench;
    if (wantWindow && !hasDisplayVariable())
        eng::log("lumarelle: no DISPLAY or WAYLAND_DISPLAY; running headless");
    if (wantWindow && hasDisplayVariable()) window_ = SdlWindow::open(options_.windowSize);
    // Covers a headless or bench run, a missing display and an open that gave no window alike.
    if (!window_) {
        auto clock = std::make_unique<eng::ManualClock>();
        // install takes ownership; this plain pointer is kept so that runFrame can advance the
        // clock, and while it is null the run goes by system time.
        manualClock_ = clock.get();
        eng::Clock::install(std::move(clock));
    }
    eng::View::setDefaultFrameSize(options_.bench ? kBenchFrameSize : options_.windowSize);
    const bool silent = options_.mute || !window_;
    eng::AudioEngine::getInstance().start(silent ? eng::AudioOutput::SILENT : eng::AudioOutput::DEVICE);
    // Passing !window_ rather than options_.headless makes a run that fell back to headless count
    // as headless here too.
    installDeviceBridges({options_.dataDir, !window_, options_.refusePermissions});
}

bool Host::launchApplication() {
    const eng::ApplicationFactory& factory = eng::getApplicationFactory();
    if (!factory) {
        eng::log("lumarelle: no game is linked");
        return false;
    }
    application_.reset(factory());
    if (!application_) {
        eng::log("lumarelle: the game made no application");
        return false;
    }
    if (!application_->applicationDidFinishLaunching()) {
        eng::log("lumarelle: the application did not finish launching");
        return false;
    }
    eng::Director& director = eng::Director::getInstance();
    // The application may have set a view of its own while launching; one is made only if it did
    // not, as the code below needs it.
    if (!director.getView()) director.setView(new eng::View("lumarelle"));
    const eng::View& view = *director.getView();
    if (window_) window_->show(view.getTitle(), view.getFrameSize());
    eng::log("lumarelle: %s, %gx%g, %s", view.getTitle().c_str(), view.getFrameSize().width,
             view.getFrameSize().height, window_ ? "window" : "headless");
    return true;
}

void Host::showMessagesOverTheGame() {
    overlay_ = MessageOverlay::create();
    eng::Director::getInstance().setNotificationNode(overlay_);
    // The handler reads overlay_ when a message arrives, so it must be removed before the overlay
    // or this host goes.
    eng::setHostMessageHandler([this](const std::string& text) { overlay_->post(text); });
}

// Needs the launched application, since the sizes come from its view. The script is added first,
// so it plays before the monkey.
void Host::preparePlayers() {
    eng::Director& director = eng::Director::getInstance();
    const double interval = director.getAnimationInterval();
    placeOnScreen(scriptSteps_, director.getView()->getDesignResolutionSize(), director.getVisibleSize());
    if (!scriptSteps_.empty()) players_.emplace_back(scriptSteps_, interval, options_.scriptFile);
    if (options_.monkeyEvents > 0) {
        const uint32_t seed = eng::Random::getInstance().getSeed();
        players_.emplace_back(makeMonkeySteps(options_.monkeyEvents, seed, director.getVisibleSize()),
                              interval, "monkey");
    }
}

// An explicit frame count wins. A windowed run with --seconds keeps the limit at 0 and is timed by
// frameLimitReached; a headless run with players and no limit given also keeps 0 and ends with its
// scripts.
void Host::setFrameLimit() {
    const double interval = eng::Director::getInstance().getAnimationInterval();
    if (options_.frames) {
        frameLimit_ = *options_.frames;
    } else if (options_.seconds && !window_) {
        // Two seconds at an interval of 1/60 make 120 frames; taking off 1e-6 keeps a quotient
        // such as 120.0000001 from being rounded up to 121. At least 1 is needed, because a tiny
        // duration would otherwise give 0, which means no limit.
        frameLimit_ = std::max(1L, static_cast<long>(std::ceil(*options_.seconds / interval - 1e-6)));
    } else if (!window_ && players_.empty() && !options_.seconds) {
        frameLimit_ = kDefaultHeadlessFrames;
    }
}

void Host::runLoop() {
    eng::Director& director = eng::Director::getInstance();
    loopStart_ = lastFrame_ = nextFrame_ = SteadyClock::now();
    while (!quitRequested_) {
        if (window_) window_->pollEvents(*this);
        if (quitRequested_) break;
        const bool scripted = playScripts();
        // playScripts returns false both for a failure and for finished scripts; failure_ tells
        // the two apart.
        if (!failure_.empty()) break;
        // Headless runs without a limit last as long as their scripts.
        if (!scripted && !window_ && frameLimit_ == 0 && !options_.seconds && !players_.empty()) break;
        if (frameLimitReached()) break;
        runFrame();
        if (director.hasEnded()) {
            if (!scriptAcceptsTheEnd()) break;
            // Accepting the end may just have moved on from the script to the monkey, in which
            // case the game starts again for it. The continue skips showing the ended frame.
            if (monkeyIsPlaying() && startAgainForTheMonkey()) continue;
            eng::log("lumarelle: the game has ended");
            break;
        }
        if (window_) {
            window_->present(director.getView()->framebuffer());
            waitForNextFrame();
        }
    }
    if (currentPlayer_ < players_.size() && failure_.empty())
        eng::log("lumarelle: stopped before the end of %s (line %d)",
                 players_[currentPlayer_].source().c_str(), players_[currentPlayer_].currentLine());
    eng::log("lumarelle: %ld frames", framesRun_);
}

// A script that did not mean the game to end there fails at the step it was playing.
bool Host::scriptAcceptsTheEnd() {
    if (currentPlayer_ >= players_.size() || monkeyIsPlaying()) return true;
    ScriptPlayer& player = players_[currentPlayer_];
    if (player.acceptEnd()) {
        eng::log("lumarelle: %s played to its end", player.source().c_str());
        ++currentPlayer_;
        return true;
    }
    failure_ = player.failure();
    eng::log("lumarelle: %s", failure_.c_str());
    return false;
}

bool Host::monkeyIsPlaying() const {
    return currentPlayer_ < players_.size() && players_[currentPlayer_].source() == "monkey";
}

// A player who leaves the game starts it again: the monkey keeps going until all its events are
// played.
bool Host::startAgainForTheMonkey() {
    eng::log("lumarelle: the game has ended; the monkey starts it again");
    eng::Director::getInstance().reset();
    // The same application object is launched again after the reset; if it refuses, runLoop treats
    // the game as ended.
    if (!application_->applicationDidFinishLaunching()) return false;
    showMessagesOverTheGame();
    return true;
}

// A finished player hands over to the next within the same call, so no idle frame falls between
// script and monkey. True means that a player is still at work on this frame.
bool Host::playScripts() {
    while (currentPlayer_ < players_.size()) {
        ScriptPlayer& player = players_[currentPlayer_];
        if (player.prepareFrame(*this)) return true;
        if (player.failed()) {
            failure_ = player.failure();
            eng::log("lumarelle: %s", failure_.c_str());
            return false;
        }
        eng::log("lumarelle: %s played to its end", player.source().c_str());
        ++currentPlayer_;
    }
    return false;
}

bool Host::frameLimitReached() const {
    if (frameLimit_ > 0 && framesRun_ >= frameLimit_) return true;
    if (window_ && options_.seconds) {
        const std::chrono::duration<double> elapsed = SteadyClock::now() - loopStart_;
        return elapsed.count() >= *options_.seconds;
    }
    return false;
}

void Host::runFrame() {
    eng::Director& director = eng::Director::getInstance();
    const double interval = director.getAnimationInterval();
    double dt = interval;
    const SteadyClock::time_point start = SteadyClock::now();
    // Headless time moves by one fixed interval per frame, however long the frame took, and the
    // clock moves before mainLoop so that both agree.
    if (manualClock_) {
        manualClock_->advance(interval);
    } else if (framesRun_ > 0) {
        // From the second frame on, dt is the measured gap between frame starts; the first has no
        // predecessor and keeps the nominal interval.
        dt = std::chrono::duration<double>(start - lastFrame_).count();
    }
    lastFrame_ = start;
    director.mainLoop(static_cast<float>(dt));
    ++framesRun_;
    if (options_.bench) {
        // Read after mainLoop, so a frame that changes scenes counts for the one running
        // afterwards.
        const std::string scene = sceneTypeName(director.getRunningScene());
        const std::chrono::duration<double, std::milli> took = SteadyClock::now() - start;
        if (!scene.empty()) bench_.record(scene, took.count());
    }
}

// Keeps the window at the director's frame interval; after a stall it starts afresh rather
// than rushing frames to catch up.
void Host::waitForNextFrame() {
    const auto interval = std::chrono::duration_cast<SteadyClock::duration>(
        std::chrono::duration<double>(eng::Director::getInstance().getAnimationInterval()));
    nextFrame_ += interval;
    const SteadyClock::time_point now = SteadyClock::now();
    // With an interval of 16 ms and a frame due at 100, arriving at 110 neither sleeps nor resets,
    // so the next is still due at 116 and the delay is made up; arriving at 120 is past 116 and
    // restarts the schedule from 120.
    if (nextFrame_ + interval < now) {
        nextFrame_ = now;
    } else if (nextFrame_ > now) {
        std::this_thread::sleep_until(nextFrame_);
    }
}

// The order matters: the handler goes before the overlay it uses, the director ends while the
// application and window still exist, and the window goes before SDL_Quit.
void Host::shutDown() {
    eng::setHostMessageHandler(nullptr);
    overlay_ = nullptr;
    eng::Director& director = eng::Director::getInstance();
    if (!director.hasEnded()) {
        // Lets every scene leave and clean up as it would when the game ends itself.
        director.end();
        director.mainLoop(0);
    }
    eng::AudioEngine::getInstance().end();
    application_.reset();
    window_.reset();
    SDL_Quit();
}

int Host::exitCode() const {
    // A failure outranks missing assets when a run has both.
    if (!failure_.empty()) return EXIT_SCRIPT_FAILED;
    if (options_.failOnMissingAsset && logWatch_.missingAssetLines() > 0) {
        eng::log("lumarelle: %zu log lines reported absent files", logWatch_.missingAssetLines());
        return EXIT_MISSING_ASSET;
    }
    return EXIT_OK;
}

eng::Vec2 Host::pixelToWorld(const eng::Vec2& pixel) const {
    return eng::Director::getInstance().getView()->frameToWorld(pixel);
}

void Host::touchDown(const eng::Vec2& world) {
    touches_.down(world);
}

void Host::touchMove(const eng::Vec2& world) {
    touches_.move(world);
}

void Host::touchUp(const eng::Vec2& world) {
    touches_.up(world);
}

void Host::pressBack() {
    onBackKey(true);
    onBackKey(false);
}

bool Host::saveScreenshot(const std::string& file) {
    // The script reader keeps names inside the folder.
    const std::filesystem::path name(file);
    const std::filesystem::path path =
        options_.screenshotDir.empty() ? name : std::filesystem::path(options_.screenshotDir) / name;
    std::error_code error;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    if (!eng::Director::getInstance().saveScreenshot(path.string())) return false;
    eng::log("lumarelle: screenshot %s", path.string().c_str());
    return true;
}

std::string Host::runningSceneName() const {
    return expectedSceneName(eng::Director::getInstance().getRunningScene());
}

int Host::dialogsOnStage() const {
    return countNodesOfType(eng::Director::getInstance().getRunningScene(), "Dialog");
}

bool Host::isNodeShown(const std::string& name) const {
    return isNodeShownOnStage(eng::Director::getInstance().getRunningScene(), name);
}

// Mouse positions are in window pixels and need converting; script touches arrive through
// touchDown already in world coordinates.
void Host::onPointerDown(const eng::Vec2& pixel) {
    touches_.down(pixelToWorld(pixel));
}

void Host::onPointerMove(const eng::Vec2& pixel) {
    touches_.move(pixelToWorld(pixel));
}

void Host::onPointerUp(const eng::Vec2& pixel) {
    touches_.up(pixelToWorld(pixel));
}

void Host::onBackKey(bool pressed) {
    eng::Director::getInstance().getEventDispatcher().dispatchKey(eng::KeyCode::KEY_BACK, pressed);
}

void Host::onMinimised() {
    eng::log("lumarelle: to the background");
    application_->applicationDidEnterBackground();
}

void Host::onRestored() {
    eng::log("lumarelle: back to the foreground");
    application_->applicationWillEnterForeground();
}

void Host::onCloseRequested() {
    // Only marks the wish: runLoop leaves on the flag, and run() then shuts down as usual.
    quitRequested_ = true;
}

}  // namespace host
