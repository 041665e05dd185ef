/*
 * Covers the helper singleton of the game: touch handling for nodes and bones, binding callbacks
 * in widget trees, the screen lock, captures, random draws, dates, text and delayed calls. Most
 * tests with nodes share a fixture whose scene has a catcher at the back, so a touch ends up
 * either in the recorded stages or in touchesBehind. Time, random seed and input are set by hand,
 * which makes the results repeatable. The helper outlives each test, so state such as the
 * numbering of delayed calls carries over from one to the next.
 */
#include "Classes/util/UtilSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/ArmatureFileReader.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/image/Image.h"
#include "engine/platform/Stage.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace {

using TouchType = eng::ui::Widget::TouchEventType;

// One instance serves the whole test program, so a lock or a counter left behind by one test is
// still there in the next.
UtilSet& util() {
    return *UtilSet::getInstance();
}

// A running scene with a full-screen catcher at the back that claims whatever reaches it.
class UtilSetSceneTest : public ::testing::Test {
protected:
    UtilSetSceneTest() {
        scene = eng::Scene::create();
        director.runWithScene(scene);
        // The scene becomes the running one only with a frame, and helpers such as lockScreen work
        // on the running scene.
        stage.step();
        eng::Node* back = eng::Node::create();
        back->setContentSize(director.getVisibleSize());
        // Added before anything a test adds, so it is drawn first and is the last to be offered a
        // touch. Nodes added later lie in front of it.
        scene->addChild(back);
        auto* listener = eng::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](eng::Touch*, eng::Event*) {
            ++touchesBehind;
            // Claiming the touch ends its way here, so touchesBehind counts just those touches
            // that nothing in front has claimed.
            return true;
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, back);
    }

    eng::EventDispatcher* dispatcher() { return &director.getEventDispatcher(); }
    // A node of the given box (bottom-left anchored) under `parent`.
    eng::Node* addBox(eng::Node* parent, const eng::Rect& box) {
        eng::Node* node = eng::Node::create();
        node->setPosition(box.origin);
        node->setContentSize(box.size);
        parent->addChild(node);
        return node;
    }
    UtilSet::NodeTouchCallback recorder() {
        // The callback keeps a pointer to the fixture and writes to its members, so it may run
        // only while the test is alive.
        return [this](eng::Node* node, TouchType type) {
            stages.push_back(type);
            touched = node;
        };
    }

    eng::Stage stage;
    eng::Director& director = eng::Director::getInstance();
    eng::Scene* scene = nullptr;
    int touchesBehind = 0;
    std::vector<TouchType> stages;
    eng::Node* touched = nullptr;
};

// --- node touch ---

using UtilSetNodeTouchTest = UtilSetSceneTest;

TEST_F(UtilSetNodeTouchTest, ATapInsideIsClaimedAndReportsBeganAndEnded) {
    eng::Node* box = addBox(scene, {100, 100, 50, 50});
    util().addNodeEvent(box, dispatcher(), recorder());
    // The box covers 100 to 150 on both axes, so this is its far corner.
    stage.tap({150, 150});  // the corner counts as inside
    EXPECT_EQ(stages, (std::vector<TouchType>{TouchType::BEGAN, TouchType::ENDED}));
    EXPECT_EQ(touched, box);
    EXPECT_EQ(touchesBehind, 0);
}

TEST_F(UtilSetNodeTouchTest, TouchesThatAreNotClaimedReachWhatLiesBehind) {
    eng::Node* hiddenParent = addBox(scene, {0, 0, 640, 960});
    hiddenParent->setVisible(false);
    util().addNodeEvent(addBox(hiddenParent, {100, 100, 50, 50}), dispatcher(), recorder());
    eng::Node* parent = addBox(scene, {200, 300, 200, 200});
    // Scaling by 2 makes the inner box begin at 200 + 2 * 10 = 220 and end at 200 + 2 * 30 = 260
    // across, and run from 320 to 360 upwards. The taps at y 320 therefore lie on its lower edge.
    parent->setScale(2);
    util().addNodeEvent(addBox(parent, {10, 10, 20, 20}), dispatcher(), recorder());

    stage.tap({120, 120});     // under the hidden parent
    stage.tap({260.5f, 320});  // just right of the scaled box, which spans x 220 .. 260
    EXPECT_TRUE(stages.empty());
    EXPECT_EQ(touchesBehind, 2);
    // One unit to the left of the tap before, now inside: the callback gets both stages and the
    // catcher's count stays at 2.
    stage.tap({259.5f, 320});
    EXPECT_EQ(stages.size(), 2u);
    EXPECT_EQ(touchesBehind, 2);
}

TEST_F(UtilSetNodeTouchTest, AFixedNodeNeverReportsMovedAndStaysPut) {
    eng::Node* box = addBox(scene, {100, 100, 50, 50});
    util().addNodeEvent(box, dispatcher(), recorder());
    // The drag ends far outside the box. A touch that was claimed at its start still reports its
    // end, wherever the finger is lifted.
    stage.drag({120, 120}, {300, 300}, 5);
    EXPECT_EQ(stages, (std::vector<TouchType>{TouchType::BEGAN, TouchType::ENDED}));
    EXPECT_EQ(box->getPosition(), eng::Vec2(100, 100));
}

