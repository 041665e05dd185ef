#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/event/EventListener.h"
#include "kit/util/SingleTon.h"

class KeypadDelegate;

// Hands the device back key to the registered layers, newest first, until one handles it.
// Both the key-down and the key-up of a press are handed on, so one press reaches a layer twice.
class KeypadDispatchCenter : public SingleTon<KeypadDispatchCenter> {
public:
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);

private:
    friend class SingleTon<KeypadDispatchCenter>;
    KeypadDispatchCenter() = default;

    // The engine drops every listener when it is reset, so the centre listens again when needed.
    void ensureListening();
    void onKey(eng::KeyCode code);
    void dispatchBackKey();
    bool isRegistered(const KeypadDelegate* delegate) const;

    std::vector<KeypadDelegate*> delegates_;  // oldest first
    eng::RefPtr<eng::EventListenerKeyboard> listener_;
};
