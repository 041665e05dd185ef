/*
 * Checks the PhotoLayer pop-up from its placement to the picture it shares. Each test puts the
 * pop-up on a LayerTestStage, taps it in world coordinates and then looks at the scene, the stored
 * PNG and the mails recorded by the device bridge. A tap on the mail button renders the framed
 * picture to one file and then mails it, while a touch elsewhere closes the pop-up. Flat-coloured
 * pictures let single pixels tell frame, picture and clear gap apart.
 */
#include "Classes/layer/PhotoLayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "kit/layers/CFLayer.h"
#include "tests/game/layer/LayerTestStage.h"
#include "tests/game/layer/NodeSearch.h"

namespace {

using gametest::findChild;
using gametest::findWidget;

// The fixture frame: 200 x 300, a 10-unit red edge around a clear inside, centred 3 left of and
// 14 below the screen centre.
constexpr int kFrameWidth = 200;
constexpr int kFrameHeight = 300;
const eng::Color4B kFrameRed{200, 40, 40, 255};

// Every test gets its own stage and storage folder, so files and mails never carry over from one
// test to another.
class PhotoLayerTest : public ::testing::Test {
protected:
    // A flat 120 x 200 picture, as a capture would give one.
    static eng::RenderTexture* capture(float r, float g, float b) {
        // At 120 x 200 the picture is smaller than the frame's inside, which leaves a clear gap
        // around it for the pixel checks.
        eng::RenderTexture* texture = eng::RenderTexture::create(120, 200);
        texture->clear(eng::Director::getInstance().getRenderer(), r, g, b, 1);
        return texture;
    }
    // Without a picture a green one is used, so this helper cannot show a pop-up that has none.
    // The offsets -3 and -14 match the fixture frame's centre, and order 10 puts the pop-up in
    // front of the other scene children.
    PhotoLayer* showPhoto(PhotoType type, eng::RenderTexture* picture = nullptr) {
        PhotoLayer* popup = PhotoLayer::create(picture ? picture : capture(0, 1, 0), type, 1.0f, -3, -14);
        ui_.scene()->addChild(popup, 10);
        ui_.stage().step();
        return popup;
    }
    static eng::ui::Button* mailButton(PhotoLayer* popup) {
        return findWidget<eng::ui::Button>(popup, "mail_2");
    }
    std::string sharedFile() const { return ui_.storage().file("Lumarelle.png"); }
    // The image is autoreleased, so callers do not release it. A file that is missing or cannot be
    // read gives null.
    static eng::Image* load(const std::string& path) {
        auto* image = new eng::Image();
        image->autorelease();
        return image->initWithImageFile(path) ? image : nullptr;
    }
    // Only compares the pointer and never follows it, so it may be called after the pop-up has
    // been removed.
    bool onStage(PhotoLayer* popup) const { return findChild<PhotoLayer>(ui_.scene()) == popup; }

