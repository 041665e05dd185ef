#pragma once

#include <concepts>
#include <string>

#include "engine/scene/Sprite.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"
#include "kit/layers/CFLayer.h"

// A scene layer built from a layout file: the layout's root widget sits in the UI layer, and a
// background picture can be set behind everything.
class StudioLayer : public CFLayer {
public:
    using TouchCallback = eng::ui::Widget::TouchCallback;

    // The base initialisation, then the layout's root widget into the UI layer at z 0, tag 0.
    // A layout that cannot be read leaves the root null; the layer is still usable.
    virtual bool initWithFile(const std::string& layoutPath);

    // The first call puts a sprite at the design centre of the background layer; later calls
    // show another picture in it.
    void setBackground(const std::string& imagePath);

    // Every direct child of `node` that is a button gets `callback`; other children and deeper
    // descendants are left alone. A scroll view's children are the items of its inner container.
    static void setBtnClickCall(eng::Node* node, const TouchCallback& callback);

    // The widget named `name` at or below `root`, as a T, or null when there is none or it is of
    // another kind. A non-empty callback becomes the found widget's touch callback.
    template <std::derived_from<eng::ui::Widget> T = eng::ui::Widget>
    static T* findViewByName(eng::ui::Widget* root, const std::string& name,
                             const TouchCallback& callback = nullptr) {
        return eng::ui::Helper::findWidgetByName<T>(root, name, callback);
    }

    eng::ui::Widget* getRootWidget() const { return rootWidget_; }
    eng::Sprite* getBackgroundSprite() const { return background_; }

protected:
    StudioLayer() = default;

    eng::ui::Widget* rootWidget_ = nullptr;
    eng::Sprite* background_ = nullptr;
};
