/*
 * Checks three process-wide hooks: the factory that makes the application, the handler that shows
 * host messages and the frame size given to views created without one. Each test saves the current
 * setting, installs its own, looks at the effect and puts the old one back at its end, so that
 * later tests find what they expect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/ApplicationFactory.h"
#include "engine/platform/HostMessage.h"
#include "engine/render/View.h"

namespace {

class NullApplication : public eng::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

TEST(ApplicationFactoryTest, RegisteredFactoryMakesTheApplicationAndCanBeCleared) {
    const eng::ApplicationFactory previous = eng::getApplicationFactory();
    eng::setApplicationFactory([] { return new NullApplication; });
    ASSERT_TRUE(eng::getApplicationFactory());
    // The factory hands over a new object, which the test owns and deletes; while it lives,
    // getInstance() returns it.
    eng::Application* app = eng::getApplicationFactory()();
    EXPECT_EQ(eng::Application::getInstance(), app);
    delete app;

    eng::setApplicationFactory(nullptr);
    EXPECT_FALSE(eng::getApplicationFactory());
    // Constructing the registration is enough to set the factory, which was empty just before.
    const eng::ApplicationRegistration registration([] { return new NullApplication; });
    EXPECT_TRUE(eng::getApplicationFactory());
    eng::setApplicationFactory(previous);
}

TEST(HostMessageTest, MessageIsLoggedAndReachesTheHandler) {
    std::vector<std::string> shown;
    const eng::HostMessageHandler previous =
        eng::setHostMessageHandler([&](const std::string& text) { shown.push_back(text); });
    eng::LogCapture log;
    eng::showHostMessage("Saved to the album");
    EXPECT_EQ(shown, std::vector<std::string>{"Saved to the album"});
    EXPECT_TRUE(log.contains("host message: Saved to the album"));

    // Without a handler the message still reaches the log, and the vector keeps its single entry.
    eng::setHostMessageHandler(nullptr);
    eng::showHostMessage("only logged");
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_TRUE(log.contains("host message: only logged"));
    eng::setHostMessageHandler(previous);
}

TEST(ViewDefaultFrameSizeTest, ViewWithoutSizeTakesTheHostDefault) {
    const eng::Size previous = eng::View::getDefaultFrameSize();
    eng::View::setDefaultFrameSize({800, 600});
    eng::View view("My Game");
    EXPECT_EQ(view.getFrameSize().width, 800);
    EXPECT_EQ(view.getFrameSize().height, 600);
    EXPECT_EQ(view.framebuffer().width, 800);

    // An explicit size wins over the 800 by 600 default still in force.
    eng::View sized("sized", {320, 480});
    EXPECT_EQ(sized.getFrameSize().width, 320);
    eng::View::setDefaultFrameSize(previous);
}

}  // namespace
