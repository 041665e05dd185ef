/*
 * Checks how runtime permission requests get their answers, first from the desktop bridge and then
 * from a recording one. The fixture installs a desktop bridge in the shared manager and collects
 * each answer as a pair of request code and granted flag. The desktop bridge answers on the next
 * stage step, through whichever result function is set at that moment, so the tests step the stage
 * before they look at the answers.
 */
#include "kit/device/RuntimePermissionManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Stage.h"
#include "kit/device/DesktopPermissionBridge.h"
#include "tests/support/kit/RecordingDevice.h"

namespace {

using Answers = std::vector<std::pair<int, bool>>;

class RuntimePermissionManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto bridge = std::make_unique<DesktopPermissionBridge>();
        // Taken before the move, because the bridge is handed over to the manager on the next
        // line.
        desktop_ = bridge.get();
        RuntimePermissionManager::setBridge(std::move(bridge));
        manager()->onPermissionGrantedResult = [this](int code, bool granted) {
            answers_.emplace_back(code, granted);
        };
    }
    void TearDown() override {
        // The manager is shared between tests, and the function set in SetUp captures this
        // fixture, so it must not stay behind.
        manager()->onPermissionGrantedResult = nullptr;
        RuntimePermissionManager::setBridge(nullptr);
    }
    static RuntimePermissionManager* manager() { return RuntimePermissionManager::getInstance(); }

    eng::Stage stage_;
    DesktopPermissionBridge* desktop_ = nullptr;
    Answers answers_;
};

TEST_F(RuntimePermissionManagerTest, DesktopGrantsOnTheNextFrameOnce) {
    manager()->requestRuntimePermissions(1, 0x800000);
    EXPECT_TRUE(answers_.empty());
    stage_.step();
    EXPECT_EQ(answers_, (Answers{{1, true}}));
    stage_.step(3);
    EXPECT_EQ(answers_.size(), 1u);
}

TEST_F(RuntimePermissionManagerTest, DesktopRefusesWhenSetToRefuse) {
    desktop_->setRefusing(true);
    manager()->requestRuntimePermissions(1, 0x800000);
    stage_.step();
    EXPECT_EQ(answers_, (Answers{{1, false}}));
}

TEST_F(RuntimePermissionManagerTest, EveryRequestOfAFrameIsAnswered) {
    manager()->requestRuntimePermissions(1, 0x800000);
    manager()->requestRuntimePermissions(2, 0x1);
    stage_.step();
    EXPECT_EQ(answers_, (Answers{{1, true}, {2, true}}));
}

TEST_F(RuntimePermissionManagerTest, TheAnswerGoesToTheFunctionSetWhenItArrives) {
    manager()->requestRuntimePermissions(1, 0x800000);
    Answers later;
    manager()->onPermissionGrantedResult = [&later](int code, bool granted) {
        later.emplace_back(code, granted);
    };
    stage_.step();
    EXPECT_TRUE(answers_.empty());
    EXPECT_EQ(later, (Answers{{1, true}}));
}

TEST_F(RuntimePermissionManagerTest, AnAnswerWithoutAFunctionIsLogged) {
    manager()->onPermissionGrantedResult = nullptr;
    manager()->requestRuntimePermissions(7, 0x800000);
    // Capturing starts before the step because the answer, and with it the log line, comes during
    // that step.
    eng::LogCapture log;
    stage_.step();
    EXPECT_TRUE(log.contains("request 7"));
}

TEST_F(RuntimePermissionManagerTest, AnInstalledBridgeGetsTheRequest) {
    kittest::RecordingDevice device;
    manager()->requestRuntimePermissions(1, 0x800000);
    ASSERT_EQ(device.permissions->requests.size(), 1u);
    EXPECT_EQ(device.permissions->requests[0].code, 1);
    EXPECT_EQ(device.permissions->requests[0].mask, 0x800000);
    stage_.step();
    // The recording bridge does not answer on a step; the refusal arrives inside answerAll, with
    // no further step needed.
    EXPECT_TRUE(answers_.empty());
    device.permissions->answerAll(false);
    EXPECT_EQ(answers_, (Answers{{1, false}}));
}

}  // namespace
