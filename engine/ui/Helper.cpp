/*
 * Forwards name searches and child listings to the widget tree, answering a null node itself.
 */
#include "engine/ui/Helper.h"

#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

Widget* Helper::seekWidgetByName(Widget* root, const std::string& name) {
    return root ? root->seekWidgetByName(name) : nullptr;
}

const std::vector<Node*>& Helper::childrenOf(const Node* node) {
    // Static, so the reference returned for a null node outlives the call.
    static const std::vector<Node*> none;
    if (!node) return none;
    if (const auto* scroll = dynamic_cast<const ScrollView*>(node)) return scroll->getChildren();
    return node->getChildren();
}

}  // namespace eng::ui
