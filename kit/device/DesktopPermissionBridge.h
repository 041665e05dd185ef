#pragma once

#include "kit/device/RuntimePermissionManager.h"

// Answers every permission request on the next frame: granted, unless refusing is switched on
// (a host option, and tests of the refused path).
class DesktopPermissionBridge : public PermissionBridge {
public:
    void request(int requestCode, int permissionMask, const Answer& answer) override;

    void setRefusing(bool refusing) { refusing_ = refusing; }
    bool isRefusing() const { return refusing_; }

private:
    bool refusing_ = false;
    unsigned requestCount_ = 0;
};
