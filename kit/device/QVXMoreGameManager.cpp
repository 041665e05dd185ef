/*
 * Forwards each request for the more-games page to the bridge the slot holds, so callers stay
 * unaware of which form answers.
 */
#include "kit/device/QVXMoreGameManager.h"

#include "engine/base/Log.h"
#include "kit/device/BridgeSlot.h"

namespace {

using Slot = BridgeSlot<MoreGameBridge, DesktopMoreGame>;

}  // namespace

void QVXMoreGameManager::setBridge(std::unique_ptr<MoreGameBridge> bridge) {
    Slot::install(std::move(bridge));
}

MoreGameBridge& QVXMoreGameManager::getBridge() {
    return Slot::get();
}

void QVXMoreGameManager::show(int animationType, const std::map<std::string, std::string>* params) {
    getBridge().show(animationType, params);
}

void DesktopMoreGame::show(int animationType, const std::map<std::string, std::string>* params) {
    // A null `params` counts as 0; size_t{0} gives both branches the type %zu expects.
    eng::log("device: more-games page asked for (animation %d, %zu parameters); the desktop has none",
             animationType, params ? params->size() : size_t{0});
}