TEST_F(UtilSetNodeTouchTest, AMovableNodeFollowsTheDrag) {
    eng::Node* box = addBox(scene, {100, 100, 50, 50});
    util().addNodeMoveEvent(box, dispatcher(), recorder());
    stage.drag({120, 120}, {170, 90}, 5);
    // The node moves by the same distance as the finger: 50 to the right and 30 down from (100,
    // 100).
    EXPECT_TRUE(box->getPosition().fuzzyEquals({150, 70}, 1e-3f));
    // One began, five moved and one ended.
    EXPECT_EQ(stages.size(), 7u);
    EXPECT_EQ(std::count(stages.begin(), stages.end(), TouchType::MOVED), 5);
}

TEST_F(UtilSetNodeTouchTest, ARectLimitedDragStopsAtTheEdgeYetReportsEveryMove) {
    eng::Node* box = addBox(scene, {100, 100, 50, 50});
    // The rectangle spans x 50 to 100 and y 50 to 150, and it limits the node's position, not its
    // whole box: at x 100 the box, 50 wide, reaches on to 150.
    util().addNodeMoveEventWithRect(box, dispatcher(), {50, 50, 50, 100}, recorder());
    stage.drag({120, 120}, {220, 120}, 4);  // 25 a step: 125 is outside, 100 on the edge was the start
    EXPECT_EQ(box->getPosition(), eng::Vec2(100, 100));
    stage.drag({120, 120}, {70, 170}, 2);  // 75, 125 then 50, 150: both inside, edges included
    EXPECT_EQ(box->getPosition(), eng::Vec2(50, 150));
    // Four moves of the first drag, all refused, and two of the second. A move that leaves the
    // node where it was is reported too.
    EXPECT_EQ(std::count(stages.begin(), stages.end(), TouchType::MOVED), 6);
}

TEST_F(UtilSetNodeTouchTest, ACancelledTouchReportsCanceledAndAnEmptyCallbackIsFine) {
    eng::Node* box = addBox(scene, {100, 100, 50, 50});
    util().addNodeEvent(box, dispatcher(), recorder());
    stage.touchDown({120, 120});
    stage.touchCancel();
    EXPECT_EQ(stages, (std::vector<TouchType>{TouchType::BEGAN, TouchType::CANCELED}));

    eng::Node* silent = addBox(scene, {300, 300, 50, 50});
    // The callback is an empty function, which must not be called. The node still follows the drag
    // by (10, 20), so moving does not depend on there being a callback.
    util().addNodeMoveEvent(silent, dispatcher(), {});
    stage.drag({310, 310}, {320, 330}, 2);
    EXPECT_TRUE(silent->getPosition().fuzzyEquals({310, 320}, 1e-3f));
}

// Either argument may be missing. Each call then logs one line and adds no listener.
TEST_F(UtilSetNodeTouchTest, NoNodeOrNoDispatcherIsLoggedAndIgnored) {
    eng::LogCapture log;
    util().addNodeEvent(nullptr, dispatcher(), recorder());
    util().addNodeEvent(addBox(scene, {0, 0, 10, 10}), nullptr, recorder());
    EXPECT_EQ(log.count("needs a node and a dispatcher"), 2u);
}

TEST(UtilSetVisibilityTest, AncestorsMustAllBeVisible) {
    eng::Stage stage;
    eng::Node* root = eng::Node::create();
    eng::Node* middle = eng::Node::create();
    eng::Node* leaf = eng::Node::create();
    root->addChild(middle);
    middle->addChild(leaf);
    // No node counts as visible, which lets a walk up the parents end past the root with true.
    EXPECT_TRUE(util().isAncestorsVisible(nullptr));
    EXPECT_TRUE(util().isAncestorsVisible(leaf));
    root->setVisible(false);
    EXPECT_FALSE(util().isAncestorsVisible(leaf));
    root->setVisible(true);
    leaf->setVisible(false);
    // The node's own flag counts as well as those above it, while a hidden child does not affect
    // its parent, as the next line shows.
    EXPECT_FALSE(util().isAncestorsVisible(leaf));
    EXPECT_TRUE(util().isAncestorsVisible(middle));
}

// --- bone touch and blend ---

class UtilSetArmatureTest : public UtilSetSceneTest {
protected:
    // The old root is stored before the body changes it, so the destructor can put it back. The
    // armature's data has to be loaded before an armature can be created from its name.
    UtilSetArmatureTest() : previousRoot_(eng::FileUtils::getInstance().getAssetRoot()) {
        eng::FileUtils::getInstance().setAssetRoot(LUMARELLE_TEST_DATA_DIR "/game/util");
        eng::ArmatureDataManager::getInstance().addArmatureFileInfo("hand.ExportJson");
        armature = eng::Armature::create("hand");
        scene->addChild(armature);
    }
    ~UtilSetArmatureTest() override {
        // The managers are shared by the whole program. Emptying them makes each test load the
        // data afresh and leaves nothing behind for tests that use another root.
        eng::ArmatureDataManager::getInstance().removeAll();
        eng::ArmatureFileReader::getInstance().purge();
        eng::FileUtils::getInstance().setAssetRoot(previousRoot_);
    }

    std::string previousRoot_;
    eng::Armature* armature = nullptr;
};

