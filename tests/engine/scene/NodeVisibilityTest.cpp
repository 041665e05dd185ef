/*
 * Checks that a node counts as seen only if nothing on its path to the root is hidden, and that
 * hiding a node leaves its parent unaffected.
 */
#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace {

TEST(NodeVisibility, ANodeIsSeenOnlyWhenItAndEveryAncestorAreVisible) {
    eng::RefPtr<eng::Node> root = eng::Node::create();
    eng::Node* middle = eng::Node::create();
    eng::Node* leaf = eng::Node::create();
    root->addChild(middle);
    middle->addChild(leaf);
    EXPECT_TRUE(leaf->isVisibleWithAncestors());

    // Each pass shows the node again, so exactly one of the three is hidden at every check.
    for (eng::Node* hidden : {leaf, middle, root.get()}) {
        hidden->setVisible(false);
        EXPECT_FALSE(leaf->isVisibleWithAncestors());
        hidden->setVisible(true);
    }
    middle->setVisible(false);
    EXPECT_TRUE(root->isVisibleWithAncestors());  // a hidden child does not hide its parent
}

}  // namespace
