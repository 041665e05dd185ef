/*
 * Checks which layers on the stage are asked about the back key, in what order, and how a layer's
 * three sublayers are stacked. Test layers write their name to a shared list each time they are
 * asked and return a fixed answer, so the list shows both the order and where the asking stopped.
 * The newest layer on the stage comes first, and true ends the round. Press and release are
 * separate rounds, so pressBack leaves each name twice, while a single key event leaves it once.
 */
#include "kit/layers/CFLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Stage.h"
#include "engine/scene/Director.h"

namespace {

// Answers the back key with a fixed result and notes that it was asked.
class AnsweringLayer : public CFLayer {
public:
    static AnsweringLayer* create(std::string name, bool answer, std::vector<std::string>* asked) {
        auto* layer = new AnsweringLayer(std::move(name), answer, asked);
        // The constructor only stores the values; init must follow before the layer is handed out,
        // as PlainLayer does too. The list behind the asked pointer belongs to the caller and must
        // outlive the layer.
        layer->init();
        layer->autorelease();
        return layer;
    }
    bool onBackKeyDown() override {
        // Noted before answering, so a layer that returns false still appears in the list.
        asked_->push_back(name_);
        return answer_;
    }

private:
    AnsweringLayer(std::string name, bool answer, std::vector<std::string>* asked)
        : name_(std::move(name)), answer_(answer), asked_(asked) {}
    std::string name_;
    bool answer_;
    std::vector<std::string>* asked_;
};

// Leaves the back key hook as CFLayer defines it, so that tests can see the default behaviour.
class PlainLayer : public CFLayer {
public:
    static PlainLayer* create() {
        auto* layer = new PlainLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
};

class CFLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = eng::Scene::create();
        eng::Director::getInstance().runWithScene(scene_);
        stage_.step();
    }
    AnsweringLayer* addLayer(const std::string& name, bool answer, eng::Node* parent = nullptr) {
        // Every layer of a test writes to the same list, which is what makes the order between
        // layers visible.
        AnsweringLayer* layer = AnsweringLayer::create(name, answer, &asked_);
        (parent ? parent : scene_)->addChild(layer);
        return layer;
    }

    eng::Stage stage_;
    eng::Scene* scene_ = nullptr;
    std::vector<std::string> asked_;
};

using Asked = std::vector<std::string>;

TEST_F(CFLayerTest, BackKeyAsksTheNewestLayerFirstOnKeyDownAndKeyUp) {
    addLayer("older", true);
    addLayer("newer", true);
    stage_.pressBack();
    EXPECT_EQ(asked_, (Asked{"newer", "newer"}));
}

TEST_F(CFLayerTest, FalseLetsTheNextOlderLayerAnswer) {
    addLayer("oldest", true);
    addLayer("middle", true);
    addLayer("newest", false);
    stage_.pressBack();
    // In each round the newest passes the key on and the middle one takes it, so the oldest is not
    // reached.
    EXPECT_EQ(asked_, (Asked{"newest", "middle", "newest", "middle"}));
}

TEST_F(CFLayerTest, WhenNoLayerHandlesItEveryLayerWasAskedAndNothingHappens) {
    addLayer("older", false);
    addLayer("newer", false);
    // One key event instead of pressBack, so each layer appears once.
    stage_.key(eng::KeyCode::KEY_BACK, true);
    EXPECT_EQ(asked_, (Asked{"newer", "older"}));
}

TEST_F(CFLayerTest, ALayerInsideAnotherIsNewerThanItsParent) {
    AnsweringLayer* parent = addLayer("scene layer", true);
    addLayer("dialog", true, parent);
    // Sends the release alone. The dialog entered last and answers true, so its parent is not
    // asked, even though it would have answered as well.
    stage_.key(eng::KeyCode::KEY_BACK, false);
    EXPECT_EQ(asked_, (Asked{"dialog"}));
}