// The display is 40 x 20 and its bone scaled by 2 and 1.5, so the touch box is 0.7 * 40 * 2 = 56
// wide and 0.7 * 20 * 1.5 = 21 high.
TEST_F(UtilSetArmatureTest, ABoneDisplayBecomesAFixedTargetOfSevenTenthsItsBoneScaledSize) {
    armature->setPosition(200, 300);
    eng::Node* display = armature->getBone("palm")->getDisplayRenderNode();
    ASSERT_NE(display, nullptr);
    // Taken before addBoneEvent, because that call moves the display to this very point and
    // changes its size.
    const eng::Vec2 origin = display->convertToWorldSpace(eng::Vec2::ZERO);

    util().addBoneEvent(armature, "palm", dispatcher(), recorder());
    EXPECT_EQ(display->getPosition(), origin);
    EXPECT_NEAR(display->getContentSize().width, 0.7f * 40 * 2, 1e-3);
    EXPECT_NEAR(display->getContentSize().height, 0.7f * 20 * 1.5f, 1e-3);

    const eng::Rect box = display->getBoundingBox();
    // The bounding box is given in the parent's coordinates, so its middle goes through the parent
    // to become a point on the stage.
    const eng::Vec2 inside = display->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()});
    stage.drag(inside, inside + eng::Vec2{30, 0}, 3);
    // The drag reports no move, so a bone's display behaves like a node added with addNodeEvent.
    EXPECT_EQ(stages, (std::vector<TouchType>{TouchType::BEGAN, TouchType::ENDED}));
    EXPECT_EQ(touched, display);
    EXPECT_EQ(touchesBehind, 0);
}

// A name the armature does not have and a missing armature end in the same message.
TEST_F(UtilSetArmatureTest, AMissingBoneIsReported) {
    eng::LogCapture log;
    util().addBoneEvent(armature, "tail", dispatcher(), recorder());
    util().addBoneEvent(nullptr, "palm", dispatcher(), recorder());
    EXPECT_EQ(log.count("The Bone is nullptr"), 2u);
}

TEST_F(UtilSetArmatureTest, EveryDisplayOfEveryBoneGetsPremultipliedAlpha) {
    eng::Bone* palm = armature->getBone("palm");
    // Both displays first get another blend, so the expected one cannot simply be the value they
    // were created with.
    for (int i = 0; i < palm->getDisplayCount(); ++i)
        static_cast<eng::Sprite*>(palm->getDisplay(i))->setBlendFunc(eng::BlendFunc::ADDITIVE);
    util().setBonesBlendFuncAlpha(armature);
    // With two displays on the bone, the loop below also checks the one that is not being shown.
    ASSERT_EQ(palm->getDisplayCount(), 2);
    for (int i = 0; i < palm->getDisplayCount(); ++i)
        EXPECT_EQ(static_cast<eng::Sprite*>(palm->getDisplay(i))->getBlendFunc(),
                  eng::BlendFunc::ALPHA_PREMULTIPLIED);
}

// --- widget binding ---

class UtilSetWidgetTest : public UtilSetSceneTest {
protected:
    // A touchable widget of 40 x 40 at `origin` under `parent`.
    template <typename T>
    T* addWidget(eng::Node* parent, const std::string& name, const eng::Vec2& origin) {
        // The widget gets a size, a corner anchor and touch input of its own, so a tap can hit it
        // without any picture being loaded.
        T* widget = T::create();
        widget->setName(name);
        widget->setContentSize({40, 40});
        widget->setAnchorPoint(eng::Vec2::ANCHOR_BOTTOM_LEFT);
        widget->setPosition(origin);
        widget->setTouchEnabled(true);
        parent->addChild(widget);
        // Names are the keys that tapEach uses. A second widget with the same name would take the
        // place of the first in this map.
        widgets[name] = widget;
        return widget;
    }
    eng::ui::Widget::TouchCallback senderRecorder() {
        return [this](eng::Ref* sender, TouchType type) {
            // A tap sends a began and an ended event, so keeping only the latter gives one entry
            // for each tap.
            if (type == TouchType::ENDED) tapped.push_back(static_cast<eng::Node*>(sender)->getName());
        };
    }
    // Taps the middle of each named widget, in turn.
    void tapEach(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            // at() throws for a name that was not added through addWidget, so a misspelt name
            // fails the test and is not passed over.
            eng::ui::Widget* widget = widgets.at(name);
            stage.tap(widget->convertToWorldSpace(eng::Vec2(widget->getContentSize()) / 2));
        }
    }
    // A widget tree: a button and a text at the top, a button inside a plain node, and a check
    // box holding an image view.
    eng::ui::Widget* buildTree() {
        eng::ui::Layout* root = eng::ui::Layout::create();
        root->setName("root");
        scene->addChild(root);
        addWidget<eng::ui::Button>(root, "button", {0, 0});
        addWidget<eng::ui::Text>(root, "text", {100, 0});
        eng::Node* plain = eng::Node::create();
        plain->setPosition(0, 100);
        root->addChild(plain);
        addWidget<eng::ui::Button>(plain, "deep_button", {0, 0});
        auto* box = addWidget<eng::ui::CheckBox>(root, "box", {0, 300});
        // The image covers only the lower left 10 x 10 of the 40 x 40 box. A tap in the box's
        // middle at (20, 20) misses it, while one in the image's middle at (5, 5) lies inside
        // both.
        addWidget<eng::ui::ImageView>(box, "image_in_box", {0, 0})->setContentSize({10, 10});
        return root;
    }

    std::vector<std::string> tapped;
    std::map<std::string, eng::ui::Widget*> widgets;
};

