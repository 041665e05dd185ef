/*
 * Checks how a loading layer keeps a static reference to its newest instance and how it reports
 * entering and leaving through hooks. The fixture installs hooks that write to calls_, and the
 * tests reach the layer mostly through s_pAdInstance. Both the hooks and the instance are static,
 * so TearDown has to reset them for the next test.
 */
#include "kit/layers/LoadingLayerBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Stage.h"
#include "engine/scene/Director.h"

namespace {

class TestLoadingLayer : public LoadingLayerBase {
public:
    static TestLoadingLayer* create() {
        auto* layer = new TestLoadingLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
};

class LoadingLayerBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hooks capture the fixture, so they must be taken out again before it is destroyed.
        LoadingLayerBase::setHooks(
            {[this] { calls_.push_back("enterLoading"); },
             [this](bool close) { calls_.push_back(close ? "setAdClose(true)" : "setAdClose(false)"); },
             [this] { calls_.push_back("exitLoading"); }});
    }
    void TearDown() override {
        LoadingLayerBase::setHooks({});
        // The static pointer owns a reference of its own; it is given back before the pointer is
        // cleared.
        if (LoadingLayerBase::s_pAdInstance) LoadingLayerBase::s_pAdInstance->release();
        LoadingLayerBase::s_pAdInstance = nullptr;
    }

    eng::Stage stage_;
    std::vector<std::string> calls_;
};

TEST_F(LoadingLayerBaseTest, KeepsTheNewestLayerWithItsOwnReference) {
    TestLoadingLayer* first = TestLoadingLayer::create();
    first->retain();
    EXPECT_EQ(LoadingLayerBase::s_pAdInstance, first);
    EXPECT_EQ(first->getReferenceCount(), 3u);  // creation, kept instance, this test

    TestLoadingLayer* second = TestLoadingLayer::create();
    EXPECT_EQ(LoadingLayerBase::s_pAdInstance, second);
    // Creating the second layer released the kept reference to the first: 3 - 1 = 2.
    EXPECT_EQ(first->getReferenceCount(), 2u);
    // The step drops the references from creation, which leaves the first with this test's and the
    // second with the kept one.
    stage_.step();
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(second->getReferenceCount(), 1u);
    first->release();
}

TEST_F(LoadingLayerBaseTest, TellsTheControllerWhenItHasEnteredAndWhenItLeaves) {
    TestLoadingLayer::create();
    eng::Scene* loading = eng::Scene::create();
    loading->addChild(LoadingLayerBase::s_pAdInstance);
    eng::Director::getInstance().runWithScene(loading);
    stage_.step();
    EXPECT_EQ(calls_, (std::vector<std::string>{"enterLoading", "setAdClose(true)"}));

    eng::Director::getInstance().replaceScene(eng::Scene::create());
    stage_.step();
    EXPECT_EQ(calls_, (std::vector<std::string>{"enterLoading", "setAdClose(true)", "exitLoading"}));

    // The layer outlives its loading scene and can join the next one.
    loading = eng::Scene::create();
    // A node has one parent at a time, so the layer leaves the old scene before it joins the new
    // one.
    LoadingLayerBase::s_pAdInstance->removeFromParentAndCleanup(false);
    loading->addChild(LoadingLayerBase::s_pAdInstance);
    EXPECT_EQ(LoadingLayerBase::s_pAdInstance->getParent(), loading);
}

TEST_F(LoadingLayerBaseTest, MissingHooksAreSkipped) {
    // Replaces the recording hooks from SetUp, so entering and leaving both run with nothing to
    // call.
    LoadingLayerBase::setHooks({});
    TestLoadingLayer::create();
    eng::Scene* loading = eng::Scene::create();
    loading->addChild(LoadingLayerBase::s_pAdInstance);
    eng::Director::getInstance().runWithScene(loading);
    stage_.step();
    eng::Director::getInstance().replaceScene(eng::Scene::create());
    stage_.step();
    EXPECT_TRUE(calls_.empty());
}

}  // namespace
