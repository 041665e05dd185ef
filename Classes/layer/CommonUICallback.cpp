/*
 * Turns finished taps on the common bar into actions, chosen by the button's name. Rate and more
 * act at once, while home and map first ask through a Dialog that reports back to this object. A
 * yes sets `confirmed` and changes the scene; a no falls to the empty base handler, so the bar
 * goes on working.
 */
#include "Classes/layer/CommonUICallback.h"

#include "kit/layers/StudioLayer.h"

#include "Classes/layer/CommonUI.h"

#include <string>

#include "Classes/GameController.h"
#include "Classes/layer/Dialog.h"
#include "engine/base/Log.h"
#include "kit/device/QVXInternalLibManager.h"
#include "kit/device/QVXMoreGameManager.h"
#include "kit/util/CMAudioUtil.h"

namespace {

const char* const kClickSound = "sound/ui/button_common2.mp3";
constexpr int kMoreGamesAnimation = 2;

void playClick() {
    CMAudioUtil::getInstance()->playEffect(kClickSound, false);
}

}  // namespace

void CommonUICallback::btnClickBack(eng::Ref* sender, eng::ui::Widget::TouchEventType type) {
    if (type != eng::ui::Widget::TouchEventType::ENDED || confirmed) return;
    auto* button = dynamic_cast<eng::ui::Widget*>(sender);
    if (!button) return;
    const std::string& name = button->getName();
    if (name == "pubic_btn_home") {
        playClick();
        eng::log("==== home ====");
        // Kept in the parent's space, because the dialog uses it as the point to grow from.
        lastBtnPos = button->getPosition();
        homeBtnClicked();
    } else if (name == "pubic_btn_rate") {
        playClick();
        eng::log("==== rate ====");
        QVXInternalLibManager::rateUs();
    } else if (name == "pubic_btn_more") {
        playClick();
        eng::log("==== more ====");
        QVXMoreGameManager::show(kMoreGamesAnimation, nullptr);
    } else if (name == "pubic_btn_map") {
        playClick();
        eng::log("==== map ====");
        lastBtnPos = button->getPosition();
        mapBtnClicked();
    } else {
        eng::log("==== %s : undefine btn named %s ====", "btnClickBack", name.c_str());
    }
}

void CommonUICallback::homeBtnClicked() {
    // The cast crosses over to the scene's node side. If the object is not a node it gives null,
    // and showDialog then logs and shows nothing.
    Dialog::showDialog(dynamic_cast<eng::Node*>(this), this, MAIN_MENU, lastBtnPos);
}

void CommonUICallback::mapBtnClicked() {
    Dialog::showDialog(dynamic_cast<eng::Node*>(this), this, MAP, lastBtnPos);
}

void CommonUICallback::onPositiveClick(Dialog* dialog) {
    // Set before the scene change is requested, so that further taps on the bar are ignored while
    // the old scene is still up.
    confirmed = true;
    const DialogFuncType type = dialog->getFuncType();
    switch (type) {
        case MAIN_MENU:
            GameController::getInstance()->enterMainScene();
            break;
        case MAP:
            GameController::getInstance()->enterMapScene();
            break;
        default:
            eng::log("==== %s : Undefine dialog's type %d ====", "onPositiveClick", static_cast<int>(type));
            break;
    }
}

// The touch callback captures this object, so the bar must not outlive it. Callers have to handle
// a null result.
CommonUI* CommonUICallback::addCommonBar(CFLayer* scene) {
    CommonUI* bar = CommonUI::create();
    if (!bar) return nullptr;
    scene->addToUILayer(bar, 0, 0);
    StudioLayer::setBtnClickCall(
        bar->getRootWidget(),
        [this](eng::Ref* sender, eng::ui::Widget::TouchEventType type) { btnClickBack(sender, type); });
    return bar;
}