TEST_F(UtilSetWidgetTest, FindingAWidgetByNameBindsTheCallbackAndChecksTheKind) {
    eng::ui::Widget* root = buildTree();
    // The search starts with the root itself, not with its children.
    EXPECT_EQ(util().findViewByName(root, "root"), root);
    EXPECT_EQ(util().findViewByName(root, "missing", senderRecorder()), nullptr);
    EXPECT_EQ(util().findViewByName(nullptr, "button"), nullptr);

    // Of the widgets found with the right kind, only this one is given a callback, so it alone can
    // appear in the recorded taps.
    EXPECT_EQ(util().findViewByName<eng::ui::ImageView>(root, "image_in_box", senderRecorder()),
              widgets["image_in_box"]);
    EXPECT_EQ(util().findViewByName<eng::ui::CheckBox>(root, "box"), widgets["box"]);
    EXPECT_EQ(util().findViewByName<eng::ui::Button>(root, "button"), widgets["button"]);
    EXPECT_EQ(util().findViewByName<eng::ui::Text>(root, "text"), widgets["text"]);
    EXPECT_EQ(util().findViewByName<eng::ui::Widget>(root, "text"), widgets["text"]);
    // The name exists but the kind differs: the result is null, and the callback must not be bound
    // to the text either.
    EXPECT_EQ(util().findViewByName<eng::ui::Button>(root, "text", senderRecorder()), nullptr);
    tapEach({"image_in_box", "button", "text"});
    EXPECT_EQ(tapped, std::vector<std::string>{"image_in_box"});  // the text was asked for as a button
}

TEST_F(UtilSetWidgetTest, WidgetsEventReachesTheTopmostWidgetsBelowPlainNodes) {
    eng::ui::Widget* root = buildTree();
    // Going down from the scene stops at the first widget met on each branch. That is the root
    // here, so the widgets inside it get no callback.
    util().setWidgetsEvent(scene, senderRecorder());  // the root is the topmost widget
    tapEach({"button", "image_in_box"});
    EXPECT_TRUE(tapped.empty());

    // Started at a widget, the binding goes to the widgets below it. The plain node is passed
    // through to deep_button, but the search does not go on below the check box, so image_in_box
    // gets nothing.
    util().setWidgetsEvent(root, senderRecorder());
    tapEach({"button", "text", "deep_button", "box", "image_in_box"});
    EXPECT_EQ(tapped, (std::vector<std::string>{"button", "text", "deep_button", "box"}));
}

TEST_F(UtilSetWidgetTest, WidgetsEventReachesTheItemsOfAScrollView) {
    auto* scroll = eng::ui::ScrollView::create();
    scroll->setContentSize({300, 100});
    scroll->setPosition(200, 600);
    scene->addChild(scroll);
    // At 10 and 110 across, 40 wide, both tabs fit in the 300 x 100 view and can be tapped without
    // scrolling.
    addWidget<eng::ui::CheckBox>(scroll, "tab_1", {10, 10});
    addWidget<eng::ui::CheckBox>(scroll, "tab_2", {110, 10});
    util().setWidgetsEvent(scroll, senderRecorder());
    tapEach({"tab_1", "tab_2"});
    EXPECT_EQ(tapped, (std::vector<std::string>{"tab_1", "tab_2"}));
}

TEST_F(UtilSetWidgetTest, ButtonsEventReachesEveryButtonHoweverDeep) {
    buildTree();
    // Placed at (30, 30), the button has its middle at (50, 50), outside the 40 x 40 box, while
    // the middle of the box is free of it. The two taps can therefore not be mistaken for each
    // other.
    addWidget<eng::ui::Button>(widgets["box"], "button_in_box", {30, 30});
    // Unlike setWidgetsEvent this goes on below widgets, so the button in the check box is found.
    // Texts and check boxes are passed through without a callback.
    util().setButtonsEvent(scene, senderRecorder());
    // Without a root there is nothing to bind, and the callbacks set above stay in place.
    util().setButtonsEvent(nullptr, senderRecorder());
    tapEach({"button", "text", "deep_button", "box", "button_in_box"});
    EXPECT_EQ(tapped, (std::vector<std::string>{"button", "deep_button", "button_in_box"}));
}

TEST_F(UtilSetWidgetTest, ALayoutFileGivesItsWidgetTree) {
    const std::string previous = eng::FileUtils::getInstance().getAssetRoot();
    // The layout lies with the test data. The root is shared by the whole program, so the old one
    // is kept above and set again at the end.
    eng::FileUtils::getInstance().setAssetRoot(LUMARELLE_TEST_DATA_DIR "/game/util");
    eng::ui::Widget* root = util().loadWidgetFromJson("panel.json");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "root");
    EXPECT_NE(util().findViewByName<eng::ui::Layout>(root, "panel"), nullptr);
    eng::LogCapture log;
    // A layout that cannot be read gives null and not an empty widget, so callers have to check
    // the result.
    EXPECT_EQ(util().loadWidgetFromJson("absent.json"), nullptr);
    eng::FileUtils::getInstance().setAssetRoot(previous);
}

// --- screen lock ---

using UtilSetScreenLockTest = UtilSetSceneTest;

