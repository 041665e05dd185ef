#pragma once

class Dialog;

// The side that asked a yes/no question and hears the answer. Dialogs never own their callback,
// so it is not deleted through this interface.
class DialogCallback {
public:
    virtual void onPositiveClick(Dialog*) {}
    virtual void onNegativeClick(Dialog*) {}

protected:
    ~DialogCallback() = default;
};
