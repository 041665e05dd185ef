/*
 * Builds small node trees and asks how many nodes have a given type name and whether a named node
 * is shown. The same questions are put to a plain scene, to a running transition and to the scene
 * left afterwards, since a transition has two scenes on stage at once.
 */
#include <gtest/gtest.h>

#include "engine/platform/Stage.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "host/StageQueries.h"

namespace lumarelle_test {

// The query looks for "Dialog" without the namespace, so it must match on the bare class name.
class Dialog : public eng::Layer {
public:
    static Dialog* create() {
        auto* dialog = new Dialog();
        dialog->init();
        dialog->autorelease();
        return dialog;
    }
};

}  // namespace lumarelle_test

namespace host {
namespace {

eng::Node* namedChild(eng::Node* parent, const std::string& name) {
    eng::Node* node = eng::Node::create();
    node->setName(name);
    parent->addChild(node);
    return node;
}

TEST(StageQueriesTest, DialogsAndShownNodesAreFoundInBothScenesOfATransition) {
    eng::Stage stage;
    eng::Director& director = eng::Director::getInstance();
    EXPECT_EQ(countNodesOfType(nullptr, "Dialog"), 0);
    EXPECT_FALSE(isNodeShownOnStage(nullptr, "molly"));

    eng::Scene* home = eng::Scene::create();
    eng::Node* layer = eng::Layer::create();
    home->addChild(layer);
    // The dialog sits two levels below the scene, so the count has to go down the tree and not
    // stop at direct children.
    layer->addChild(lumarelle_test::Dialog::create());
    namedChild(layer, "molly");
    eng::Node* hiddenParent = namedChild(layer, "box");
    // Hides only the parent; "eva" keeps its own visible flag, so the query must look at the
    // ancestors too.
    hiddenParent->setVisible(false);
    namedChild(hiddenParent, "eva");
    director.runWithScene(home);
    stage.step();
    EXPECT_EQ(countNodesOfType(director.getRunningScene(), "Dialog"), 1);
    EXPECT_TRUE(isNodeShownOnStage(director.getRunningScene(), "molly"));
    EXPECT_FALSE(isNodeShownOnStage(director.getRunningScene(), "eva"));  // its parent is hidden
    EXPECT_FALSE(isNodeShownOnStage(director.getRunningScene(), "jade"));

    eng::Scene* map = eng::Scene::create();
    map->addChild(lumarelle_test::Dialog::create());
    director.replaceScene(eng::TransitionFade::create(0.5f, map));
    stage.step();
    // One dialog in the outgoing scene and one in the incoming scene make 2, and "molly" is still
    // found in the outgoing one.
    EXPECT_EQ(countNodesOfType(director.getRunningScene(), "Dialog"), 2);
    EXPECT_TRUE(isNodeShownOnStage(director.getRunningScene(), "molly"));

    // One second outlasts the 0.5 s fade: the home scene is gone, and with it its dialog and
    // "molly".
    stage.advance(1.0);
    EXPECT_EQ(countNodesOfType(director.getRunningScene(), "Dialog"), 1);
    EXPECT_FALSE(isNodeShownOnStage(director.getRunningScene(), "molly"));
}

}  // namespace
}  // namespace host