    gametest::LayerTestStage ui_;
};

TEST(PhotoLayerPlacementTest, ShowsThePictureCentredOnTheAdaptedPointOverBlack) {
    // The second frame is taller in pixels but still shows 960 units of height, so it is 720 units
    // wide. The picture's x moves from 317 to 357, and its y stays at 480 - 13 = 467.
    for (eng::Size frame : {eng::Size{640, 960}, eng::Size{768, 1024}}) {
        SCOPED_TRACE(frame.width);
        gametest::LayerTestStage ui(frame);
        eng::RenderTexture* picture = eng::RenderTexture::create(120, 200);
        PhotoLayer* popup = PhotoLayer::create(picture, WEDDING_ROOM, 0.775f, -3, -13);
        ui.scene()->addChild(popup);
        EXPECT_EQ(popup->getPhotoType(), WEDDING_ROOM);
        EXPECT_EQ(picture->getParent(), popup->getContentLayer());
        EXPECT_FLOAT_EQ(picture->getScale(), 0.775f);
        const float extraWidth = eng::Director::getInstance().getVisibleSize().width - 640;
        EXPECT_NEAR(picture->getPositionX(), 317 + extraWidth / 2, 1e-3);
        EXPECT_NEAR(picture->getPositionY(), 467, 1e-3);
        // The black sits in the background layer, apart from the content layer that holds the
        // picture.
        auto* black = findChild<eng::LayerColor>(popup->getBgLayer());
        ASSERT_NE(black, nullptr);
        EXPECT_EQ(black->getColor(), eng::Color3B(0, 0, 0));
        EXPECT_EQ(black->getOpacity(), 255);
    }
}

TEST_F(PhotoLayerTest, ATouchOutsideTheMailButtonClosesThePopUpOnRelease) {
    int behind = 0;
    auto* sceneButton = eng::ui::Button::create("studio/ui/studio_ui/common/home.png");
    sceneButton->setPosition({60, 60});
    // Counts touch events of every kind, so even a press without a release would show that the
    // pop-up let something through.
    sceneButton->addTouchEventListener([&behind](eng::Ref*, eng::ui::Widget::TouchEventType) { ++behind; });
    ui_.scene()->addChild(sceneButton);
    PhotoLayer* popup = showPhoto(BRIDE);

    // The press lands right on the scene's button and is held for three frames, since the pop-up
    // may close only on release. The release comes at another point, which makes no difference.
    ui_.stage().touchDown({60, 60});
    ui_.stage().step(3);
    EXPECT_TRUE(onStage(popup));
    ui_.stage().touchUp({300, 500});
    EXPECT_EQ(findChild<PhotoLayer>(ui_.scene()), nullptr);
    EXPECT_EQ(behind, 0);
    // One more frame is run with the pop-up gone, so that anything still pointing at it would
    // show.
    ui_.stage().step();
}

TEST_F(PhotoLayerTest, ACancelledTouchClosesItToo) {
    PhotoLayer* popup = showPhoto(BRIDE);
    ui_.stage().touchDown({300, 500});
    ui_.stage().touchCancel();
    EXPECT_FALSE(onStage(popup));
}

TEST_F(PhotoLayerTest, TheMailButtonSharesTheFramedPictureWithoutClosing) {
    PhotoLayer* popup = showPhoto(BRIDE);
    // The tap presses and releases at the button's middle. It must not count as the touch that
    // closes the pop-up.
    ui_.tapWidget(mailButton(popup));
    EXPECT_TRUE(onStage(popup));

    eng::Image* shared = load(sharedFile());
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->getWidth(), kFrameWidth);
    EXPECT_EQ(shared->getHeight(), kFrameHeight);
    EXPECT_TRUE(shared->hasAlpha());
    // The frame's edge, the picture inside it, and the clear gap between them: the black
    // background is not part of the picture.
    EXPECT_EQ(shared->getPixel(0, 0), kFrameRed);
    // Red in two opposite corners, together with the size above, shows that the image is cut
    // exactly to the frame.
    EXPECT_EQ(shared->getPixel(kFrameWidth - 1, kFrameHeight - 1), kFrameRed);
    // Centred in the 200 x 300 frame, the picture covers x 40 to 160 and y 50 to 250. The point
    // (100, 150) is inside it, while (20, 150) and (100, 20) lie between it and the 10-unit edge.
    EXPECT_EQ(shared->getPixel(100, 150), eng::Color4B(0, 255, 0, 255));
    EXPECT_EQ(shared->getPixel(20, 150).a, 0);
    EXPECT_EQ(shared->getPixel(100, 20).a, 0);

    const auto& mails = ui_.device().internalLib->mails;
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].filePath, ui_.storage().path() + "/Lumarelle.png");
    EXPECT_NE(mails[0].subject.find("bride"), std::string::npos);
    EXPECT_FALSE(mails[0].body.empty());
}

TEST_F(PhotoLayerTest, EachKindOfPictureHasItsOwnMail) {
    std::vector<kittest::RecordingInternalLib::Mail> sent;
    for (int type : {int{BRIDE}, int{WEDDING_ROOM}, 7}) {
        SCOPED_TRACE(type);
        // Removes the file of the previous round, so that its existence below proves this round
        // wrote it.
        std::filesystem::remove(sharedFile());
        PhotoLayer* popup = showPhoto(static_cast<PhotoType>(type));
        ui_.tapWidget(mailButton(popup));
        EXPECT_TRUE(std::filesystem::exists(sharedFile()));
        // Clears the pop-up away so that the next one gets the tap.
        popup->dismiss();
    }
    const auto& mails = ui_.device().internalLib->mails;
    ASSERT_EQ(mails.size(), 2u);  // an unknown kind is written but not mailed
    EXPECT_NE(mails[0].subject.find("bride"), std::string::npos);
    EXPECT_NE(mails[1].subject.find("wedding room"), std::string::npos);
    EXPECT_NE(mails[0].body, mails[1].body);
}

TEST_F(PhotoLayerTest, ASecondShareRewritesTheOneFileWithTheNewRender) {
    eng::RenderTexture* picture = capture(0, 1, 0);
    PhotoLayer* popup = showPhoto(WEDDING_ROOM, picture);
    ui_.tapWidget(mailButton(popup));
    // Repainting the same texture blue between the taps shows that each share renders afresh: a
    // kept image would still be green.
    picture->clear(eng::Director::getInstance().getRenderer(), 0, 0, 1, 1);
    ui_.tapWidget(mailButton(popup));

    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ui_.storage().path()))
        files += entry.path().extension() == ".png" ? 1 : 0;
    EXPECT_EQ(files, 1u);
    EXPECT_EQ(load(sharedFile())->getPixel(100, 150), eng::Color4B(0, 0, 255, 255));
    EXPECT_EQ(ui_.device().internalLib->mails.size(), 2u);
}

