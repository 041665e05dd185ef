/*
 * Supplies the dress layer tests with a journalling layer and a fixture that prepares the scene
 * around it. SetUp switches the asset root, registers the doll and runs an empty scene; addLayer
 * then creates a layer, whose hooks build the model, grid and adapter during initWithFile. The
 * asset root and the armature registries are shared by the whole process, so SetUp empties the
 * registries first and TearDown empties them again and puts the former root back.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/ArmatureFileReader.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/Stage.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "kit/layers/DressLayer.h"
#include "kit/util/CMVisibleRect.h"
#include "tests/kit/grid/GridTestSupport.h"

namespace dresstest {

// A dress layer on the fixture of tests/data/kit/dress: the doll "dress_doll" at the adapted
// design centre (bones veil_1, veil_2, dress_1, shoes_1 with empty skins, gloves_1 without a
// display), and a 128 x 530 one-column grid (spacing 27) in the middle of the right-hand item
// panel, with an adapter that boxes each icon in "content/dress/box.png". Every scene hook is
// noted in the journal.
class FixtureDressLayer : public DressLayer {
public:
    // Returns the layer even when initialisation fails and keeps the outcome in initResult, so a
    // test can look at both.
    static FixtureDressLayer* create(bool withModel = true, bool withAdapter = true,
                                     const std::string& layout = "studio/dress.json") {
        // The two flags go in through the constructor because initModel and initGridAndAdapter
        // read them while initWithFile is running.
        auto* layer = new FixtureDressLayer(withModel, withAdapter);
        layer->initResult = layer->initWithFile(layout);
        layer->autorelease();
        return layer;
    }

    void initModel() override {
        // Noted before the early return, so the order of the hooks can be checked without a model
        // too.
        journal.push_back("initModel");
        if (!withModel_) return;
        model = eng::Armature::create("dress_doll");
        CMVisibleRect::setPositionAdapted(model, CMVisibleRect::getDesignCenter());
        addToContentLayer(model);
    }
    void replaceModel() override { journal.push_back("replaceModel"); }
    void initGridAndAdapter() override {
        journal.push_back(std::string("initGridAndAdapter") + (getRootWidget() ? " after the layout" : ""));
        panel = findViewByName<eng::ui::ImageView>(getRootWidget(), "item_panel");
        gridView = GridView::create({128, 530});
        gridView->setVSpace(27);
        // The callback holds a bare pointer to the layer, so the grid must not report clicks after
        // the layer is gone.
        gridView->setOnItemClick([this](GridView* grid, long n) { itemClick(grid, n); });
        // Without a layout there is no panel, and the grid stays without a parent or a position.
        if (panel) {
            gridView->setPosition(panel->getContentSize().width / 2, panel->getContentSize().height / 2);
            panel->addChild(gridView);
        }
        if (withAdapter_) adapter = gridtest::JournalAdapter::create(gridView, "content/dress/box.png");
    }
    void showGrid() override { journal.push_back("showGrid"); }
    void hideGrid() override { journal.push_back("hideGrid"); }
    void changeClothes(const std::string& type, long n, bool hide) override {
        // Noted before the base method runs, so the entry appears even when the base turns the
        // call down for want of a model.
        journal.push_back("changeClothes " + type + " " + std::to_string(n) + (hide ? " hide" : ""));
        DressLayer::changeClothes(type, n, hide);
    }

    eng::Armature* getModel() const { return model; }
    GridView* getGrid() const { return gridView; }
    IAPAdapter* getAdapter() const { return adapter.get(); }
    const std::map<std::string, Icons>& getIconCache() const { return iconCache; }

    std::vector<std::string> journal;
    bool initResult = false;
    eng::ui::ImageView* panel = nullptr;

private:
    FixtureDressLayer(bool withModel, bool withAdapter) : withModel_(withModel), withAdapter_(withAdapter) {}
    bool withModel_;
    bool withAdapter_;
};

// The dress fixture as the asset root, the doll registered and a running scene on the frame.
class DressTest : public ::testing::Test {
protected:
    explicit DressTest(eng::Size frame = {640, 960}, bool render = false) : stage_(frame, render) {}

    void SetUp() override {
        // Read before the root is changed, since TearDown restores exactly this value.
        previousRoot_ = eng::FileUtils::getInstance().getAssetRoot();
        eng::FileUtils::getInstance().setAssetRoot(std::string(LUMARELLE_TEST_DATA_DIR) + "/kit/dress");
        CMVisibleRect::setupVisibleRect(640, 960);
        eng::ArmatureFileReader::getInstance().purge();
        eng::ArmatureDataManager::getInstance().removeAll();
        // The file name is relative to the asset root set above. A failure here is fatal, so the
        // test body is not run on a missing doll.
        ASSERT_TRUE(eng::ArmatureDataManager::getInstance().addArmatureFileInfo("dress_doll.ExportJson"));
        gridtest::adapterJournal().clear();
        scene_ = eng::Scene::create();
        eng::Director::getInstance().runWithScene(scene_);
        stage_.step();
    }
    void TearDown() override {
        eng::ArmatureDataManager::getInstance().removeAll();
        eng::ArmatureFileReader::getInstance().purge();
        eng::FileUtils::getInstance().setAssetRoot(previousRoot_);
    }

    FixtureDressLayer* addLayer(bool withModel = true, bool withAdapter = true) {
        FixtureDressLayer* layer = FixtureDressLayer::create(withModel, withAdapter);
        scene_->addChild(layer);
        // Runs one frame with the layer in the scene before the test touches it.
        stage_.step();
        return layer;
    }

    eng::Stage stage_;
    eng::Scene* scene_ = nullptr;
    std::string previousRoot_;
};

}  // namespace dresstest