TEST_F(CFLayerTest, LayersOffTheStageAreNotAsked) {
    addLayer("staying", true);
    AnsweringLayer* leaving = addLayer("leaving", true);
    AnsweringLayer* offStage = AnsweringLayer::create("never added", true, &asked_);
    // This layer was the newest, so it would have been asked first had it kept its place after
    // leaving the stage.
    leaving->removeFromParent();
    stage_.pressBack();
    EXPECT_EQ(asked_, (Asked{"staying", "staying"}));
    EXPECT_FALSE(offStage->isRunning());
}

TEST_F(CFLayerTest, OtherKeysAreNotBackKeys) {
    addLayer("layer", true);
    stage_.key(eng::KeyCode::KEY_ENTER, true);
    // Backspace is a key of its own and must not count as back, despite the similar name.
    stage_.key(eng::KeyCode::KEY_BACKSPACE, true);
    EXPECT_TRUE(asked_.empty());
}

TEST_F(CFLayerTest, BackKeyStillWorksAfterTheEngineWasReset) {
    addLayer("before reset", true);
    eng::Director::getInstance().reset();
    // A new scene is needed because scene_ still points to the one from before the reset; addLayer
    // would add to that one, so the layer is added by hand.
    eng::Scene* scene = eng::Scene::create();
    eng::Director::getInstance().runWithScene(scene);
    stage_.step();
    scene->addChild(AnsweringLayer::create("after reset", true, &asked_));
    stage_.pressBack();
    // The layer from before the reset must be missing here, and the new one must be asked just
    // once for each event.
    EXPECT_EQ(asked_, (Asked{"after reset", "after reset"}));
}

TEST_F(CFLayerTest, DefaultHookAnswersWithTheBackFunction) {
    PlainLayer* layer = PlainLayer::create();
    // With no back function set, the hook returns false and lets older layers answer.
    EXPECT_FALSE(layer->onBackKeyDown());
    int calls = 0;
    layer->setBackFunc([&calls] {
        ++calls;
        return true;
    });
    addLayer("older", true);
    scene_->addChild(layer);
    stage_.pressBack();
    // The function runs once for the press and once for the release. Its true is passed on as the
    // hook's answer, which keeps the older layer from being asked.
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(asked_.empty());
}

TEST_F(CFLayerTest, StacksBackgroundContentAndUILayers) {
    PlainLayer* layer = PlainLayer::create();
    ASSERT_NE(layer->getBgLayer(), nullptr);
    // The sublayers are 50 apart in z order, so background, content and UI draw in that order
    // whatever z order their own children have.
    EXPECT_EQ(layer->getBgLayer()->getLocalZOrder(), 0);
    EXPECT_EQ(layer->getContentLayer()->getLocalZOrder(), 50);
    EXPECT_EQ(layer->getUILayer()->getLocalZOrder(), 100);
    for (eng::Node* child : layer->getChildren()) EXPECT_EQ(child->getPosition(), eng::Vec2::ZERO);

    eng::Node* bg = eng::Node::create();
    eng::Node* content = eng::Node::create();
    eng::Node* ui = eng::Node::create();
    layer->addToBgLayer(bg);
    // The numbers after the node are its z order and its tag, in that order; the z order counts
    // only within the sublayer, so the -1 used below still draws above all content.
    layer->addToContentLayer(content, 3, 7);
    layer->addToUILayer(ui, -1, 9);
    // A null node has to be tolerated and must not disturb the nodes already added.
    layer->addToUILayer(nullptr);
    EXPECT_EQ(bg->getParent(), layer->getBgLayer());
    EXPECT_EQ(bg->getTag(), 0);
    EXPECT_EQ(content->getParent(), layer->getContentLayer());
    EXPECT_EQ(content->getLocalZOrder(), 3);
    EXPECT_EQ(content->getTag(), 7);
    EXPECT_EQ(ui->getParent(), layer->getUILayer());
    EXPECT_EQ(ui->getLocalZOrder(), -1);
    EXPECT_EQ(ui->getTag(), 9);
}

}  // namespace
