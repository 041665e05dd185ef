#include "kit/device/DesktopPermissionBridge.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

void DesktopPermissionBridge::request(int requestCode, int permissionMask, const Answer& answer) {
    const bool granted = !refusing_;
    eng::log("device: permission request %d (mask 0x%x) will be %s", requestCode,
             static_cast<unsigned>(permissionMask), granted ? "granted" : "refused");
    // Each request has its own key, so that two requests in one frame are both answered.
    const std::string key = "kit.permission." + std::to_string(++requestCount_);
    eng::Director::getInstance().getScheduler().schedule(
        [answer, requestCode, granted](float) {
            if (answer) answer(requestCode, granted);
        },
        this, 0, 0, 0, false, key);
}
