#pragma once

// A layer that wants the device back key. Answering true means handled; false lets the next
// older layer answer.
class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual bool onBackKeyDown() = 0;
};
