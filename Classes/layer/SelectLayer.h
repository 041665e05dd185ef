#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

// The photo scene's people picker: grows out of the people button over a shade, offers four
// people and no one, answers once with the chosen person's picture ("" for no one), shrinks back
// and removes itself. While it is up it takes every touch.
class SelectLayer : public eng::Layer {
public:
    using SelectCallback = std::function<void(const std::string& picturePath)>;

    static SelectLayer* create(const eng::Vec2& origin);

    bool init() override;
    void onEnter() override;

    void initUI();
    void setOriginPos(const eng::Vec2& point);
    void btnClickBack(eng::Ref* sender, eng::ui::Widget::TouchEventType type);

    // The picture path of a picker button's name; "" for no one and, logged, for unknown names.
    static std::string picturePathFor(const std::string& buttonName);

    SelectCallback selectCallback;

    bool isClosing() const { return closing; }
    eng::LayerColor* getShadeLayer() const { return shadeLayer; }
    eng::Layer* getContentLayer() const { return contentLayer; }
    const eng::Vec2& getOriginPos() const { return originPos; }

protected:
    SelectLayer() = default;

private:
    void afterClose(const std::string& picturePath);

    bool closing = false;
    eng::LayerColor* shadeLayer = nullptr;
    eng::Layer* contentLayer = nullptr;
    eng::Vec2 originPos;
};
