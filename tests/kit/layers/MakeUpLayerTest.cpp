/*
 * Checks the make-up layer's handling of items, tools, icons and saved paintings on a small doll.
 * A subclass overrides the scene hooks to write to a shared journal, so the tests can compare
 * which hooks ran and in what order, while the methods under test remain those of the base. SetUp
 * builds one layer, adds it to the running scene and then empties the journal, so a test starts
 * with only its own entries to come. Bone pictures are identified by comparing textures with those
 * in the cache.
 */
#include "kit/layers/MakeUpLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/ArmatureFileReader.h"
#include "engine/armature/Skin.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/platform/Stage.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "kit/paint/ScribbleArmatureNode.h"
#include "kit/tools/ToolManager.h"
#include "kit/tools/ToolPageControl.h"
#include "kit/util/CMVisibleRect.h"
#include "tests/kit/paint/PaintTestSupport.h"

namespace {

// Kept outside the layer because the hooks already run inside create, before a test holds a
// pointer to the layer. It outlives each test, so SetUp clears it.
std::vector<std::string>& journal() {
    static std::vector<std::string> entries;
    return entries;
}

// A make-up scene that journals the hooks of the base, with the fixture doll as its model and
// its items under "kit/makeup".
class JournalMakeUpLayer : public MakeUpLayer {
public:
    static JournalMakeUpLayer* create(bool withModel = true) {
        auto* layer = new JournalMakeUpLayer();
        // Set before initWithFile, which calls initModel, where the flag is read.
        layer->withModel_ = withModel;
        layer->initWithFile("kit/spa/spa.json");
        layer->autorelease();
        return layer;
    }
    void initModel() override {
        journal().push_back("initModel");
        if (!withModel_) return;
        model = eng::Armature::create("makeup_doll");
        model->setPosition(320, 480);
        addToContentLayer(model, 3);
    }
    void replaceModel() override { journal().push_back("replaceModel"); }
    // The last name has no bone on the doll on purpose: a saved make-up must still contain an
    // entry for it.
    void initSaveBoneNames(std::vector<std::string>* names) override {
        journal().push_back("initSaveBoneNames");
        *names = {"eyeliner_1", "blusher_1", "headwear_1", "no_such_bone"};
    }
    void initGridAndAdapter() override { journal().push_back("initGridAndAdapter"); }
    void showGrid() override { journal().push_back("showGrid"); }
    void hideGrid() override { journal().push_back("hideGrid"); }
    // The grid hooks only note the call and do not pass it on, so no grid or adapter is needed.
    void changeGridData(const std::string& type) override { journal().push_back("changeGridData:" + type); }
    void toolClick(Tool* /*tool*/) override { journal().push_back("toolClick"); }
    std::string getMakeUpRootPath() override { return "kit/makeup"; }
    // Fills the cache with a single plain node in place of real icons. The entry is what lets a
    // second request for the type be answered without another load.
    void loadIconData(const std::string& type) override {
        journal().push_back("loadIconData:" + type);
        iconCache[type] = {eng::RefPtr<eng::Node>(eng::Node::create())};
    }

    eng::Armature* getModel() const { return model; }
    Tool* getCurrentTool() const { return currentTool; }
    const std::vector<std::string>& getSaveBoneNames() const { return saveBoneNames; }

private:
    bool withModel_ = true;
};

class MakeUpLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = eng::FileUtils::getInstance().getAssetRoot();
        // The root is the whole test data folder here, so paths in these tests begin with "kit/".
        eng::FileUtils::getInstance().setAssetRoot(LUMARELLE_TEST_DATA_DIR);
        CMVisibleRect::setupVisibleRect(640, 960);
        eng::ArmatureFileReader::getInstance().purge();
        eng::ArmatureDataManager::getInstance().removeAll();
        ASSERT_TRUE(
            eng::ArmatureDataManager::getInstance().addArmatureFileInfo("kit/makeup/makeup_doll.ExportJson"));
        // The callbacks live in a singleton; they are dropped before the layer is created so that
        // its own registration starts from nothing.
        ToolManager::getInstance()->clearToolfnCall();
        journal().clear();
        scene_ = eng::Scene::create();
        eng::Director::getInstance().runWithScene(scene_);
        stage_.step();
        layer_ = JournalMakeUpLayer::create();
        scene_->addChild(layer_);
        // Drops the entries written by the layer's own initialisation.
        journal().clear();
    }
    void TearDown() override {
        ToolManager::getInstance()->clearToolfnCall();
        eng::ArmatureDataManager::getInstance().removeAll();
        eng::ArmatureFileReader::getInstance().purge();
        eng::FileUtils::getInstance().setAssetRoot(previousRoot_);
    }
    // The picture bone `name` shows: its display's texture key in the cache, "" when it shows
    // nothing and "?" for a texture the cache does not know.
    std::string pictureOf(const std::string& name) const {
        const eng::Bone* bone = layer_->getModel()->getBone(name);
        const auto* skin = dynamic_cast<const eng::Skin*>(bone->getDisplayRenderNode());
        if (!skin || !skin->getTexture()) return "";
        for (const char* key : {"kit/makeup/hair_style/2.png", "kit/makeup/hair_style/2_2.png",
                                "kit/makeup/headwear/3_1.png", "kit/tools/doll_head.png"}) {
            if (eng::TextureCache::getInstance().getTextureForKey(key) == skin->getTexture()) return key;
        }
        return "?";
    }

    eng::Stage stage_{{640, 960}};
    eng::Scene* scene_ = nullptr;
    JournalMakeUpLayer* layer_ = nullptr;
    std::string previousRoot_;
};

