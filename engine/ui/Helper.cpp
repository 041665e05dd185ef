#include "engine/ui/Helper.h"

namespace eng::ui {

Widget* Helper::seekWidgetByName(Widget* root, const std::string& name) {
    return root ? root->seekWidgetByName(name) : nullptr;
}

}  // namespace eng::ui
