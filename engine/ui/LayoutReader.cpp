/*
 * Turns a JSON file into a widget tree in three passes: parse the text, build the widgets from the
 * top down, then size the root to the visible area and lay out the tree. Each entry's type selects
 * a builder from kKinds, which creates the widget, reads the fields special to its kind and calls
 * readCommon for the shared ones. TreeReader then names the widget and attaches its children. A
 * bad entry is logged and dropped, whereas a JSON error or a root that cannot be built makes the
 * whole read return null.
 */
#include "engine/ui/LayoutReader.h"

#include <nlohmann/json.hpp>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetFields.h"

namespace eng::ui {
namespace {

using nlohmann::json;

// The word "none" has no test of its own here; like any other word it falls through to NONE.
HorizontalPin horizontalPinNamed(const std::string& word) {
    if (word == "left") return HorizontalPin::LEFT;
    if (word == "right") return HorizontalPin::RIGHT;
    if (word == "center") return HorizontalPin::CENTER;
    return HorizontalPin::NONE;
}

VerticalPin verticalPinNamed(const std::string& word) {
    if (word == "top") return VerticalPin::TOP;
    if (word == "bottom") return VerticalPin::BOTTOM;
    if (word == "center") return VerticalPin::CENTER;
    return VerticalPin::NONE;
}

void readMargin(Widget& widget, const WidgetFields& fields) {
    // Without a margin object the widget keeps the margin it has. With one, sides that are not
    // given become 0, so a lone left of 8 sets 8, 0, 0, 0.
    if (const json* margin = fields.object("margin")) {
        const WidgetFields sides(*margin, fields, "margin");
        widget.setLayoutMargin({sides.number("left").value_or(0), sides.number("top").value_or(0),
                                sides.number("right").value_or(0), sides.number("bottom").value_or(0)});
    }
    // Both axes are set together: an object that names only a horizontal edge also sets the
    // vertical pin to NONE.
    if (const json* pin = fields.object("pin")) {
        const WidgetFields edges(*pin, fields, "pin");
        const auto horizontal = edges.word("horizontal", {"none", "left", "right", "center"});
        const auto vertical = edges.word("vertical", {"none", "top", "bottom", "center"});
        widget.setPinnedEdges(horizontalPinNamed(horizontal.value_or("none")),
                              verticalPinNamed(vertical.value_or("none")));
    }
}

// What every widget reads. Widgets that size themselves (pictures, text) read "size" on their own.
void readCommon(Widget& widget, const WidgetFields& fields, bool sizesItself) {
    // Here and below, a field that is absent leaves the value the widget was created with or its
    // builder has set.
    if (auto tag = fields.integer("tag")) widget.setTag(*tag);
    if (!sizesItself) {
        if (auto size = fields.size("size")) widget.setContentSize(*size);
    }
    if (auto anchor = fields.point("anchor")) widget.setAnchorPoint(*anchor);
    if (auto position = fields.point("position")) widget.setPosition(*position);
    if (auto visible = fields.flag("visible")) widget.setVisible(*visible);
    if (auto touchEnabled = fields.flag("touchEnabled")) widget.setTouchEnabled(*touchEnabled);
    if (auto opacity = fields.byte("opacity")) widget.setOpacity(*opacity);
    if (auto color = fields.color("color")) widget.setColor(*color);
    readMargin(widget, fields);
}

// Loads the picture named by `key` with `load`; a picture that cannot be loaded is logged
// and left out.
template <typename Load>
void readPicture(const WidgetFields& fields, const char* key, Load load) {
    const std::optional<std::string> path = fields.text(key);
    // An absent key is silent; the warning is for a path that was given but failed to load.
    if (path && !load(*path)) fields.warn("missing picture \"" + *path + "\" for \"" + key + "\"; left out");
}

void readLayout(Layout& layout, const WidgetFields& fields) {
    if (auto color = fields.color("backgroundColor")) layout.setBackGroundColor(*color);
    readPicture(fields, "backgroundImage",
                [&layout](const std::string& path) { return layout.setBackGroundImage(path); });
    // Acts on the fill colour alone, so it shows nothing unless a background colour is set.
    if (auto opacity = fields.byte("backgroundOpacity")) layout.setBackGroundColorOpacity(*opacity);
    if (auto clipping = fields.flag("clipping")) layout.setClippingEnabled(*clipping);
}

void readScrollView(ScrollView& view, const WidgetFields& fields) {
    // Without a direction the view keeps its own default; VERTICAL is chosen only when the file
    // says so.
    if (auto direction = fields.word("direction", {"vertical", "horizontal", "both"})) {
        view.setDirection(*direction == "horizontal" ? ScrollView::Direction::HORIZONTAL
                          : *direction == "both"     ? ScrollView::Direction::BOTH
                                                     : ScrollView::Direction::VERTICAL);
    }
    if (auto innerSize = fields.size("innerSize")) view.setInnerContainerSize(*innerSize);
}

Widget* buildLayout(const WidgetFields& fields) {
    Layout* layout = Layout::create();
    readLayout(*layout, fields);
    readCommon(*layout, fields, false);
    return layout;
}

Widget* buildScrollView(const WidgetFields& fields) {
    ScrollView* view = ScrollView::create();
    // A scroll view is also a Layout, so it takes the same background and clipping fields as a
    // panel.
    readLayout(*view, fields);
    readCommon(*view, fields, false);
    // The inner size is kept at least as large as the view, so it comes after the size.
    readScrollView(*view, fields);
    return view;
}

Widget* buildButton(const WidgetFields& fields) {
    Button* button = Button::create();
    readPicture(fields, "normal",
                [button](const std::string& path) { return button->loadTextureNormal(path); });
    readPicture(fields, "pressed",
                [button](const std::string& path) { return button->loadTexturePressed(path); });
    readPicture(fields, "disabled",
                [button](const std::string& path) { return button->loadTextureDisabled(path); });
    if (auto title = fields.text("title")) button->setTitleText(*title);
    // A size or colour without a title still makes an empty label, ready for text set later from
    // code.
    if (auto fontSize = fields.number("titleFontSize")) button->setTitleFontSize(*fontSize);
    if (auto color = fields.color("titleColor")) button->setTitleColor(*color);
    // The flag leaves "size" unread, so the normal picture's size stands.
    readCommon(*button, fields, true);
    return button;
}

Widget* buildCheckBox(const WidgetFields& fields) {
    CheckBox* box = CheckBox::create();
    readPicture(fields, "background",
                [box](const std::string& path) { return box->loadTextureBackGround(path); });
    readPicture(fields, "cross", [box](const std::string& path) { return box->loadTextureFrontCross(path); });
    if (auto selected = fields.flag("selected")) box->setSelected(*selected);
    readCommon(*box, fields, true);
    return box;
}

Widget* buildImageView(const WidgetFields& fields) {
    ImageView* view = ImageView::create();
    readPicture(fields, "image", [view](const std::string& path) { return view->loadTexture(path); });
    readCommon(*view, fields, true);
    return view;
}

Widget* buildText(const WidgetFields& fields) {
    Text* text = Text::create();
    if (auto fontName = fields.text("fontName")) text->setFontName(*fontName);
    if (auto fontSize = fields.number("fontSize")) text->setFontSize(*fontSize);
    if (auto alignment = fields.word("align", {"left", "center", "right"})) {
        text->setTextHorizontalAlignment(*alignment == "center"  ? TextHAlignment::CENTER
                                         : *alignment == "right" ? TextHAlignment::RIGHT
                                                                 : TextHAlignment::LEFT);
    }
    if (auto color = fields.color("textColor")) text->setTextColor(Color4B(*color, 255));
    // For text, "size" means the area the text is set in, so readCommon is told not to read it as
    // the widget's size.
    if (auto area = fields.size("size")) text->setTextAreaSize(*area);
    if (auto string = fields.text("text")) text->setString(*string);
    readCommon(*text, fields, true);
    return text;
}

Widget* buildLoadingBar(const WidgetFields& fields) {
    LoadingBar* bar = LoadingBar::create();
    readPicture(fields, "image", [bar](const std::string& path) { return bar->loadTexture(path); });
    if (auto direction = fields.word("direction", {"left", "right"})) {
        bar->setDirection(*direction == "right" ? LoadingBar::Direction::RIGHT : LoadingBar::Direction::LEFT);
    }
    if (auto percent = fields.number("percent")) bar->setPercent(*percent);
    readCommon(*bar, fields, true);
    return bar;
}

// Ties the type word of a file entry to the function that builds it. A builder always returns a
// widget; problems with single fields do not make it fail.
struct WidgetKind {
    const char* type;
    Widget* (*build)(const WidgetFields& fields);
};

// A new kind needs a builder and a row here. The words are matched exactly, including case.
const WidgetKind kKinds[] = {
    {"Layout", buildLayout},         {"ScrollView", buildScrollView}, {"Button", buildButton},
    {"CheckBox", buildCheckBox},     {"ImageView", buildImageView},   {"Text", buildText},
    {"LoadingBar", buildLoadingBar},
};

const WidgetKind* kindNamed(const std::string& type) {
    for (const WidgetKind& kind : kKinds)
        if (type == kind.type) return &kind;
    return nullptr;
}

// Builds entries recursively: build makes one widget, and addChildren calls build again for each
// entry below it. It keeps only a reference to the file name, used in log messages, so that string
// must outlive the reader.
class TreeReader {
public:
    explicit TreeReader(const std::string& file) : file_(file) {}

