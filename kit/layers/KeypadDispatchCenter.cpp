/*
 * Keeps the layers that want the back key in one list and hands each back-key event down it until
 * a layer answers true. Adding a layer also makes sure a keyboard listener is registered; its
 * events pass through onKey, which drops every other key. The list holds plain pointers and owns
 * nothing, so a layer has to be removed before it is destroyed.
 */
#include "kit/layers/KeypadDispatchCenter.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "kit/layers/KeypadDelegate.h"

void KeypadDispatchCenter::addDelegate(KeypadDelegate* delegate) {
    ensureListening();
    // A layer added again keeps its old place: with A and B listed, adding A still leaves B to be
    // asked first.
    if (!delegate || isRegistered(delegate)) return;
    delegates_.push_back(delegate);
}

void KeypadDispatchCenter::removeDelegate(KeypadDelegate* delegate) {
    delegates_.erase(std::remove(delegates_.begin(), delegates_.end(), delegate), delegates_.end());
}

bool KeypadDispatchCenter::isRegistered(const KeypadDelegate* delegate) const {
    return std::find(delegates_.begin(), delegates_.end(), delegate) != delegates_.end();
}

void KeypadDispatchCenter::ensureListening() {
    if (listener_ && listener_->isRegistered()) return;
    listener_ = eng::EventListenerKeyboard::create();
    listener_->onKeyPressed = [this](eng::KeyCode code, eng::Event*) { onKey(code); };
    listener_->onKeyReleased = [this](eng::KeyCode code, eng::Event*) { onKey(code); };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(listener_, 1);
}

void KeypadDispatchCenter::onKey(eng::KeyCode code) {
    if (code == eng::KeyCode::KEY_BACK) dispatchBackKey();
}

void KeypadDispatchCenter::dispatchBackKey() {
    // A handler may open or close layers; those that left meanwhile are not asked.
    const std::vector<KeypadDelegate*> snapshot = delegates_;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        if (isRegistered(*it) && (*it)->onBackKeyDown()) return;
    }
}
