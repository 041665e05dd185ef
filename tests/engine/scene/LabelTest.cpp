/*
 * Checks how a text label measures, rasterises and draws itself, by rendering it off screen and
 * examining the pixels. The helpers draw a node tree into a surface and reduce that surface to one
 * value, its brightest pixel or the mean column of its ink. Font lookup is global state: a test
 * that points it elsewhere has to restore the default paths for the tests that follow. The fixture
 * skips its tests when no system font can be found.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/platform/Stage.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/text/Font.h"

using namespace eng;

namespace {

// Queues the tree's draw commands between pushTarget and popTarget, then render() carries them
// out, so the surface holds pixels only after that last call. The transform flips y, because nodes
// count upwards and surface rows downwards: with height 48, world y 0 maps to 48, the bottom edge,
// and y 48 to row 0.
Surface drawToSurface(Node* root, int width, int height) {
    Surface surface(width, height);
    surface.clear(Color4B::BLACK);
    Renderer& renderer = Director::getInstance().getRenderer();
    renderer.pushTarget(&surface, {1, 0, 0, -1, 0, static_cast<float>(height)});
    root->visit(renderer, AffineTransform::identity());
    renderer.popTarget();
    renderer.render();
    return surface;
}

// The brightest pixel of the surface, by its strongest channel.
Color4B brightest(const Surface& surface) {
    Color4B best = Color4B::BLACK;
    // Starting below zero lets the first pixel win even on an all-black surface.
    int bestValue = -1;
    for (int y = 0; y < surface.height; ++y) {
        for (int x = 0; x < surface.width; ++x) {
            const Color4B p = surface.pixelAt(x, y);
            const int value = std::max({p.r, p.g, p.b});
            if (value > bestValue) {
                bestValue = value;
                best = p;
            }
        }
    }
    return best;
}

// Mean column of lit pixels; -1 when nothing is lit.
double inkCentreX(const Surface& surface) {
    double sum = 0;
    int count = 0;
    for (int y = 0; y < surface.height; ++y) {
        for (int x = 0; x < surface.width; ++x) {
            // Only the red channel is tested, so the text must be drawn in a colour with strong
            // red, such as white. The threshold leaves out the faint edge pixels of the glyphs.
            if (surface.pixelAt(x, y).r > 128) {
                sum += x;
                ++count;
            }
        }
    }
    return count ? sum / count : -1;
}

// The stage is a member, so it exists before SetUp runs and until the test object is destroyed.
class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Font::systemFont()) GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    Stage stage;
};

// No frame is stepped here, so the size has to be right straight after each setter. A longer text
// changes the width but not the height, since it is still one line. Doubling the font size is
// checked against 1.8 times the height, which leaves room for rounding. Empty text gives a zero
// size and no texture.
TEST_F(LabelTest, ContentSizeFollowsTheTextAtOnce) {
    Label* label = Label::create("Bride", 24);
    const Size first = label->getContentSize();
    EXPECT_GT(first.width, 40);
    EXPECT_GT(first.height, 24);
    label->setString("Bride and groom");
    EXPECT_GT(label->getContentSize().width, first.width);
    EXPECT_EQ(label->getContentSize().height, first.height);
    label->setSystemFontSize(48);
    EXPECT_GT(label->getContentSize().height, first.height * 1.8f);
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size::ZERO);
    EXPECT_EQ(label->getTexture(), nullptr);
}

TEST_F(LabelTest, TextureIsMadeAgainAfterAChange) {
    Label* label = Label::create("ab", 20);
    Texture* first = label->getTexture();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(label->getTexture(), first) << "no change, no new texture";
    label->setString("abcdef");
    Texture* second = label->getTexture();
    ASSERT_NE(second, nullptr);
    // The second texture is checked by its width and not by its address, since a new texture could
    // be given the same address as a freed one.
    EXPECT_EQ(second->getPixelsWide(), static_cast<int>(label->getContentSize().width));
    EXPECT_GT(second->getPixelsWide(), 2 * 20);
}

// Text colour, node colour and opacity multiply. Blue text at opacity 128 gives 255 * 128 / 255 =
// 128 over black, and white text on a green node gives pure green. The brightest pixel stands for
// one fully covered by the glyph, which is why a large letter with a solid stem is used.
TEST_F(LabelTest, DrawsInTheTextColourTintedByTheNode) {
    struct Case {
        Color4B textColor;
        Color3B nodeColor;
        uint8_t opacity;
        Color4B expected;  // premultiplied, over black
    };
    const Case cases[] = {
        {{255, 0, 0, 255}, Color3B::WHITE, 255, {255, 0, 0, 255}},
        {{255, 255, 255, 255}, {0, 255, 0}, 255, {0, 255, 0, 255}},
        {{0, 0, 255, 255}, Color3B::WHITE, 128, {0, 0, 128, 255}},
        {{255, 255, 0, 128}, Color3B::WHITE, 255, {128, 128, 0, 255}},
    };
    for (const Case& c : cases) {
        Label* label = Label::create("H", 40);
        label->setAnchorPoint(Vec2::ZERO);
        label->setTextColor(c.textColor);
        label->setColor(c.nodeColor);
        label->setOpacity(c.opacity);
        const Color4B pixel = brightest(drawToSurface(label, 48, 48));
        EXPECT_NEAR(pixel.r, c.expected.r, 3);
        EXPECT_NEAR(pixel.g, c.expected.g, 3);
        EXPECT_NEAR(pixel.b, c.expected.b, 3);
    }
}

// Four narrow letters at size 20 are about 30 pixels wide, so in a 200 pixel box their centre
// falls near 15, 100 or 185. A height of 0 in the dimensions leaves the label as tall as its text
// needs.
TEST_F(LabelTest, DimensionsWrapAndAlignTheText) {
    struct Case {
        TextHAlignment alignment;
        double expectedCentre;
    };
    const Case cases[] = {
        {TextHAlignment::LEFT, 15}, {TextHAlignment::CENTER, 100}, {TextHAlignment::RIGHT, 185}};
    for (const Case& c : cases) {
        Label* label = Label::createWithSystemFont("IIII", "DejaVu Sans", 20, {200, 0}, c.alignment);
        label->setTextColor({255, 255, 255, 255});
        label->setAnchorPoint(Vec2::ZERO);
        EXPECT_EQ(label->getContentSize().width, 200);
        EXPECT_NEAR(inkCentreX(drawToSurface(label, 200, 40)), c.expectedCentre, 8)
            << static_cast<int>(c.alignment);
    }
    Label* wrapped = Label::createWithSystemFont("one two three four", "DejaVu Sans", 20, {60, 0});
    Label* single = Label::create("one", 20);
    // A 60 pixel box cannot hold all four words on two lines, so at least three lines are
    // expected.
    EXPECT_GE(wrapped->getContentSize().height, 3 * single->getContentSize().height);
}

TEST_F(LabelTest, FontNamesAFileOrFallsBackToTheSystemFont) {
    LogCapture capture;
    Label* byName = Label::createWithSystemFont("x", "Marker Felt", 20);
    Label* again = Label::createWithSystemFont("y", "Marker Felt", 20);
    EXPECT_TRUE(byName->hasFont());
    EXPECT_TRUE(again->hasFont());
    // Both labels fall back to the system font, but the missing name is logged once and not once
    // per label.
    EXPECT_EQ(capture.count("Marker Felt"), 1u);

    const std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // The bold file may be absent on this machine, so the width comparison runs only if it opens.
    if (Font::open(bold)) {
        Label* boldLabel = Label::createWithSystemFont("Wide", bold, 30);
        Label* regular = Label::create("Wide", 30);
        EXPECT_GT(boldLabel->getContentSize().width, regular->getContentSize().width);
    }
}

TEST_F(LabelTest, WithoutAnyFontTheLabelDrawsNothing) {
    LogCapture capture;
    Font::setSystemFontPaths({"/nowhere/DejaVuSans.ttf"});
    Label* label = Label::create("lost", 20);
    // The default paths come back before the first check, so a failure below cannot leave later
    // tests without a font. The label was created while none could be found and stays without one,
    // even after setString.
    Font::setSystemFontPaths(Font::defaultSystemFontPaths());

    EXPECT_TRUE(capture.contains("font: cannot load asset \"DejaVu Sans\": not found"));
    EXPECT_FALSE(label->hasFont());
    EXPECT_EQ(label->getContentSize(), Size::ZERO);
    label->setString("still lost");
    Renderer& renderer = Director::getInstance().getRenderer();
    Surface surface(8, 8);
    renderer.pushTarget(&surface, AffineTransform::identity());
    // Counted after pushTarget, so only commands added by the label's visit can change the number.
    const size_t before = renderer.pendingCommands();
    label->visit(renderer, AffineTransform::identity());
    EXPECT_EQ(renderer.pendingCommands(), before);
    renderer.popTarget();
    renderer.render();
}

}  // namespace