    // The widget of one entry with its children, or null when the entry is left out.
    Widget* build(const json& entry) const {
        // Null from here or from the checks below drops the entry with everything under it, while
        // its siblings are still built.
        if (!entry.is_object()) {
            log("LayoutReader: %s: a widget entry is not an object; skipped", file_.c_str());
            return nullptr;
        }
        const WidgetFields fields(entry, file_);
        const std::optional<std::string> type = fields.text("type");
        if (!type) {
            fields.warn("no \"type\"; skipped");
            return nullptr;
        }
        const WidgetKind* kind = kindNamed(*type);
        if (!kind) {
            fields.warn("unknown widget type \"" + *type + "\"; skipped");
            return nullptr;
        }
        Widget* widget = kind->build(fields);
        widget->setName(fields.widgetName());
        // Runs for every kind, so a button or a picture may hold children just as a panel does.
        addChildren(*widget, fields);
        return widget;
    }

private:
    void addChildren(Widget& parent, const WidgetFields& fields) const {
        const json* children = fields.array("children");
        if (!children) return;
        for (const json& entry : *children) {
            // parent already has its own fields applied by now, and children join it in file
            // order.
            if (Widget* child = build(entry)) parent.addChild(child);
        }
    }

    const std::string& file_;
};

// Lays out every layout of the tree from the top, so that a layout placed by its own margin
// has its final size before its children are placed.
void layOutTree(Node* node) {
    if (auto* layout = dynamic_cast<Layout*>(node)) layout->doLayout();
    // Through a Node* a scroll view yields its inner container, and the next level down then
    // reaches the widgets inside that.
    for (Node* child : node->getChildren()) layOutTree(child);
}

}  // namespace

// Returns null, with a log line, when the file cannot be read, is not valid JSON or gives no root
// widget. The caller gets a tree that is already laid out for the current visible size.
Widget* LayoutReader::widgetFromJsonFile(const std::string& path) {
    const std::optional<std::string> text = FileUtils::getInstance().getStringFromFile(path);
    if (!text) {
        logAssetNotLoaded("LayoutReader", path, "no such file or unreadable");
        return nullptr;
    }
    json document;
    try {
        document = json::parse(*text);
    } catch (const json::exception& error) {
        log("LayoutReader: %s is not valid JSON: %s", path.c_str(), error.what());
        return nullptr;
    }
    Widget* root = nullptr;
    // Text that parses can still hold values of the wrong JSON type, and the library throws on
    // some such reads, so building has its own handler and message.
    try {
        root = TreeReader(path).build(document);
    } catch (const json::exception& error) {
        // Widgets built so far are autoreleased and go with the pool.
        log("LayoutReader: %s cannot be read as a layout: %s", path.c_str(), error.what());
        return nullptr;
    }
    // build has already logged why the entry was refused; this line adds that the whole file gave
    // nothing.
    if (!root) {
        log("LayoutReader: %s has no root widget that can be built", path.c_str());
        return nullptr;
    }
    // Replaces any size the root took from the file, and must come before layOutTree, which places
    // pinned children from it. If the visible area is 960 wide, a child 40 wide with anchor 0.5,
    // pinned right with margin 10, lands at 960 - 10 - 20 = 930.
    root->setContentSize(Director::getInstance().getVisibleSize());
    layOutTree(root);
    return root;
}

}  // namespace eng::ui