TEST_F(MakeUpLayerTest, InitialisationRunsTheScenesHooksInOrder) {
    // A second layer is needed, because SetUp has already cleared what the first one wrote. It is
    // not added to the scene, so the entries come from creation alone.
    JournalMakeUpLayer::create();
    EXPECT_EQ(journal(), (std::vector<std::string>{"initModel", "replaceModel", "initSaveBoneNames",
                                                   "initGridAndAdapter"}));
    EXPECT_EQ(layer_->getSaveBoneNames().size(), 4u);
}

// Steps on one doll: (type, item) -> what "hair_style_1", "hair_style_2" and "headwear_1" show.
// Files: hair_style/2.png, hair_style/2_2.png, headwear/3_1.png.
TEST_F(MakeUpLayerTest, ChangeClothesPutsTheItemsPicturesOnTheTypesBones) {
    struct Case {
        const char* type;
        long item;
        std::string hair1, hair2, headwear;
    };
    const std::string doll = "kit/tools/doll_head.png", hair2 = "kit/makeup/hair_style/2.png",
                      hair2b = "kit/makeup/hair_style/2_2.png", hat3 = "kit/makeup/headwear/3_1.png";
    // The rows build on each other: the third still expects "2_2.png" on the second hair bone,
    // which the first row put there and nothing has replaced since.
    const Case steps[] = {
        {"hair_style", 2, hair2, hair2b, ""},
        {"hair_style", 1, "", hair2b, ""},  // no picture: the first bone hides, the second stays
        {"headwear", 3, "", hair2b, hat3},
        {"necklace", 1, "", hair2b, hat3},  // a type without bones changes nothing
        {"headwear", 7, "", hair2b, ""},
    };
    for (const Case& step : steps) {
        eng::LogCapture log;
        layer_->changeClothes(step.type, step.item);
        EXPECT_EQ(pictureOf("hair_style_1"), step.hair1) << step.type << " " << step.item;
        EXPECT_EQ(pictureOf("hair_style_2"), step.hair2) << step.type << " " << step.item;
        EXPECT_EQ(pictureOf("headwear_1"), step.headwear) << step.type << " " << step.item;
        // A missing picture is a normal case for an item, so looking for one must not leave this
        // line in the log.
        EXPECT_FALSE(log.contains("cannot find")) << step.type << " " << step.item;
    }
}

TEST_F(MakeUpLayerTest, ChangeClothesWithoutAModelIsLoggedAndChangeBoneSkinSkipsMissingBones) {
    JournalMakeUpLayer* bare = JournalMakeUpLayer::create(false);
    {
        eng::LogCapture log;
        bare->changeClothes("hair_style", 2);
        EXPECT_TRUE(log.contains("no model"));
    }
    // Takes the full path of the picture, where changeClothes works it out from the type and the
    // item number.
    layer_->changeBoneSkin("headwear_1", "kit/makeup/headwear/3_1.png");
    EXPECT_EQ(pictureOf("headwear_1"), "kit/makeup/headwear/3_1.png");
    layer_->changeBoneSkin("no_such_bone", "kit/makeup/headwear/3_1.png");
    // Opened only now, so that the message expected below can come from the failed picture alone
    // and not from the call on the absent bone.
    eng::LogCapture log;
    layer_->changeBoneSkin("headwear_1", "kit/makeup/headwear/none.png");
    EXPECT_TRUE(log.contains("not loaded"));
    // A picture that fails to load leaves the former one in place.
    EXPECT_EQ(pictureOf("headwear_1"), "kit/makeup/headwear/3_1.png");
}

// (tool's item type, the current tool already?) -> the grid calls.
TEST_F(MakeUpLayerTest, ToolBeginOpensTheGridOfTheToolsItemTypeOnce) {
    Tool* hair = Tool::create("", "", "");
    ToolBean hairRecord;
    // This value is what the layer passes on as the type to changeGridData.
    hairRecord.targetPath = "hair_style";
    hair->setLogicData(hairRecord);
    Tool* brush = Tool::create("", "", "");
    brush->setLogicData(ToolBean());
    struct Case {
        Tool* tool;
        std::vector<std::string> calls;
    };
    // The rows run in order on one layer. A tool with an item type opens its grid and becomes
    // current, and a repeat does nothing. The brush hides the grid but does not become current,
    // which is why the hair tool in the fourth row still causes no calls. A null tool is ignored.
    const Case steps[] = {
        {hair, {"changeGridData:hair_style", "showGrid"}},
        {hair, {}},
        {brush, {"hideGrid"}},
        {hair, {}},  // still the current tool
        {nullptr, {}},
    };
    for (const Case& step : steps) {
        journal().clear();
        layer_->toolBegin(step.tool);
        EXPECT_EQ(journal(), step.calls);
    }
    EXPECT_EQ(layer_->getCurrentTool(), hair);
    journal().clear();
    layer_->pageChange(3);
    EXPECT_EQ(journal(), std::vector<std::string>{"hideGrid"});
}

