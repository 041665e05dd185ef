/*
 * Checks the care layer: its initialisation, the paging of its tool strip, the tool and logic
 * callbacks, and the operations that show, hide, fade or re-skin a bone. A subclass notes the
 * hooks in a shared journal and builds the doll and the strip; a small logic class notes when its
 * results are cleared. The fixture registers that logic, the flat pictures and the doll before a
 * layer is created, because the layer draws on them during initialisation. TearDown empties the
 * singletons that would otherwise carry state into the next test. A parameterised suite at the end
 * renders the scene at two frame sizes and samples pixels.
 */
#include "kit/layers/SpaLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/ArmatureFileReader.h"
#include "engine/armature/Skin.h"
#include "engine/base/FileUtils.h"
#include "engine/image/Image.h"
#include "engine/platform/Stage.h"
#include "engine/scene/Director.h"
#include "kit/paint/ScribbleArmatureNode.h"
#include "kit/tools/LogicData.h"
#include "kit/tools/OperateLogic.h"
#include "kit/tools/RuntimeFactory.h"
#include "kit/tools/ToolManager.h"
#include "kit/tools/ToolSlot.h"
#include "kit/util/CMVisibleRect.h"
#include "tests/kit/paint/PaintTestSupport.h"

namespace {

// Shared by the layers and the clear logics, so their entries appear in one sequence. It also
// outlives a destroyed layer, which lets a test prove that nothing was heard afterwards.
std::vector<std::string>& journal() {
    static std::vector<std::string> entries;
    return entries;
}

// Journals "clear:<bone name of its record>" when its results are cleared.
class ClearLogic : public OperateLogic {
public:
    // A logic without a record still leaves an entry, just "clear:" with no name.
    void clearResults() override { journal().push_back("clear:" + (bean_ ? bean_->boneName : "")); }
};

// A care scene that journals every hook of the base, with the fixture doll as its model in the
// content layer and the fixture table's strip along the bottom.
class JournalSpaLayer : public SpaLayer {
public:
    static JournalSpaLayer* create() {
        auto* layer = new JournalSpaLayer();
        if (!layer->initWithFile("kit/spa/spa.json")) {
            // The layer has not been autoreleased at this point, so it is deleted directly.
            delete layer;
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }
    bool initWithFile(const std::string& layoutPath) override {
        // The base runs the model hooks and sets up the listeners first; the strip is added only
        // once that has worked.
        if (!SpaLayer::initWithFile(layoutPath)) return false;
        // The manager is a singleton that now refers to this layer's content node, which is why
        // TearDown unregisters it.
        ToolManager::getInstance()->registerManager(getContentLayer(), 49);
        pageControl = loadTools("kit/spa/spa_tools.csv", 200, 20);
        pageControl->setPosition(0, 0);
        addToUILayer(pageControl, 10);
        return true;
    }
    void initModel() override {
        journal().push_back("initModel");
        model = eng::Armature::create("spa_doll");
        model->setPosition(320, 560);
        // Doubles the doll, so a picture of 120 x 200 covers 240 x 400 units on the stage.
        model->setScale(2);
        addToContentLayer(model, 3);
    }
    void replaceModel() override { journal().push_back("replaceModel"); }
    // Makes "cream" the bone that starts hidden, a state that several tests below rely on.
    void preHideModel() override {
        journal().push_back("preHideModel");
        hideBone("cream");
    }
    void pageChange(long page) override {
        // The base runs first, so the "clear:" entries of the page being left come before the
        // "pageChange:" entry.
        SpaLayer::pageChange(page);
        journal().push_back("pageChange:" + std::to_string(page));
    }
    void toolBegin(Tool* tool) override { journal().push_back("toolBegin:" + slotOf(tool)); }
    void toolMove(Tool* tool) override { journal().push_back("toolMove:" + slotOf(tool)); }
    void toolEnd(Tool* tool) override { journal().push_back("toolEnd:" + slotOf(tool)); }
    void logicDone(eng::EventCustom* event) override { journal().push_back("logicDone:" + nameIn(event)); }
    void logicBegin(eng::EventCustom* event) override { journal().push_back("logicBegin:" + nameIn(event)); }
    void logicMove(eng::EventCustom* event) override { journal().push_back("logicMove:" + nameIn(event)); }

    eng::Armature* getModel() const { return model; }
    ToolPageControl* getPageControl() const { return pageControl; }
    long getLastPage() const { return lastPage; }
    void setLastPage(long page) { lastPage = page; }

private:
    // Turns a tool into "page,index", both counted from 1, so getTool(1, 2) is written as "1,2".
    std::string slotOf(Tool* tool) const {
        const ToolSlot slot = ToolSlot::of(pageControl, tool);
        return std::to_string(slot.page) + "," + std::to_string(slot.index);
    }
    // The user data is cast without a check, so an event sent to this layer must carry a
    // LogicData.
    static std::string nameIn(eng::EventCustom* event) {
        return static_cast<const LogicData*>(event->getUserData())->name;
    }
};

class SpaLayerTest : public ::testing::Test {
protected:
    // The second argument turns rendering on, which the screenshot suite needs. The frame is also
    // kept in frame_, so that suite can convert world points to pixels.
    explicit SpaLayerTest(eng::Size frame = {640, 960}) : frame_(frame), stage_(frame, true) {}

