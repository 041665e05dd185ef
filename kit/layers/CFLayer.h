#pragma once

#include <functional>

#include "engine/scene/Scene.h"
#include "kit/layers/KeypadDelegate.h"

// The base of the scene layers: a background, a content and a UI layer stacked in that order,
// and the back key while the layer is on the stage.
class CFLayer : public eng::Layer, public KeypadDelegate {
public:
    static constexpr int kBgLayerZ = 0;
    static constexpr int kContentLayerZ = 50;
    static constexpr int kUILayerZ = 100;

    bool init() override;
    // Registers for the back key before the children enter, so layers added inside are newer.
    void onEnter() override;
    void onExit() override;

    // The function set by setBackFunc, or false when there is none.
    bool onBackKeyDown() override;
    void setBackFunc(const std::function<bool()>& backFunc) { backFunc_ = backFunc; }

    void addToBgLayer(eng::Node* node, int zOrder = 0, int tag = 0);
    void addToContentLayer(eng::Node* node, int zOrder = 0, int tag = 0);
    void addToUILayer(eng::Node* node, int zOrder = 0, int tag = 0);

    eng::Layer* getBgLayer() const { return bgLayer_; }
    eng::Layer* getContentLayer() const { return contentLayer_; }
    eng::Layer* getUILayer() const { return uiLayer_; }

protected:
    CFLayer() = default;

    eng::Layer* bgLayer_ = nullptr;
    eng::Layer* contentLayer_ = nullptr;
    eng::Layer* uiLayer_ = nullptr;

private:
    eng::Layer* addPlainLayer(int zOrder);
    static void addToLayer(eng::Layer* layer, eng::Node* node, int zOrder, int tag, const char* which);

    std::function<bool()> backFunc_;
};
