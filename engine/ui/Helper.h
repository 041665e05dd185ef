#pragma once

#include <string>

namespace eng::ui {

class Widget;

// Lookups in a widget tree that take a null root.
class Helper {
public:
    // The root itself or the first widget of that name below it, depth first in child order;
    // null when there is none or the root is null.
    static Widget* seekWidgetByName(Widget* root, const std::string& name);
};

}  // namespace eng::ui