TEST_F(PhotoLayerTest, TheBackKeyNeitherClosesThePopUpNorReachesTheScene) {
    gametest::BackKeyLayer* sceneLayer = gametest::BackKeyLayer::create();
    // The scene layer joins before the pop-up and at a lower order, so the pop-up stands in front
    // of it.
    ui_.scene()->addChild(sceneLayer);
    PhotoLayer* popup = showPhoto(BRIDE);
    ui_.stage().pressBack();
    ui_.stage().step();
    EXPECT_TRUE(onStage(popup));
    EXPECT_EQ(sceneLayer->asked, 0);

    popup->dismiss();
    ui_.stage().pressBack();
    // The count was still 0 before the dismissal, so this single press alone brings it to 2.
    EXPECT_EQ(sceneLayer->asked, 2);
}

TEST_F(PhotoLayerTest, TheMailButtonPulsesThroughItsPicturesEvery1Point1Seconds) {
    PhotoLayer* popup = showPhoto(BRIDE);
    eng::Sprite* image = mailButton(popup)->getRendererNormal();
    // Finds which of the four pictures the button's normal sprite shows. The cache returns the
    // same texture for the same path, so comparing pointers is enough; 0 means none matched.
    auto shown = [image] {
        for (int n = 1; n <= 4; ++n) {
            eng::Texture* texture = eng::TextureCache::getInstance().addImage(
                "studio/ui/studio_ui/show/mail_" + std::to_string(n) + ".png");
            if (image->getSpriteFrame()->getTexture() == texture) return n;
        }
        return 0;
    };
    // Seconds into the pulse and the picture shown then; the second pulse starts at 1.1 s.
    const std::pair<double, int> timeline[] = {{0.1, 1}, {0.3, 2},  {0.45, 3}, {0.6, 4}, {0.85, 3},
                                               {1.0, 2}, {1.15, 1}, {1.4, 2},  {1.75, 4}};
    // The table holds absolute times but advance takes a duration, so each round moves on by the
    // difference. With a period of 1.1 s, 1.75 s is 0.65 s into the second pulse, where picture 4
    // shows. One pulse runs 1, 2, 3, 4, 3, 2.
    double now = 0;
    for (const auto& [at, picture] : timeline) {
        SCOPED_TRACE(at);
        ui_.stage().advance(at - now);
        now = at;
        EXPECT_EQ(shown(), picture);
    }
}

TEST_F(PhotoLayerTest, WithoutAPictureThePopUpStillWorks) {
    eng::LogCapture log;
    // Calls create directly because showPhoto would replace the null with a green picture.
    PhotoLayer* popup = PhotoLayer::create(nullptr, BRIDE, 1.0f, 0, 0);
    ui_.scene()->addChild(popup);
    EXPECT_TRUE(log.contains("PhotoLayer: no picture to show"));
    ui_.stage().step();
    ui_.tapWidget(mailButton(popup));
    // The file is still written, and its middle is clear because nothing fills the frame.
    EXPECT_EQ(load(sharedFile())->getPixel(100, 150).a, 0);
}

TEST(PhotoLayerPackTest, ThePackFrameIsTheSharedPicture) {
    gametest::LayerTestStage ui({640, 960}, false, gametest::packRoot());
    // Capturing begins before the pop-up is built, so a complaint about a layout or picture from
    // the pack would be caught.
    eng::LogCapture log;
    eng::RenderTexture* picture = eng::RenderTexture::create(598, 886);
    picture->clear(eng::Director::getInstance().getRenderer(), 0, 0, 1, 1);
    PhotoLayer* popup = PhotoLayer::create(picture, BRIDE, 0.84f, -3, -15);
    ui.scene()->addChild(popup);
    ui.stage().step();
    EXPECT_FALSE(log.contains("PhotoLayer"));
    ASSERT_NE(findWidget(popup, "mail_2"), nullptr) << "the pack is built with the game";

    ui.tapWidget(findWidget(popup, "mail_2"));
    auto* image = new eng::Image();
    ASSERT_TRUE(image->initWithImageFile(ui.storage().file("Lumarelle.png")));
    // The expected size comes from the frame widget rather than the fixture constants, so new
    // frame art in the pack does not break the test.
    const eng::Size frame = findWidget(popup, "show_frame")->getContentSize();
    EXPECT_EQ(image->getWidth(), static_cast<int>(frame.width));
    EXPECT_EQ(image->getHeight(), static_cast<int>(frame.height));
    EXPECT_EQ(image->getPixel(image->getWidth() / 2, image->getHeight() / 2), eng::Color4B(0, 0, 255, 255));
    // This image was not autoreleased, so the test gives up its own reference.
    image->release();
    EXPECT_EQ(ui.device().internalLib->mails.size(), 1u);
}

}  // namespace
