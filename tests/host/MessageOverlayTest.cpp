#include <gtest/gtest.h>

#include "engine/platform/Stage.h"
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
    stage.step();
    ASSERT_EQ(overlay->getChildrenCount(), 1u);
    const eng::Node* strip = overlay->getChildren().front();
    EXPECT_FALSE(strip->isVisible());

    overlay->post("Saved to the album");
    overlay->post("Mail sent");
    EXPECT_EQ(overlay->currentText(), "Saved to the album");
    EXPECT_TRUE(strip->isVisible());

    stage.advance(2.9);
    EXPECT_EQ(overlay->currentText(), "Saved to the album");
    stage.advance(0.2);
    EXPECT_EQ(overlay->currentText(), "Mail sent");
    stage.advance(3.0);
    EXPECT_EQ(overlay->currentText(), "");
    EXPECT_FALSE(strip->isVisible());
}

}  // namespace
}  // namespace host
