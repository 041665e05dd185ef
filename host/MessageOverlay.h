#pragma once

#include <deque>
#include <string>

#include "engine/scene/Node.h"

namespace eng {
class Label;
class LayerColor;
}  // namespace eng

namespace host {

// Host messages drawn over the game: one at a time, in white on a dark strip, each for kShowSeconds of
// frame time, the others waiting in order. The director draws it as its notification node.
class MessageOverlay : public eng::Node {
public:
    static constexpr float kShowSeconds = 3.0f;

    static MessageOverlay* create();
    bool init() override;

    void post(const std::string& text);
    // The message on screen, "" when none.
    const std::string& currentText() const { return current_; }
    void update(float dt) override;

private:
    MessageOverlay() = default;
    void showNext();

    std::deque<std::string> waiting_;
    std::string current_;
    float shownFor_ = 0;
    eng::LayerColor* strip_ = nullptr;
    eng::Label* label_ = nullptr;
};

}  // namespace host