// Locks are counted: two locks need two unlocks. After the first unlock the cover is still there
// and takes the second tap, and only the second unlock removes it.
TEST_F(UtilSetScreenLockTest, ACoverTakesEveryTouchUntilEachLockIsUndone) {
    util().lockScreen();
    // The tag is how the cover can be found again among the scene's children.
    eng::Node* cover = scene->getChildByTag(34817);
    ASSERT_NE(cover, nullptr);
    // The highest order there is puts the cover in front of the scene's other children, so it is
    // offered each touch before them.
    EXPECT_EQ(cover->getLocalZOrder(), INT_MAX);
    EXPECT_EQ(cover->getBoundingBox(), eng::Rect(0, 0, 640, 960));
    util().lockScreen();

    stage.tap({320, 480});
    util().unlockScreen();
    stage.tap({320, 480});
    EXPECT_EQ(touchesBehind, 0);
    util().unlockScreen();
    EXPECT_EQ(scene->getChildByTag(34817), nullptr);
    stage.tap({320, 480});
    EXPECT_EQ(touchesBehind, 1);
    // One unlock more than there were locks, with no cover left to remove.
    util().unlockScreen();
}

// The cover needs a scene to hang on. Without one both calls return and do not bring a scene into
// being.
TEST(UtilSetScreenLockNoSceneTest, WithoutARunningSceneNothingHappens) {
    eng::Stage stage;
    util().lockScreen();
    util().unlockScreen();
    EXPECT_EQ(eng::Director::getInstance().getRunningScene(), nullptr);
}

// --- capture ---

// Notes the placement it is drawn with.
class PlacementProbe : public eng::Layer {
public:
    static PlacementProbe* create() {
        auto* probe = new PlacementProbe();
        probe->init();
        probe->autorelease();
        return probe;
    }
    // A capture changes a node's placement only while it draws and puts it back afterwards, so the
    // values used can be seen only from inside draw.
    void draw(eng::Renderer&, const eng::AffineTransform&) override {
        drawnScale = {getScaleX(), getScaleY()};
        drawnPosition = getPosition();
        drawnAnchor = getAnchorPoint();
        drawnIgnoringAnchor = isIgnoreAnchorPointForPosition();
    }
    eng::Vec2 drawnScale, drawnPosition, drawnAnchor;
    // Starts as true, the opposite of what the capture sets, so a false can only have been noted
    // by draw.
    bool drawnIgnoringAnchor = true;
};

class UtilSetCaptureTest : public ::testing::Test {
protected:
    UtilSetCaptureTest() {
        probe = PlacementProbe::create();
        // The probe is in no scene that would keep it alive, and create() hands it out
        // autoreleased. The destructor gives this reference back.
        probe->retain();
        // Green everywhere, with a red band along the bottom and a blue band along the top.
        probe->addChild(eng::LayerColor::create(eng::Color4B(0, 255, 0, 255), 640, 960));
        probe->addChild(eng::LayerColor::create(eng::Color4B(255, 0, 0, 255), 640, 10));
        eng::LayerColor* top = eng::LayerColor::create(eng::Color4B(0, 0, 255, 255), 640, 10);
        top->setPosition(0, 950);
        probe->addChild(top);
        // Values a capture would not choose itself, so a capture that forgot to restore them would
        // be noticed.
        probe->setPosition(7, 9);
        probe->setScale(0.5f);
    }
    ~UtilSetCaptureTest() override { probe->release(); }

    // Rows from the top (or bottom) whose middle pixel is mostly of the channel's colour.
    static int bandRows(const eng::Image& image, bool fromTop, int channel) {
        int rows = 0;
        for (int i = 0; i < image.getHeight(); ++i) {
            const int y = fromTop ? i : image.getHeight() - 1 - i;
            const eng::Color4B p = image.getPixel(image.getWidth() / 2, y);
            const uint8_t values[] = {p.r, p.g, p.b};
            if (values[channel] < 128) break;
            ++rows;
        }
        return rows;
    }

    eng::Stage stage;
    PlacementProbe* probe = nullptr;
};

// The ratios are 598 / 640 = 0.934 and 886 / 960 = 0.923. The larger one is used, so the width
// fits exactly and the height becomes 960 * 0.934375 = 897. That is 11 rows more than the texture
// has, 5.5 at each end.
TEST_F(UtilSetCaptureTest, ASmallerTextureScalesByTheWiderRatioAndCutsTopAndBottomEvenly) {
    eng::RenderTexture* texture = util().captureScreen({probe}, {598, 886});
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 598);
    EXPECT_EQ(texture->getPixelsHigh(), 886);
    EXPECT_FLOAT_EQ(probe->drawnScale.x, 598.0f / 640);
    EXPECT_FLOAT_EQ(probe->drawnScale.y, 598.0f / 640);
    // The node's middle is put on the middle of the texture, 598 / 2 and 886 / 2, which is what
    // shares the cut evenly between top and bottom.
    EXPECT_EQ(probe->drawnPosition, eng::Vec2(299, 443));
    EXPECT_EQ(probe->drawnAnchor, eng::Vec2::ANCHOR_MIDDLE);
    EXPECT_FALSE(probe->drawnIgnoringAnchor);

    auto image = eng::RefPtr<eng::Image>::adopt(texture->newImage());
    const int blueRows = bandRows(*image, true, 2);
    const int redRows = bandRows(*image, false, 0);
    EXPECT_GE(blueRows, 3);
    EXPECT_LE(blueRows, 4);  // a 10-unit band at 0.934 with 5.5 rows cut off
    // Of each band 10 * 0.934 - 5.5 leaves about 3.8 rows. Equal counts show that neither end
    // loses more than the other.
    EXPECT_EQ(blueRows, redRows);
    EXPECT_EQ(image->getPixel(0, 443).g, 255);  // the width is covered edge to edge
    EXPECT_EQ(image->getPixel(597, 443).g, 255);
}

