/*
 * Runs the overlay on a simulated stage, first by moving the clock and reading back the current
 * text, then by drawing one frame and sampling its pixels. In both tests the overlay is installed
 * as the Director's notification node, not added to the scene. Messages queue up inside the
 * overlay, so the tests only post text and let time pass.
 */
#include <gtest/gtest.h>

#include "engine/platform/Stage.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "host/MessageOverlay.h"

namespace host {
namespace {

TEST(MessageOverlayTest, MessagesShowOneAfterAnotherForThreeSecondsEach) {
    eng::Stage stage;
    eng::Director& director = eng::Director::getInstance();
    director.runWithScene(eng::Scene::create());
    MessageOverlay* overlay = MessageOverlay::create();
    director.setNotificationNode(overlay);
    // The strip already exists before a message is posted. The pointer taken here is used to the
    // end of the test, so the overlay has to show and hide this same node, not build a new one per
    // message.
    stage.step();
    ASSERT_EQ(overlay->getChildrenCount(), 1u);
    const eng::Node* strip = overlay->getChildren().front();
    EXPECT_FALSE(strip->isVisible());

    overlay->post("Saved to the album");
    overlay->post("Mail sent");
    EXPECT_EQ(overlay->currentText(), "Saved to the album");
    EXPECT_TRUE(strip->isVisible());

    // 2.9 s is still inside the first message's three seconds. 0.2 s more makes 3.1, so the second
    // message is up; 3.0 s more makes 6.1, past its end at 6.0.
    stage.advance(2.9);
    EXPECT_EQ(overlay->currentText(), "Saved to the album");
    stage.advance(0.2);
    EXPECT_EQ(overlay->currentText(), "Mail sent");
    stage.advance(3.0);
    EXPECT_EQ(overlay->currentText(), "");
    EXPECT_FALSE(strip->isVisible());
}

// Counts the pixels of one framebuffer row that are nearly white.
int whitePixelsInRow(const eng::Surface& frame, int y) {
    int count = 0;
    const uint8_t* row = frame.row(y);
    for (int x = 0; x < frame.width; ++x)
        if (row[x * 4] > 200 && row[x * 4 + 1] > 200 && row[x * 4 + 2] > 200) ++count;
    return count;
}

TEST(MessageOverlayTest, MessageIsDrawnInWhiteOnADarkStripOverTheScene) {
    eng::Stage stage({640, 960}, true);
    eng::Director& director = eng::Director::getInstance();
    auto* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create(eng::Color4B{200, 40, 40, 255}));
    director.runWithScene(scene);
    MessageOverlay* overlay = MessageOverlay::create();
    director.setNotificationNode(overlay);
    overlay->post("Saved to the album");
    stage.step();

    const eng::Surface& frame = director.getView()->framebuffer();
    // The strip's centre is 22 % of the height up from the bottom: row 749 of 960.
    const int stripRow = 960 - static_cast<int>(960 * 0.22f);
    // Rows count from the top, so subtracting moves up the screen. 100 rows above the centre the
    // scene's red of 200 must come through unchanged.
    const uint8_t* aboveStrip = frame.row(stripRow - 100);
    EXPECT_EQ(aboveStrip[0], 200);
    // 55 rows above the centre is still inside the strip, which has to darken the red from 200 to
    // below 80.
    const uint8_t* stripEdge = frame.row(stripRow - 55);
    EXPECT_LT(stripEdge[0], 80);
    int textPixels = 0;
    for (int y = stripRow - 15; y <= stripRow + 15; ++y) textPixels += whitePixelsInRow(frame, y);
    EXPECT_GT(textPixels, 100);
}

}  // namespace
}  // namespace host
