#include "host/MessageOverlay.h"

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

namespace host {
namespace {

constexpr float kStripHeight = 120;
// The strip's centre, as a share of the visible height from the bottom: low enough to leave
// the middle of the scene in view, above the bars that scenes keep at the bottom edge.
constexpr float kStripCentre = 0.22f;
constexpr eng::Color4B kStripColour{0, 0, 0, 190};
constexpr float kFontSize = 30;
constexpr float kTextMargin = 24;

}  // namespace

MessageOverlay* MessageOverlay::create() {
    auto* overlay = new MessageOverlay();
    overlay->init();
    overlay->autorelease();
    return overlay;
}

bool MessageOverlay::init() {
    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    strip_ = eng::LayerColor::create(kStripColour, visible.width, kStripHeight);
    strip_->setPosition(0, visible.height * kStripCentre - kStripHeight / 2);
    strip_->setVisible(false);
    addChild(strip_);
    // Wrapped to the strip's width and as high as its lines, so that the text sits in the middle.
    const eng::Size textBox{visible.width - 2 * kTextMargin, 0};
    label_ =
        eng::Label::createWithSystemFont("", "DejaVu Sans", kFontSize, textBox, eng::TextHAlignment::CENTER);
    label_->setPosition(visible.width / 2, kStripHeight / 2);
    strip_->addChild(label_);
    scheduleUpdate();
    return true;
}

void MessageOverlay::post(const std::string& text) {
    waiting_.push_back(text);
    if (current_.empty()) showNext();
}

void MessageOverlay::update(float dt) {
    if (current_.empty()) return;
    shownFor_ += dt;
    if (shownFor_ >= kShowSeconds) showNext();
}

void MessageOverlay::showNext() {
    shownFor_ = 0;
    current_.clear();
    if (!waiting_.empty()) {
        current_ = waiting_.front();
        waiting_.pop_front();
    }
    label_->setString(current_);
    strip_->setVisible(!current_.empty());
}

}  // namespace host