TEST_F(UtilSetCaptureTest, TheVisibleSizeCapturesAtScaleOneAndTheNodesAreLeftAsTheyWere) {
    eng::RenderTexture* texture = util().captureScreen({probe}, {640, 960});
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(probe->drawnScale, eng::Vec2(1, 1));
    auto image = eng::RefPtr<eng::Image>::adopt(texture->newImage());
    // At scale one nothing is cut, so both bands keep their full 10 rows.
    EXPECT_EQ(bandRows(*image, true, 2), 10);
    EXPECT_EQ(bandRows(*image, false, 0), 10);

    // From here on the placement given in the constructor must be back, including the flag that
    // the capture turned off for drawing.
    EXPECT_EQ(probe->getScaleX(), 0.5f);
    EXPECT_EQ(probe->getScaleY(), 0.5f);
    EXPECT_EQ(probe->getPosition(), eng::Vec2(7, 9));
    EXPECT_EQ(probe->getAnchorPoint(), eng::Vec2::ANCHOR_MIDDLE);
    EXPECT_TRUE(probe->isIgnoreAnchorPointForPosition());
}

TEST_F(UtilSetCaptureTest, LaterNodesAreDrawnOverEarlierOnes) {
    eng::LayerColor* square = eng::LayerColor::create(eng::Color4B(255, 0, 255, 255), 100, 100);
    eng::RenderTexture* texture = util().captureScreen({probe, square}, {640, 960});
    auto image = eng::RefPtr<eng::Image>::adopt(texture->newImage());
    // The square has its middle on the picture's middle and covers rows 430 to 530. Row 480 is
    // inside and shows the later node, row 400 is outside and shows the probe.
    EXPECT_EQ(image->getPixel(320, 480), eng::Color4B(255, 0, 255, 255));
    EXPECT_EQ(image->getPixel(320, 400), eng::Color4B(0, 255, 0, 255));
}

// --- random draws ---

TEST(UtilSetRandomTest, PercentZeroNeverAndOneAlways) {
    // A fixed seed gives the same thousand draws on each run.
    eng::Random::getInstance().seed(7);
    for (int i = 0; i < 1000; ++i) {
        // The chance is a share from 0 to 1, not a number out of a hundred.
        EXPECT_FALSE(util().percentToDo(0));
        EXPECT_TRUE(util().percentToDo(1));
    }
}

TEST(UtilSetRandomTest, IntegerDrawsCoverTheRangeWithBothEnds) {
    eng::Random::getInstance().seed(11);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        // A range of a single number is valid and gives that number.
        EXPECT_EQ(util().random(3, 3), 3);
        seen.insert(util().random(-2, 3));
    }
    // Comparing the whole set checks both ways: each of the six numbers was drawn, and none
    // outside the range.
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2, 3}));
}

TEST(UtilSetRandomTest, FloatDrawsGiveOnlyTheElevenTenths) {
    // The last argument of randomF is the number of decimals, so one decimal between 0 and 1
    // leaves eleven values. They are compared exactly, which means a draw has to be the very float
    // that i / 10 gives.
    eng::Random::getInstance().seed(3);
    std::set<float> expected;
    for (int i = 0; i <= 10; ++i) expected.insert(static_cast<float>(i) / 10.0f);
    std::set<float> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(util().randomF(0, 1, 1));
    EXPECT_EQ(seen, expected);
}

TEST(UtilSetRandomTest, FloatDrawsReachBothEndsWhereTheRangeIsNotExactInFloat) {
    // In float 2.3 - 2.2 is slightly less than 0.1, so ten times that, cut to a whole number,
    // would be 0 steps and 2.3 could not be drawn. The draws must reach the upper end in spite of
    // this.
    const struct {
        float min, max;
        int precision;
        std::set<float> values;
    } cases[] = {
        {2.2f, 2.3f, 1, {2.2f, 2.3f}},
        {0.7f, 1.0f, 1, {0.7f, 0.8f, 0.9f, 1.0f}},
        {1.1f, 1.13f, 2, {1.1f, 1.11f, 1.12f, 1.13f}},
    };
    eng::Random::getInstance().seed(5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.min);
        std::set<float> seen;
        for (int i = 0; i < 400; ++i) seen.insert(util().randomF(c.min, c.max, c.precision));
        EXPECT_EQ(seen, c.values);
    }
}

TEST(UtilSetRandomTest, DrawsReplayFromTheEngineSeed) {
    auto draw = [] {
        // Seeding inside the lambda starts both rounds at the same point. Integer and float draws
        // are mixed, so both have to take their numbers from the engine's generator.
        eng::Random::getInstance().seed(2024);
        std::vector<float> values;
        for (int i = 0; i < 5; ++i) {
            values.push_back(static_cast<float>(util().random(0, 1000)));
            values.push_back(util().randomF(0, 5, 2));
        }
        return values;
    };
    EXPECT_EQ(draw(), draw());
}

// A reversed range is answered with the lower argument and one log line for each call, two from
// random and one from randomF. The message is compared as text, so it must stay the same in both
// places.
TEST(UtilSetRandomTest, MaxBelowMinIsReportedAndGivesMin) {
    eng::LogCapture log;
    EXPECT_EQ(util().random(5, 4), 5);
    EXPECT_EQ(util().random(5, 1), 5);
    EXPECT_FLOAT_EQ(util().randomF(2.5f, 1.0f, 1), 2.5f);
    ASSERT_EQ(log.count("最小值大于最大值错误"), 3u);
    EXPECT_TRUE(log.contains("UtilSet.cpp, random,"));
    EXPECT_TRUE(log.contains("UtilSet.cpp, randomF,"));
}

