/*
 * Checks how StudioLayer loads a layout into its UI layer, finds widgets by name and type, binds
 * touch callbacks to buttons and shows a background picture. The fixture points the asset root at
 * the test data, puts an empty scene on a stage and steps one frame; most tests then add a layer
 * and some tap at stage points. Callbacks made by recorder() write the names of tapped widgets
 * into tapped_, and comparing that whole list also reveals a tap that should have gone unrecorded.
 */
#include "kit/layers/StudioLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/platform/Stage.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "kit/util/CMVisibleRect.h"

namespace {

using TouchType = eng::ui::Widget::TouchEventType;

class TestStudioLayer : public StudioLayer {
public:
    // The result of initWithFile is not looked at, so a layer comes back even when the layout
    // cannot be loaded, which the missing-layout test depends on. The layer is autoreleased: the
    // caller does not own it.
    static TestStudioLayer* create(const std::string& layout) {
        auto* layer = new TestStudioLayer();
        layer->initWithFile(layout);
        layer->autorelease();
        return layer;
    }
};

class StudioLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // FileUtils is shared beyond this test, so the old root is kept here and put back in
        // TearDown; otherwise later tests would look for their files in the kit's data.
        previousRoot_ = eng::FileUtils::getInstance().getAssetRoot();
        eng::FileUtils::getInstance().setAssetRoot(std::string(LUMARELLE_TEST_DATA_DIR) + "/kit");
        CMVisibleRect::setupVisibleRect(640, 960);
        scene_ = eng::Scene::create();
        eng::Director::getInstance().runWithScene(scene_);
        stage_.step();
    }
    void TearDown() override { eng::FileUtils::getInstance().setAssetRoot(previousRoot_); }

    TestStudioLayer* addStudio() {
        TestStudioLayer* layer = TestStudioLayer::create("ui/studio.json");
        scene_->addChild(layer);
        return layer;
    }
    StudioLayer::TouchCallback recorder() {
        // Recording ENDED alone gives one name per tap instead of one per touch phase. The lambda
        // holds the fixture's this, so it must not be called after the test, and the cast requires
        // the sender to be a Node.
        return [this](eng::Ref* sender, TouchType type) {
            if (type == TouchType::ENDED) tapped_.push_back(static_cast<eng::Node*>(sender)->getName());
        };
    }

    // The stage is twice as wide as the 640 x 960 given to setupVisibleRect, so its centre (640,
    // 480) can be told from that of the bare design size, (320, 480).
    eng::Stage stage_{{1280, 960}};
    eng::Scene* scene_ = nullptr;
    std::string previousRoot_;
    std::vector<std::string> tapped_;
};

TEST_F(StudioLayerTest, PutsTheLayoutRootIntoTheUILayer) {
    TestStudioLayer* layer = addStudio();
    ASSERT_NE(layer->getRootWidget(), nullptr);
    EXPECT_EQ(layer->getRootWidget()->getParent(), layer->getUILayer());
    EXPECT_EQ(layer->getRootWidget()->getLocalZOrder(), 0);
    EXPECT_EQ(layer->getRootWidget()->getTag(), 0);
    EXPECT_EQ(layer->getRootWidget()->getName(), "studio_root");
}

TEST_F(StudioLayerTest, AMissingLayoutLeavesAUsableLayerWithoutRoot) {
    eng::LogCapture log;
    TestStudioLayer* layer = TestStudioLayer::create("ui/no_such_layout.json");
    EXPECT_EQ(layer->getRootWidget(), nullptr);
    EXPECT_NE(layer->getUILayer(), nullptr);
    EXPECT_TRUE(log.contains("ui/no_such_layout.json"));
    // The root is null here, so binding a callback must cope with a null root, and the lookup
    // below must answer null.
    StudioLayer::setBtnClickCall(layer->getRootWidget(), recorder());
    EXPECT_EQ(StudioLayer::findViewByName(layer->getRootWidget(), "btn_home"), nullptr);
}

TEST_F(StudioLayerTest, ButtonCallbackReachesDirectButtonChildrenOnly) {
    TestStudioLayer* layer = addStudio();
    StudioLayer::setBtnClickCall(layer->getRootWidget(), recorder());

    stage_.tap({100, 800});  // btn_home
    stage_.tap({540, 800});  // btn_map
    stage_.tap({100, 600});  // the check box
    stage_.tap({320, 600});  // the image
    stage_.tap({320, 200});  // the button inside the panel
    // Five taps but two names: the check box, the image and the button inside the panel must not
    // have received the callback.
    EXPECT_EQ(tapped_, (std::vector<std::string>{"btn_home", "btn_map"}));

    // The check box still works as a check box.
    auto* box = StudioLayer::findViewByName<eng::ui::CheckBox>(layer->getRootWidget(), "chk_sound");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isSelected());
}

