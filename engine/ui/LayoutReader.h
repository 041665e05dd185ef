#pragma once

#include <string>

namespace eng::ui {

class Widget;

// Builds a widget tree from a layout file (JSON, described in docs/formats.md under
// "Layouts"). The root widget is sized to the visible area and the tree is laid out once, so
// positions are final when the call returns. A broken entry, an unknown widget type or a
// missing picture is logged with the file and the widget's name and left out; an unreadable
// or unparsable file, or one whose root cannot be built, gives null.
class LayoutReader {
public:
    // Autoreleased, or null.
    static Widget* widgetFromJsonFile(const std::string& path);
};

}  // namespace eng::ui
