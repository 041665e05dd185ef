#include <gtest/gtest.h>

#include <string>

#include "engine/image/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "kit/tools/Effect.h"
#include "kit/tools/Logic_MakeUp.h"
#include "kit/tools/RuntimeObject.h"
#include "kit/tools/ToolTableReader.h"
#include "tests/kit/tools/KitLogicTestSupport.h"

namespace {

using eng::Vec2;
using painttest::near;

constexpr eng::Color4B kBackdrop{60, 70, 90, 255};

// The using effect of the brush: its use picture shows, its resting picture dims.
class ShowUsePicture : public Effect {
public:
    void execute(Tool* tool, bool /*flag*/) override {
        tool->getUseSprite()->setVisible(true);
        tool->getNormalSprite()->setOpacity(90);
    }
};

// Five sample tools on two pages of the strip (kit/logics/strip.csv), the sample model at 2.5
// times its size, and the make-up brush of page 1 held in use over the model's cheek after a
// stroke across it. The screenshot is kept in the test temporary folder to be looked at.
class ToolStripScreenshotTest : public kittest::KitLogicTest {
protected:
    void SetUp() override {
        KitLogicTest::SetUp();
        RuntimeFactory::getInstance()->registRuntime("StripShot_Using", &createRuntimeObject<ShowUsePicture>);
        eng::Director::getInstance().setRenderEnabled(true);
        const eng::Color4B toolColours[] = {{240, 120, 170, 255},
                                            {120, 200, 240, 255},
                                            {200, 200, 90, 255},
                                            {150, 230, 150, 255},
                                            {230, 160, 90, 255}};
        for (int i = 0; i < 5; ++i) {
            const std::string name = "logics/tool_" + std::to_string(i + 1);
            const eng::Color4B c = toolColours[i];
            pictures.add(name + ".png", 60, 80, roundTool(c, 30, 40));
            pictures.add(name + "s.png", 60, 80, roundTool({255, 255, 255, 90}, 30, 40));
            pictures.add(name + "u.png", 40, 100, roundTool(c, 20, 50));
        }
        pictures.add("logics/brush.png", 8, 8, roundTool(painttest::kWhite, 4, 4));
        scene_->addChild(eng::LayerColor::create(kBackdrop, 640, 960), -10);

        model->setScale(2.5f);
        model->setPosition(320, 560);
        strip = ToolTableReader::loadPageTools("kit/logics/strip.csv", 200, 20, model);
        strip->setAnchorPoint({0.5f, 0});
        strip->setPosition(320, 5);
        strip->setIndicate("kit/tools/dot.png", "kit/tools/dot_on.png");
        scene_->addChild(strip, 50);
        stage_.step();
    }

    // An ellipse filling a picture of twice the radii.
    static painttest::PixelRule roundTool(const eng::Color4B& colour, int rx, int ry) {
        return [=](int x, int y) {
            const float dx = (x + 0.5f - rx) / rx, dy = (y + 0.5f - ry) / ry;
            return dx * dx + dy * dy <= 1 ? colour : painttest::kClear;
        };
    }

    ToolPageControl* strip = nullptr;
};

TEST_F(ToolStripScreenshotTest, TwoPagesOfToolsOneInUseOverTheModelAfterAStroke) {
    ASSERT_EQ(strip->getPageCount(), 2);
    Tool* brush = strip->getTool(1, 1);
    ASSERT_NE(brush, nullptr);
    ASSERT_NE(dynamic_cast<Logic_MakeUp*>(brush->getLogic()), nullptr);

    // The cheek's canvas spans (282.5, 485) .. (382.5, 535); the stroke runs along y 510.
    const Vec2 start = brush->convertToWorldSpace({30, 40});
    stage_.touchDown(start);
    for (int i = 1; i <= 10; ++i) stage_.touchMove(start + (Vec2{260, 510} - start) * (i / 10.0f));
    for (float x = 290; x <= 376; x += 4) stage_.touchMove({x, 510});
    stage_.step(2);
    ASSERT_TRUE(manager_->isActiveToolInUse());
    EXPECT_EQ(manager_->getActiveTool(), brush);

    const std::string path = ::testing::TempDir() + "lumarelle_tool_strip.png";
    ASSERT_TRUE(eng::Director::getInstance().saveScreenshot(path));
    eng::Image shot;
    ASSERT_TRUE(shot.initWithImageFile(path));
    const auto pixel = [&](float x, float y) {
        return shot.getPixel(static_cast<int>(x), 959 - static_cast<int>(y));
    };
    // The stroke on the cheek, the face beside it, the backdrop beside the face.
    EXPECT_TRUE(near(pixel(320, 510), painttest::kRed));
    EXPECT_TRUE(near(pixel(340, 505), painttest::kRed));
    EXPECT_TRUE(near(pixel(320, 530), painttest::kWhite));
    EXPECT_TRUE(near(pixel(100, 560), kBackdrop));
    // The brush's use picture held under the finger, its tip at the finger.
    EXPECT_TRUE(near(pixel(376, 480), {240, 120, 170, 255}));
}

}  // namespace
