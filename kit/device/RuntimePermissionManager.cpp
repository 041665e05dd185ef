/*
 * Sends permission requests to the bridge in the slot and brings the answer back through deliver
 * to the public answer function.
 */
#include "kit/device/RuntimePermissionManager.h"

#include "engine/base/Log.h"
#include "kit/device/BridgeSlot.h"
#include "kit/device/DesktopPermissionBridge.h"

namespace {

using Slot = BridgeSlot<PermissionBridge, DesktopPermissionBridge>;

}  // namespace

void RuntimePermissionManager::setBridge(std::unique_ptr<PermissionBridge> bridge) {
    Slot::install(std::move(bridge));
}

PermissionBridge& RuntimePermissionManager::getBridge() {
    return Slot::get();
}

void RuntimePermissionManager::requestRuntimePermissions(int requestCode, int permissionMask) {
    // Capturing `this` instead of a copy of the answer function lets a function set after the
    // request still receive the answer.
    getBridge().request(requestCode, permissionMask,
                        [this](int code, bool granted) { deliver(code, granted); });
}

void RuntimePermissionManager::deliver(int requestCode, bool granted) const {
    // Calling an empty std::function throws, so this answer is logged and dropped.
    if (!onPermissionGrantedResult) {
        eng::log("RuntimePermissionManager: answer to request %d arrived with no answer function set",
                 requestCode);
        return;
    }
    onPermissionGrantedResult(requestCode, granted);
}
