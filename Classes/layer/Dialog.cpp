/*
 * Shows one modal yes/no question and reports the answer to a callback. showDialog builds the
 * dialog and adds it to the parent; entering the stage starts the grow animation, and a tap on an
 * answer runs it in reverse before dialogCallback tells the asker and removes the dialog. A
 * file-wide pointer, which owns nothing, marks the dialog that is up; it is cleared on answer, on
 * exit and on destruction, so that a later question can be shown.
 */
#include "Classes/layer/Dialog.h"

#include "engine/action/CompositeActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "kit/util/CMAudioUtil.h"
#include "kit/util/CMVisibleRect.h"

namespace {

const char* const kLayoutFile = "studio/ui/popup_ice.json";
const char* const kYesButton = "pubic_btn_yes";
const char* const kNoButton = "pubic_btn_no";
const char* const kTextWidget = "text";
const char* const kClickSound = "sound/ui/button_common2.mp3";

// The answer buttons' places in the design, from the middle of the screen, and the size of one
// that has no picture.
const Dialog::AnswerButton kAnswerButtons[] = {{kYesButton, "Yes", {-120, -120}},
                                               {kNoButton, "No", {120, -120}}};
const eng::Size kAnswerButtonSize{180, 90};

constexpr float kGrowSeconds = 0.5f;
constexpr float kFadeSeconds = 0.4f;
constexpr uint8_t kDimOpacity = 120;

// The dialog on screen; there is never more than one.
Dialog* _showingDialog = nullptr;

// Null means the type has no fixed wording: setDialogType then uses the caller's text for
// CUSTOM_TEXT and leaves the text widget as it is for an unknown type.
const char* fixedQuestion(DialogFuncType type) {
    switch (type) {
        case GO_BACK:
            return "Are you sure you want to go back? Your current progress will be lost.";
        case MAIN_MENU:
            return "Are you sure you want to return to the main menu? Your current progress will be lost.";
        case MAP:
            return "Are you sure you want to return to the map? Your current progress will be lost.";
        case EXIT_GAME:
            return "Are you sure you want to exit this game?";
        default:
            return nullptr;
    }
}

}  // namespace

Dialog* Dialog::showDialog(eng::Node* parent, DialogCallback* callback, DialogFuncType type,
                           const eng::Vec2& origin) {
    // The dialog already up keeps its own callback, type and origin; the arguments of this call
    // are dropped.
    if (_showingDialog) return _showingDialog;
    if (!parent) {
        eng::log("Dialog::showDialog: no parent to show the question in; nothing shown");
        return nullptr;
    }
    auto* dialog = new Dialog();
    _showingDialog = dialog;
    dialog->autorelease();
    if (!dialog->init()) eng::log("Dialog::showDialog: the dialog could not be initialised");

    // The origin must be set after init, which creates the content layer it measures, and before
    // addChild, which can trigger onEnter and so start the animation from that point.
    dialog->setOriginPos(origin);
    parent->addChild(dialog, kLocalZOrder);
    dialog->setPosition(CMVisibleRect::getVisibleOrigin());
    dialog->setCallback(callback);
    dialog->setDialogType(type, "");
    return dialog;
}

// Covers a dialog destroyed without having left the stage, such as one that never entered it; the
// pointer would otherwise dangle and be returned by showDialog.
Dialog::~Dialog() {
    releaseShowingReference();
}

// The dimming layer goes in first, beneath the content. Zero opacity and zero scale keep both
// unseen until playGrowIn runs.
bool Dialog::init() {
    if (!eng::Layer::init()) return false;

    bgLayer = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0));
    bgLayer->setOpacity(0);
    addChild(bgLayer);

    contentLayer = eng::Layer::create();
    contentLayer->setScale(0);
    addChild(contentLayer);

    loadQuestionLayout();
    swallowEveryTouch();
    return true;
}

// The answer buttons are set up even when the layout fails to load, so the question can still be
// closed. In that case contentText stays null, which setContentText allows for.
void Dialog::loadQuestionLayout() {
    eng::ui::Widget* root = eng::ui::LayoutReader::widgetFromJsonFile(kLayoutFile);
    if (root) contentLayer->addChild(root);
    for (const AnswerButton& answer : kAnswerButtons) {
        eng::ui::Button* button = answerButton(root, answer);
        button->addTouchEventListener(
            [this](eng::Ref* sender, eng::ui::Widget::TouchEventType type) { onClick(sender, type); });
    }
    if (!root) return;  // the reader has said why
    contentText = eng::ui::Helper::findWidgetByName<eng::ui::Text>(root, kTextWidget);
    if (!contentText) eng::log("Dialog: %s has no text widget named %s", kLayoutFile, kTextWidget);
}