TEST_F(StudioLayerTest, ButtonCallbackReachesTheButtonsOfAScrollView) {
    TestStudioLayer* layer = addStudio();
    auto* scroll = eng::ui::ScrollView::create();
    scroll->setContentSize({400, 200});
    scroll->setPosition(700, 100);
    for (const char* name : {"tab_a", "tab_b"}) {
        auto* tab = eng::ui::Button::create("ui/button.png");
        tab->setName(name);
        // The std::string makes this compare characters; two const char pointers would be compared
        // by address.
        tab->setPosition(name == std::string("tab_a") ? 100 : 300, 100);
        scroll->addChild(tab);
    }
    layer->addToUILayer(scroll, 1);
    StudioLayer::setBtnClickCall(scroll, recorder());
    // The scroll view stands at (700, 100) and tab_a at (100, 100) inside it, so tab_a is hit at
    // (800, 200) and tab_b at (1000, 200).
    stage_.tap({800, 200});
    stage_.tap({1000, 200});
    EXPECT_EQ(tapped_, (std::vector<std::string>{"tab_a", "tab_b"}));
}

TEST_F(StudioLayerTest, FindViewByNameIsTypedAndBindsTheCallback) {
    TestStudioLayer* layer = addStudio();
    eng::ui::Widget* root = layer->getRootWidget();

    EXPECT_NE(StudioLayer::findViewByName<eng::ui::Button>(root, "btn_nested"), nullptr);
    EXPECT_NE(StudioLayer::findViewByName<eng::ui::ImageView>(root, "img_logo"), nullptr);
    // A widget of the right name but the wrong type counts as not found.
    EXPECT_EQ(StudioLayer::findViewByName<eng::ui::CheckBox>(root, "btn_home"), nullptr);
    EXPECT_EQ(StudioLayer::findViewByName<eng::ui::Button>(root, "no_such_widget"), nullptr);
    // The search includes the widget it starts from, not just its descendants.
    EXPECT_EQ(StudioLayer::findViewByName(root, "studio_root"), root);

    auto* nested = StudioLayer::findViewByName<eng::ui::Button>(root, "btn_nested", recorder());
    ASSERT_NE(nested, nullptr);
    // The same point recorded nothing when only direct children were bound, so the name below
    // comes from the callback passed to findViewByName.
    stage_.tap({320, 200});
    EXPECT_EQ(tapped_, std::vector<std::string>{"btn_nested"});
}

TEST_F(StudioLayerTest, BackgroundSitsAtTheAdaptedDesignCentreAndSwapsItsPicture) {
    TestStudioLayer* layer = addStudio();
    layer->setBackground("ui/bg_home.png");
    eng::Sprite* background = layer->getBackgroundSprite();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getParent(), layer->getBgLayer());
    EXPECT_EQ(background->getPosition(), eng::Vec2(640, 480));
    EXPECT_EQ(background->getLocalZOrder(), 0);
    EXPECT_EQ(background->getTag(), 0);
    EXPECT_EQ(background->getContentSize(), eng::Size(64, 48));

    layer->setBackground("ui/bg_map.png");
    // The second call must reuse the sprite: same pointer, still one child, and only the size
    // changes, from 64 x 48 to 32 x 16.
    EXPECT_EQ(layer->getBackgroundSprite(), background);
    EXPECT_EQ(layer->getBgLayer()->getChildrenCount(), 1u);
    EXPECT_EQ(background->getContentSize(), eng::Size(32, 16));

    eng::LogCapture log;
    layer->setBackground("ui/no_such_picture.png");
    // A picture that cannot be loaded leaves the previous one showing, so the size stays that of
    // bg_map.
    EXPECT_EQ(background->getContentSize(), eng::Size(32, 16));
    EXPECT_TRUE(log.contains("ui/no_such_picture.png"));
}

TEST_F(StudioLayerTest, AMissingFirstBackgroundLeavesNone) {
    TestStudioLayer* layer = addStudio();
    layer->setBackground("ui/no_such_picture.png");
    EXPECT_EQ(layer->getBackgroundSprite(), nullptr);
    EXPECT_EQ(layer->getBgLayer()->getChildrenCount(), 0u);
}

}  // namespace