    void SetUp() override {
        previousRoot_ = eng::FileUtils::getInstance().getAssetRoot();
        eng::FileUtils::getInstance().setAssetRoot(LUMARELLE_TEST_DATA_DIR);
        CMVisibleRect::setupVisibleRect(640, 960);
        // Registered before a layer loads its strip, so that the tools can be given this logic by
        // its name.
        RuntimeFactory::getInstance()->registRuntime("SpaTest_ClearLogic", []() -> void* {
            auto* logic = new ClearLogic();
            logic->autorelease();
            // Converted to eng::Ref* before it becomes a void pointer: a void pointer may only be
            // cast back to the type it came from, so the receiver has to take it as eng::Ref*.
            return static_cast<eng::Ref*>(logic);
        });
        pictures_.flat("spa/body.png", 120, 200, {250, 210, 180, 255});
        pictures_.flat("spa/hair.png", 110, 60, {120, 70, 30, 255});
        // The ice is partly transparent with an alpha of 160, so the body below it looks tinted
        // until the ice is gone.
        pictures_.flat("spa/ice.png", 130, 210, {170, 220, 255, 160});
        pictures_.flat("spa/cream.png", 60, 30, {255, 255, 255, 255});
        pictures_.flat("spa/hair_wet.png", 110, 60, {60, 40, 90, 255});
        eng::ArmatureFileReader::getInstance().purge();
        eng::ArmatureDataManager::getInstance().removeAll();
        // Comes after the pictures and the two purges, so that the doll is read afresh and its
        // pictures are already there.
        ASSERT_TRUE(
            eng::ArmatureDataManager::getInstance().addArmatureFileInfo("kit/spa/spa_doll.ExportJson"));
        ToolManager::getInstance()->clearToolfnCall();
        journal().clear();
        scene_ = eng::Scene::create();
        eng::Director::getInstance().runWithScene(scene_);
        stage_.step();
    }
    void TearDown() override {
        // The tools are cleared while the manager is still registered; the callbacks and the
        // registration go after them.
        ToolManager::getInstance()->clear(true);
        ToolManager::getInstance()->clearToolfnCall();
        ToolManager::getInstance()->unregisterManager();
        eng::ArmatureDataManager::getInstance().removeAll();
        eng::ArmatureFileReader::getInstance().purge();
        eng::FileUtils::getInstance().setAssetRoot(previousRoot_);
    }

    JournalSpaLayer* addLayer() {
        JournalSpaLayer* layer = JournalSpaLayer::create();
        scene_->addChild(layer);
        stage_.step();
        // Removes the entries from initialisation, so a test sees only what it causes itself.
        journal().clear();
        return layer;
    }
    static void sendLogicEvent(const char* event, const std::string& name) {
        // The data lives on this stack frame, so a listener may read it only while the event is
        // being dispatched.
        LogicData data{nullptr, name};
        eng::Director::getInstance().getEventDispatcher().dispatchCustomEvent(event, &data);
    }
    // The world point at the middle of a tool's resting picture.
    static eng::Vec2 middleOf(Tool* tool) {
        return tool->getNormalSprite()->convertToWorldSpace(
            {tool->getNormalSprite()->getContentSize().width / 2,
             tool->getNormalSprite()->getContentSize().height / 2});
    }