// --- clock and calendar ---

class UtilSetClockTest : public ::testing::Test {
protected:
    eng::Stage stage;
};

TEST_F(UtilSetClockTest, MillisecondsComeFromTheEngineClockBeyondThirtyTwoBits) {
    stage.setClock(1700000000, 123456);
    // The 456 us left over are dropped, not rounded. The value is far above 4294967295, the most
    // that 32 bits can hold, so it must not pass through a narrower type on its way.
    EXPECT_EQ(util().currentTimeMillis(), 1700000000123LL);
    EXPECT_EQ(util().currentTimeMillisString(), "1700000000123");
}

TEST_F(UtilSetClockTest, DatesConvertFromMillisecondsInAZone) {
    struct Case {
        int64_t ms;
        int zone;
        UtilSet::kDate date;
    };
    // The zone is in hours and is added before the date is worked out: 0 ms in zone 8 is 8 o'clock
    // on the first of January 1970. The case of 2147483647 s in zone 8 fits 32 bits by itself but
    // no longer once the 28800 s of the zone are added.
    const Case cases[] = {
        {0, 8, {1970, 1, 1, 8, 0, 0, 0}},
        {1709210096000, 0, {2024, 2, 29, 12, 34, 56, 0}},
        {1709251200000, 0, {2024, 3, 1, 0, 0, 0, 0}},
        {1704038400000, 8, {2024, 1, 1, 0, 0, 0, 0}},
        {951868799000, 0, {2000, 2, 29, 23, 59, 59, 0}},
        {1677542400000, 0, {2023, 2, 28, 0, 0, 0, 0}},
        {2147483647000, 0, {2038, 1, 19, 3, 14, 7, 0}},
        // after January 2038 the seconds no longer fit 32 bits
        {2147483647000, 8, {2038, 1, 19, 11, 14, 7, 0}},
        {2147483648000, 0, {2038, 1, 19, 3, 14, 8, 0}},
        {4102444800000, 0, {2100, 1, 1, 0, 0, 0, 0}},
        {4107542399000, 0, {2100, 2, 28, 23, 59, 59, 0}},  // 2100 is no leap year
        {4107542400000, 0, {2100, 3, 1, 0, 0, 0, 0}},
        {253402300799000, 0, {9999, 12, 31, 23, 59, 59, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        const UtilSet::kDate date = util().convertToDate(c.ms, c.zone);
        EXPECT_EQ(date.year, c.date.year);
        EXPECT_EQ(date.month, c.date.month);
        EXPECT_EQ(date.day, c.date.day);
        EXPECT_EQ(date.hour, c.date.hour);
        EXPECT_EQ(date.minute, c.date.minute);
        EXPECT_EQ(date.second, c.date.second);
        // The timestamp stays the value passed in, without the zone's shift. The 0 at the end of
        // each expected date is not compared.
        EXPECT_EQ(date.timestamp, c.ms);
    }
}

TEST_F(UtilSetClockTest, TheCurrentDateIsInUtcPlusEightAndFormatsSixFields) {
    stage.setClock(1704038400, 250000);  // 2023-12-31 16:00:00.25 UTC
    const UtilSet::kDate now = util().currentTimeDate();
    // The quarter second is kept in the timestamp, though none of the six fields can show it.
    EXPECT_EQ(now.timestamp, 1704038400250LL);
    // 16:00 UTC on the last day of December is midnight in the zone eight hours ahead, so day,
    // month and year all change.
    EXPECT_EQ(util().getCurrentTimeFormat("%04d-%02d-%02d %02d:%02d:%02d"), "2024-01-01 00:00:00");
    EXPECT_EQ(util().convertToDateFormat(util().convertToDate(1709210096000, 0), "%d/%d/%d"), "2024/2/29");
}

TEST_F(UtilSetClockTest, OnlyIntegerConversionsAreFilledAndEverythingElseIsCopied) {
    const UtilSet::kDate date = util().convertToDate(1709210096000, 0);  // 2024-02-29 12:34:56
    // The fields are used up in the order year, month, day, hour, minute, second, and flags, width
    // and precision are obeyed: %-3d turns month 2 into a 2 with two blanks after it. A conversion
    // that is copied uses up no field, so in %s%d the year still goes to %d. A seventh %d finds no
    // field left and is copied. A width of 99 fills the whole result with blanks and pushes the
    // number out of it.
    const struct {
        const char* format;
        const char* expected;
    } cases[] = {
        {"%04d-%02d-%02d %02d:%02d:%02d", "2024-02-29 12:34:56"},
        {"%i.%-3d|%+d|% d|%.3d", "2024.2  |+29| 12|034"},
        {"100%% at %d", "100% at 2024"},
        {"%s %n %p %x %f", "%s %n %p %x %f"},
        {"%s%d", "%s2024"},
        {"%ld %lld %hd %*d %1$d", "%ld %lld %hd %*d %1$d"},
        {"%d %d %d %d %d %d %d", "2024 2 29 12 34 56 %d"},
        {"trailing %", "trailing %"},
        {"%99d", "                                                               "},
    };
    for (const auto& c : cases) EXPECT_EQ(util().convertToDateFormat(date, c.format), c.expected) << c.format;
}

TEST_F(UtilSetClockTest, AFormatLongerThanTheBufferIsCut) {
    const std::string longFormat = std::string(70, 'x') + "%d";
    // At most 63 characters are returned, so the cut falls within the run of x and the year is
    // lost.
    EXPECT_EQ(util().convertToDateFormat(util().convertToDate(0, 0), longFormat), std::string(63, 'x'));
}

TEST(UtilSetCalendarTest, AbsoluteDaysCountFromTheFirstOfJanuaryOfYearOne) {
    struct Case {
        int year, month, day;
        int expected;
    };
    // Day 0 is the first of January of year 1, so the second of January of year 2 is 365 + 1 =
    // 366. The two March dates are 738945 - 738579 = 366 days apart, because the 29th of February
    // 2024 lies between them.
    const Case cases[] = {
        {1, 1, 1, 0},         {2, 1, 2, 366},       {1970, 1, 1, 719162},
        {2024, 3, 1, 738945}, {2023, 3, 1, 738579}, {2000, 12, 31, 730484},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        UtilSet::kDate date;
        date.year = c.year;
        date.month = c.month;
        date.day = c.day;
        EXPECT_EQ(util().absDay(date), c.expected);
    }
}

// --- numbers and text ---

TEST(UtilSetTextTest, NumbersReadAndWriteThroughStreams) {
    // In spite of the names, stoa reads a number from text and atos writes one as text. The value
    // here does not fit 32 bits.
    EXPECT_EQ(util().stoa<long long>("9000000000"), 9000000000LL);
    // Reading stops at the first character that cannot belong to the number, and the rest is
    // ignored.
    EXPECT_EQ(util().stoa<long long>("-42 apples"), -42);
    EXPECT_EQ(util().stoa<long long>("apples"), 0);
    // A stream that is already at its end stores nothing, so this 0 has to be the value the result
    // started with.
    EXPECT_EQ(util().stoa<long long>(""), 0);
    EXPECT_EQ(util().atos<long long>(-9000000000LL), "-9000000000");
}

TEST(UtilSetTextTest, SplitKeepsEmptyPieces) {
    struct Case {
        std::string text;
        std::string separator;
        std::vector<std::string> pieces;
    };
    // There is one piece more than there are separators, so "a,b," ends in an empty piece and an
    // empty text gives one empty piece. A separator of two characters must match as a whole, which
    // keeps b:c together. An empty separator splits nothing and returns the text as it is.
    const Case cases[] = {
        {"a,b,", ",", {"a", "b", ""}},  {"", ",", {""}},      {"a", ",", {"a"}}, {",a", ",", {"", "a"}},
        {"a::b:c", "::", {"a", "b:c"}}, {"a,b", "", {"a,b"}}, {"", "", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.separator);
        EXPECT_EQ(util().split(c.text, c.separator), c.pieces);
    }
}

// --- delayed call ---

// Counts this file's calls, so that the key test knows the counter however tests are run.
int delayCallsMade = 0;
// Every delayed call made here has to go through this function. A direct call to delayInvoked
// would raise the helper's counter without raising the one above, and the key test would look for
// the wrong numbers.
void delayInvokedCounted(float delay, const std::function<void(float)>& function) {
    ++delayCallsMade;
    util().delayInvoked(delay, function);
}

// The scheduler finds an entry by its key together with its target, so both must match what
// delayInvoked uses: the prefix with the running number, and the helper itself.
bool isDelayKeyScheduled(long index) {
    return eng::Director::getInstance().getScheduler().isScheduled("di_key" + std::to_string(index),
                                                                   UtilSet::getInstance());
}

class UtilSetDelayTest : public ::testing::Test {
protected:
    eng::Stage stage;
};

TEST_F(UtilSetDelayTest, KeysAreNumberedFromZeroInCallOrder) {
    // The helper's counter goes on across tests, so the next key is the number of calls made so
    // far.
    const long first = delayCallsMade;  // 0 when this test runs on its own, as ctest runs it
    delayInvokedCounted(1, [](float) {});
    delayInvokedCounted(1, [](float) {});
    EXPECT_TRUE(isDelayKeyScheduled(first));
    EXPECT_TRUE(isDelayKeyScheduled(first + 1));
    // Two calls take up two numbers and no more.
    EXPECT_FALSE(isDelayKeyScheduled(first + 2));
}

TEST_F(UtilSetDelayTest, RunsAfterTheDelayAndOnceMoreOnTheNextFrame) {
    std::vector<unsigned> frames;
    // While a callback runs, the current frame is not yet in framesRun(), so one is added to get
    // the frame's own number.
    delayInvokedCounted(0.5f, [&](float) { frames.push_back(stage.framesRun() + 1); });
    stage.advance(0.5);
    const unsigned dueFrame = stage.framesRun();
    // A further second shows that the call ends after its second run. Functions passed to
    // delayInvoked have to put up with being run twice.
    stage.advance(1);
    EXPECT_EQ(frames, (std::vector<unsigned>{dueFrame, dueFrame + 1}));
}

TEST_F(UtilSetDelayTest, ACallMadeWhileTheEngineStandsStillRunsOnceItGoesOn) {
    int runs = 0;
    eng::Director::getInstance().stopAnimation();
    delayInvokedCounted(0.1f, [&](float) { ++runs; });
    stage.advance(0.5);
    // The 0.1 s have long passed on the stage, but the scheduler did not run, so the delay has not
    // begun to count down.
    EXPECT_EQ(runs, 0);
    eng::Director::getInstance().startAnimation();
    stage.advance(0.5);
    // The run when the delay is over and the one on the frame after it, the same as without the
    // pause.
    EXPECT_EQ(runs, 2);
}

}  // namespace