// The dialog swallows every touch, so a question without a button to answer it would lock the
// game: an answer button that the layout lacks is stood in for by a plain titled one at its place,
// and one whose picture is missing keeps a touchable size and shows its title.
eng::ui::Button* Dialog::answerButton(eng::ui::Widget* root, const AnswerButton& answer) {
    auto* button = eng::ui::Helper::findWidgetByName<eng::ui::Button>(root, answer.name);
    if (!button) {
        if (root) eng::log("Dialog: %s has no button named %s", kLayoutFile, answer.name);
        button = eng::ui::Button::create();
        button->setName(answer.name);
        const eng::Size visible = CMVisibleRect::getVisibleSize();
        button->setPosition(visible.width / 2 + answer.offset.x, visible.height / 2 + answer.offset.y);
        contentLayer->addChild(button);
    }
    const eng::Size& size = button->getContentSize();
    if (size.width <= 0 || size.height <= 0) {
        button->setContentSize(kAnswerButtonSize);
        button->setTitleText(answer.title);
    }
    return button;
}

void Dialog::swallowEveryTouch() {
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    // Scene-graph priority lets the dialog's own buttons, drawn above it, take a touch before this
    // listener claims it.
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

void Dialog::onEnter() {
    eng::Layer::onEnter();
    // A scene that was covered by another comes back with its question still up.
    if (!_showingDialog) _showingDialog = this;
    // The grow animation belongs to the first entry only; a dialog that returns with its scene
    // keeps the state it had.
    if (entered) return;
    entered = true;
    playGrowIn();
}

void Dialog::playGrowIn() {
    contentLayer->setScale(0);
    contentLayer->setPosition(originPos);
    contentLayer->runAction(eng::EaseBackOut::create(eng::Spawn::create(
        eng::ScaleTo::create(kGrowSeconds, 1.0f), eng::MoveTo::create(kGrowSeconds, eng::Vec2::ZERO))));
    bgLayer->setOpacity(0);
    bgLayer->runAction(eng::FadeTo::create(kFadeSeconds, kDimOpacity));
}

void Dialog::onExit() {
    // A question that leaves the stage unanswered must not block the next one.
    releaseShowingReference();
    eng::Layer::onExit();
}

// The comparison keeps a dialog that goes away late from clearing the pointer of a newer one.
void Dialog::releaseShowingReference() {
    if (_showingDialog == this) _showingDialog = nullptr;
}

void Dialog::setDialogType(DialogFuncType type, const std::string& text) {
    setFuncType(type);
    const DialogFuncType asked = getFuncType();
    if (const char* question = fixedQuestion(asked)) {
        setContentText(question);
    } else if (asked == CUSTOM_TEXT) {
        setContentText(text);
    }
}

void Dialog::setContentText(const std::string& text) {
    if (contentText) contentText->setString(text);
}

// A layer scaled to zero shrinks to its centre, so half the size is taken off to put that centre
// on the origin. For a 960 x 640 layer and origin (100, 600), the start position is (-380, 280). A
// zero origin leaves the layer at its resting place, and it grows from the middle.
void Dialog::setOriginPos(const eng::Vec2& origin) {
    if (origin == eng::Vec2::ZERO) {
        originPos = eng::Vec2::ZERO;
        return;
    }
    const eng::Size& size = contentLayer->getContentSize();
    originPos = origin - eng::Vec2(size.width / 2, size.height / 2);
}

void Dialog::onClick(eng::Ref* sender, eng::ui::Widget::TouchEventType type) {
    if (type != eng::ui::Widget::TouchEventType::ENDED) return;
    auto* button = dynamic_cast<eng::ui::Widget*>(sender);
    if (!button) return;
    // Stops a second tap on the same button from starting another hide.
    button->setEnabled(false);
    CMAudioUtil::getInstance()->playEffect(kClickSound, false);
    hideDialog(button->getName());
}

// Reverses playGrowIn and reports the answer only when the 0.5 second shrink is over. The callback
// keeps its own copy of the name, because it runs long after this call returns.
void Dialog::hideDialog(const std::string& buttonName) {
    contentLayer->runAction(eng::Sequence::create(
        eng::EaseBackIn::create(eng::Spawn::create(eng::ScaleTo::create(kGrowSeconds, 0.0f),
                                                   eng::MoveTo::create(kGrowSeconds, originPos))),
        eng::CallFunc::create([this, buttonName] { dialogCallback(buttonName); })));
    bgLayer->runAction(eng::FadeOut::create(kFadeSeconds));
}

void Dialog::dialogCallback(const std::string& buttonName) {
    const bool yes = buttonName == kYesButton;
    if (!yes && buttonName != kNoButton) {
        eng::log("==== undefine dialog button %s ====", buttonName.c_str());
        return;
    }
    // The asker is told while the dialog still exists, so it can read getFuncType. A showDialog
    // call made from inside the handler gets this same dialog back as long as it is still the
    // registered one. Without a callback the question simply closes.
    if (callback) {
        if (yes) {
            callback->onPositiveClick(this);
        } else {
            callback->onNegativeClick(this);
        }
    }
    releaseShowingReference();
    // Last: the parent may hold the only reference.
    removeFromParent();
}