    eng::Size frame_;
    eng::Stage stage_;
    eng::Scene* scene_ = nullptr;
    painttest::CachedPictures pictures_;
    std::string previousRoot_;
};

TEST_F(SpaLayerTest, InitialisationBuildsTheModelBeforeTheListenersAndLoadsTheStrip) {
    JournalSpaLayer* layer = JournalSpaLayer::create();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(journal(), (std::vector<std::string>{"initModel", "replaceModel", "preHideModel"}));
    // preHideModel ran during initialisation, so the bone is hidden before the layer is ever on
    // the stage.
    EXPECT_FALSE(layer->isBoneShow("cream"));
    ASSERT_NE(layer->getPageControl(), nullptr);
    EXPECT_EQ(layer->getPageControl()->getPageCount(), 3);
    EXPECT_EQ(layer->getLastPage(), 1);
    EXPECT_TRUE(layer->isToolAt(layer->getPageControl()->getTool(2, 1), 2, 1));
    // Page and index swapped, to catch a lookup that mixes the two up.
    EXPECT_FALSE(layer->isToolAt(layer->getPageControl()->getTool(2, 1), 1, 2));
    // If an absent slot yields a null tool, comparing it with the null argument would match; the
    // answer must still be no.
    EXPECT_FALSE(layer->isToolAt(nullptr, 9, 9));

    journal().clear();
    // The layer has not been added to a scene, so these entries show that the listeners are
    // registered during initialisation and not on entering the stage.
    for (const char* event : {kLogicBeginEvent, kLogicMoveEvent, kLogicDoneEvent})
        sendLogicEvent(event, "ice");
    EXPECT_EQ(journal(), (std::vector<std::string>{"logicBegin:ice", "logicMove:ice", "logicDone:ice"}));
}

// (last page, new page) -> the logics cleared, in steps on one layer.
TEST_F(SpaLayerTest, APageChangeClearsTheResultsOfThePageLeft) {
    JournalSpaLayer* layer = addLayer();
    struct Case {
        long newPage;
        std::vector<std::string> cleared;
    };
    // The rows follow one another, starting from page 1. Moving from 1 to 2 clears both tools of
    // page 1, moving from 3 to 1 clears the single entry of page 3, and staying on a page clears
    // nothing.
    const Case steps[] = {
        {1, {}},
        {2, {"clear:p1_t1", "clear:p1_t2"}},
        {3, {"clear:p2_t1", "clear:p2_t2"}},
        {3, {}},
        {1, {"clear:p3_t1"}},
    };
    for (const Case& step : steps) {
        journal().clear();
        // Read before the change, since pageChange overwrites the last page; it serves the failure
        // message only.
        const long from = layer->getLastPage();
        layer->pageChange(step.newPage);
        std::vector<std::string> expected = step.cleared;
        expected.push_back("pageChange:" + std::to_string(step.newPage));
        EXPECT_EQ(journal(), expected) << from << " -> " << step.newPage;
        EXPECT_EQ(layer->getLastPage(), step.newPage);
    }
}

TEST_F(SpaLayerTest, ASwipeOfTheStripRunsThePageChange) {
    JournalSpaLayer* layer = addLayer();
    // The tools stand at a quarter and three quarters of the width, 160 and 480 on a width of 640.
    // A touch at 320 falls midway between them, so it drags the strip and does not pick up a tool.
    const eng::Vec2 gap{320, 190};
    stage_.touchDown(gap);
    stage_.touchMove(gap + eng::Vec2{-60, 0});
    stage_.touchUp(gap + eng::Vec2{-120, 0});
    EXPECT_EQ(journal(), (std::vector<std::string>{"clear:p1_t1", "clear:p1_t2", "pageChange:2"}));
    EXPECT_EQ(layer->getLastPage(), 2);
}

TEST_F(SpaLayerTest, TheToolStagesReachTheLayerOnlyWhileItIsOnTheStage) {
    JournalSpaLayer* layer = addLayer();
    Tool* tool = layer->getPageControl()->getTool(1, 2);
    const eng::Vec2 start = middleOf(tool);
    stage_.touchDown(start);
    stage_.touchMove(start + eng::Vec2{0, 40});
    stage_.touchMove(start + eng::Vec2{0, 80});
    stage_.touchUp(start + eng::Vec2{0, 80});
    // Four touch steps give three stages: two moves were sent, yet toolMove is noted once.
    EXPECT_EQ(journal(), (std::vector<std::string>{"toolBegin:1,2", "toolMove:1,2", "toolEnd:1,2"}));

    // The next scene comes in before this one leaves: its callbacks stay.
    JournalSpaLayer* next = JournalSpaLayer::create();
    scene_->addChild(next);
    // The old layer leaves when the callbacks already belong to the next one, so its exit must
    // clear them only if it is still the owner.
    layer->removeFromParent();
    EXPECT_EQ(ToolManager::getInstance()->getToolCallbackOwner(), next);
    next->removeFromParent();
    EXPECT_EQ(ToolManager::getInstance()->getToolCallbackOwner(), nullptr);
}

TEST_F(SpaLayerTest, ALayerThatIsGoneHearsNoLogicEvent) {
    {
        JournalSpaLayer* layer = addLayer();
        // The pointer is not used after this block, because the layer is destroyed during the
        // following step.
        layer->removeFromParent();
        stage_.step();  // the last reference goes
    }
    JournalSpaLayer* kept = JournalSpaLayer::create();
    // Keeps the layer alive past cleanup, so the silence that follows comes from listeners that
    // were removed and not from a destroyed object.
    kept->retain();
    kept->cleanup();
    journal().clear();
    sendLogicEvent(kLogicDoneEvent, "ice");
    EXPECT_TRUE(journal().empty());
    kept->release();
    // Drops the reference from creation, the last one after the release above, so the second event
    // is sent with no layer left.
    stage_.step();
    sendLogicEvent(kLogicDoneEvent, "ice");
    EXPECT_TRUE(journal().empty());
}

// (operation, bone) -> the display's opacity afterwards ("-" for no display), on the doll whose
// "cream" starts hidden and "empty" has no display.
TEST_F(SpaLayerTest, BoneOperationsActOnTheCurrentDisplayAndSkipWhatIsMissing) {
    JournalSpaLayer* layer = addLayer();
    struct Case {
        const char* op;
        const char* bone;
        int opacityAfter;
        bool shownAfter;
    };
    // The rows build on each other. Hiding sets the opacity to 0 and showing sets it to 255;
    // "fadeOut" on "cream" finds it already hidden by an earlier row and leaves it at 0. A bone
    // that is missing or has no display gives -1 and counts as not shown.
    const Case cases[] = {
        {"hide", "hair", 0, false},     {"show", "hair", 255, true},         {"show", "cream", 255, true},
        {"hide", "cream", 0, false},    {"fadeOut", "hair", 0, false},       {"fadeIn", "hair", 255, true},
        {"fadeOut", "cream", 0, false}, {"fadeIn", "cream", 255, true},      {"hide", "empty", -1, false},
        {"fadeIn", "empty", -1, false}, {"show", "no_such_bone", -1, false},
    };
    for (const Case& c : cases) {
        const std::string op = c.op;
        // The name is looked up in the dictionary first, so getBone is not asked for a bone the
        // doll does not have.
        eng::Bone* bone =
            layer->getModel()->getBoneDic().count(c.bone) ? layer->getModel()->getBone(c.bone) : nullptr;
        // Fetched before the operation. Hiding works through the opacity, so a hidden bone such as
        // "cream" still returns its display here.
        eng::Node* display = bone ? bone->getDisplayRenderNode() : nullptr;
        if (op == "hide") layer->hideBone(c.bone);
        if (op == "show") layer->showBone(c.bone);
        if (op == "fadeIn") layer->fadeBoneSkinIn(c.bone, 0.3f);
        if (op == "fadeOut") layer->fadeBoneSkinOut(c.bone, 0.3f);
        // Longer than the fades of 0.3 seconds, so a fade has finished before the opacity is read.
        stage_.advance(0.4);
        EXPECT_EQ(display ? display->getOpacity() : -1, c.opacityAfter) << c.op << " " << c.bone;
        EXPECT_EQ(layer->isBoneShow(c.bone), c.shownAfter) << c.op << " " << c.bone;
        if (display) {
            // A display runs only for the length of its fade, so it must have been stopped again
            // by now.
            EXPECT_FALSE(display->isRunning()) << c.op << " " << c.bone;
        }
    }
}

TEST_F(SpaLayerTest, FadingOutAHiddenBoneLeavesItAloneAndAFadeInCanOvertakeAFadeOut) {
    JournalSpaLayer* layer = addLayer();
    eng::Node* cream = layer->getModel()->getBone("cream")->getDisplayRenderNode();
    layer->fadeBoneSkinOut("cream", 0.5f);  // hidden already: nothing starts
    EXPECT_FALSE(cream->isRunning());
    layer->showBone("cream");
    layer->fadeBoneSkinOut("cream", 0.5f);
    // Stops halfway through the fade out of 0.5 seconds, so the fade in starts while the other is
    // still under way.
    stage_.advance(0.25);
    layer->fadeBoneSkinIn("cream", 0.5f);
    // Outlasts the fade in of 0.5 seconds, and also the 0.25 seconds that remained of the fade
    // out. A fade out left running could disturb the final opacity.
    stage_.advance(0.6);
    EXPECT_EQ(cream->getOpacity(), 255);
    EXPECT_FALSE(cream->isRunning());
}

TEST_F(SpaLayerTest, ChangeBoneSkinGivesDisplayZeroTheWholePictureAndKeepsItsOpacity) {
    JournalSpaLayer* layer = addLayer();
    auto* hair = dynamic_cast<eng::Skin*>(layer->getModel()->getBone("hair")->getDisplay(0));
    ASSERT_NE(hair, nullptr);
    // A value that is neither hidden nor full, so a skin change that resets the opacity would be
    // noticed.
    hair->setOpacity(100);
    layer->changeBoneSkin("hair", "spa/hair_wet.png");
    // addImage returns the cached texture for a known path, so comparing pointers is enough.
    EXPECT_EQ(hair->getTexture(), eng::TextureCache::getInstance().addImage("spa/hair_wet.png"));
    EXPECT_EQ(hair->getContentSize(), eng::Size(110, 60));
    EXPECT_EQ(hair->getOpacity(), 100);
    layer->changeBoneSkin("hair", "spa/no_such_picture.png");  // logged, kept
    EXPECT_EQ(hair->getTexture(), eng::TextureCache::getInstance().addImage("spa/hair_wet.png"));
    // Neither a bone without a display nor an unknown name has a skin to change; both calls must
    // simply return.
    layer->changeBoneSkin("empty", "spa/hair_wet.png");
    layer->changeBoneSkin("no_such_bone", "spa/hair_wet.png");
}

TEST_F(SpaLayerTest, APaintedBoneIgnoresFadeInAndFadesOutIntoAClearWhiteCanvas) {
    JournalSpaLayer* layer = addLayer();
    eng::Bone* cream = layer->getModel()->getBone("cream");
    // The canvas has the size of the cream picture, 60 x 30, and the brush below is larger, so one
    // dab is enough to mark it.
    ScribbleArmatureNode* painting = ScribbleArmatureNode::createOnBone(cream, {60, 30});
    ASSERT_NE(painting, nullptr);
    painting->setArmatureTransform(layer->getModel()->getNodeToWorldTransform());
    pictures_.flat("spa/cream_brush.png", 200, 200, painttest::kWhite);
    painting->useTarget("spa/cream.png");
    painting->useBrush("spa/cream_brush.png", Scribble::BRUSH_REVEAL, 1.0f);
    painting->paint(cream->convertToWorldSpace(eng::Vec2::ZERO));
    // A precondition: on an untouched canvas the check after the fade would pass without proving
    // anything.
    ASSERT_FALSE(painttest::isCanvasClear(painting->getCanvas()));

    layer->fadeBoneSkinIn("cream", 0.3f);
    // The fade in must not start on a painted bone, so the node stays idle; the fade out below
    // does set it running.
    EXPECT_FALSE(painting->isRunning());
    layer->fadeBoneSkinOut("cream", 0.3f);
    EXPECT_TRUE(painting->isRunning());
    stage_.advance(0.4);
    EXPECT_TRUE(painttest::isCanvasClear(painting->getCanvas()));
    // The fade lowered the opacity, so it has to be restored once the canvas is wiped, or later
    // strokes would stay invisible.
    EXPECT_EQ(painting->getCanvas()->getSprite()->getOpacity(), 255);
    EXPECT_EQ(painting->getCanvas()->getSprite()->getColor(), eng::Color3B::WHITE);
    EXPECT_FALSE(painting->isRunning());
    // The bone counts as shown even though its canvas is empty, so painting can start again
    // without a call to showBone.
    EXPECT_TRUE(layer->isBoneShow("cream"));
}

// The care layer on a background with its doll in the middle, its ice melted away, and the strip
// along the bottom of the visible area, on a phone and a tablet frame. The screenshots stay in the test
// temporary folder to be looked at.
class SpaLayerScreenshotTest : public SpaLayerTest, public ::testing::WithParamInterface<eng::Size> {
protected:
    // GetParam is static, so it can be used here although the parameter base is constructed after
    // SpaLayerTest.
    SpaLayerScreenshotTest() : SpaLayerTest(GetParam()) {}
};

TEST_P(SpaLayerScreenshotTest, TheStripRunsAlongTheBottomUnderTheDoll) {
    // Larger than the 640 x 960 visible rectangle on both sides.
    pictures_.flat("spa/bg.png", 800, 1100, {70, 90, 120, 255});
    JournalSpaLayer* layer = JournalSpaLayer::create();
    layer->setBackground("spa/bg.png");
    // Replaces the fixed position from initModel with one adapted to the frame, which the offsets
    // below are measured from.
    CMVisibleRect::setPositionAdapted(layer->getModel(), {320, 560});
    scene_->addChild(layer);
    layer->showBone("cream");
    layer->fadeBoneSkinOut("ice", 0.5f);  // the ice melts away
    // Lets the fade of 0.5 seconds finish, so that no ice is left to tint the body when the
    // picture is taken.
    stage_.advance(0.6);

    const int width = static_cast<int>(frame_.width), height = static_cast<int>(frame_.height);
    const std::string path = ::testing::TempDir() + "lumarelle_spa_layer_" + std::to_string(width) + "x" +
                             std::to_string(height) + ".png";
    ASSERT_TRUE(eng::Director::getInstance().saveScreenshot(path));
    eng::Image shot;
    ASSERT_TRUE(shot.initWithImageFile(path));
    ASSERT_EQ(shot.getWidth(), width);
    const eng::Size visible = CMVisibleRect::getVisibleSize();
    // World y grows upwards and image rows grow downwards, so the row is counted from the bottom.
    // With a factor of 1 and a height of 960, the world point (20, 500) is read from column 20,
    // row 960 - 1 - 500 = 459. One factor, taken from the widths, serves both axes.
    const auto pixel = [&](const eng::Vec2& world) {
        const float toFrame = frame_.width / visible.width;
        return shot.getPixel(static_cast<int>(world.x * toFrame),
                             height - 1 - static_cast<int>(world.y * toFrame));
    };
    const eng::Vec2 doll = layer->getModel()->getPosition();
    // The expected colour is that of the body picture alone, so this also shows that the ice has
    // faded.
    EXPECT_TRUE(painttest::near(pixel(doll + eng::Vec2{-100, -150}), {250, 210, 180, 255}, 2));  // the body
    EXPECT_TRUE(painttest::near(pixel(doll + eng::Vec2{-100, 200}), {120, 70, 30, 255}, 2));     // the hair
    EXPECT_TRUE(painttest::near(pixel({20, 500}), {70, 90, 120, 255}, 2));  // the background
    // Both tools of page 1 stand on the strip, a quarter and three quarters across the visible width.
    for (long index : {1L, 2L}) {
        Tool* tool = layer->getPageControl()->getTool(1, index);
        const eng::Vec2 middle = middleOf(tool);
        EXPECT_NEAR(middle.x, visible.width * (index == 1 ? 0.25f : 0.75f), 1.0f);
        EXPECT_LT(middle.y, 200);
        // Any colour other than the background's means that something of the tool was drawn here.
        EXPECT_FALSE(painttest::near(pixel(middle), {70, 90, 120, 255}, 2)) << index;
    }
}

// The two frames differ in shape, 2:3 and 3:4, so the adapted positions are tried on more than one
// aspect ratio.
INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, SpaLayerScreenshotTest,
                         ::testing::Values(eng::Size{640, 960}, eng::Size{768, 1024}));

}  // namespace