TEST_F(MakeUpLayerTest, IconsAreLoadedOncePerTypeAndTheIconPathFollowsTheRoot) {
    EXPECT_FALSE(layer_->isIconLoaded("earings"));
    EXPECT_TRUE(layer_->getIconDataInMap("earings").empty());
    const MakeUpLayer::Icons first = layer_->getIconData("earings");
    const MakeUpLayer::Icons again = layer_->getIconData("earings");
    // The single entry also shows that isIconLoaded and getIconDataInMap, called before it, did
    // not start a load.
    EXPECT_EQ(journal(), std::vector<std::string>{"loadIconData:earings"});
    ASSERT_EQ(first.size(), 1u);
    // Both copies hold the same node, so the second request was served from the cache.
    EXPECT_EQ(first[0], again[0]);
    EXPECT_TRUE(layer_->isIconLoaded("earings"));
    EXPECT_EQ(layer_->getIconPath("earings"), "kit/makeup/earings/icon");
}

TEST_F(MakeUpLayerTest, TheToolCallbacksAreTheLayersWhileItIsOnTheStage) {
    ToolManager* manager = ToolManager::getInstance();
    // SetUp added the layer to the running scene, and that is when it became the owner of the
    // callbacks.
    EXPECT_EQ(manager->getToolCallbackOwner(), layer_);
    layer_->removeFromParent();
    EXPECT_EQ(manager->getToolCallbackOwner(), nullptr);
}

TEST_F(MakeUpLayerTest, TheSavedMakeUpIsASnapshotThatALaterStrokeDoesNotChange) {
    painttest::CachedPictures pictures;
    pictures.flat("makeup/liner.png", 120, 200, painttest::kRed);
    pictures.flat("makeup/wide_brush.png", 300, 300, painttest::kWhite);
    eng::Bone* eyeliner = layer_->getModel()->getBone("eyeliner_1");
    ScribbleArmatureNode* painting = ScribbleArmatureNode::createOnBone(eyeliner, {120, 200});
    ASSERT_NE(painting, nullptr);
    // The dab is given as a world point, so the painting needs the doll's transform to find the
    // matching place on its canvas.
    painting->setArmatureTransform(layer_->getModel()->getNodeToWorldTransform());
    painting->useTarget("makeup/liner.png");
    painting->useBrush("makeup/wide_brush.png", Scribble::BRUSH_REVEAL, 1.0f);
    // The brush of 300 x 300 is larger than the canvas of 120 x 200, so a single dab at the bone's
    // origin also reaches pixel (60, 10), which is sampled next.
    painting->paint(eyeliner->convertToWorldSpace(eng::Vec2::ZERO));
    const eng::Color4B painted = painttest::canvasPixel(painting->getCanvas(), 60, 10);
    ASSERT_TRUE(painttest::near(painted, painttest::kRed));

    // Starts with an entry that is not among the saved bones, to show that the map is rebuilt and
    // not merely added to.
    MakeUpLayer::MakeMap map{{"stale", nullptr}};
    layer_->saveMakeUpInMap(map, false);
    // One entry for each of the four saved names, the absent bone included.
    ASSERT_EQ(map.size(), 4u);
    EXPECT_EQ(map.count("stale"), 0u);
    eng::Sprite* saved = map.at("eyeliner_1");
    ASSERT_NE(saved, nullptr);
    // The snapshot must own a separate texture; if it shared the canvas's, the reset below would
    // wipe it as well.
    EXPECT_NE(saved->getTexture(), painting->getCanvas()->getSprite()->getTexture());
    EXPECT_TRUE(saved->isFlippedY());
    EXPECT_EQ(saved->getContentSize(), eng::Size(120, 200));

    painting->resetCanvas();  // a later stroke or clear of the live canvas
    // Read at the same coordinates as the sample taken before saving, so the copy keeps the pixel
    // rows in the order of the canvas.
    EXPECT_TRUE(painttest::near(saved->getTexture()->getSurface().pixelAt(60, 10), painted));

    // Unpainted bones still give a picture: transparent, of the display's size or 1 x 1.
    const eng::Sprite* blusher = map.at("blusher_1");
    EXPECT_EQ(blusher->getContentSize(), eng::Size(120, 200));
    EXPECT_TRUE(painttest::near(blusher->getTexture()->getSurface().pixelAt(60, 100), painttest::kClear));
    EXPECT_EQ(map.at("headwear_1")->getContentSize(), eng::Size(1, 1));
    EXPECT_EQ(map.at("no_such_bone")->getContentSize(), eng::Size(1, 1));
}

}  // namespace
