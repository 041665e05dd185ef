#include "kit/device/QVXMoreGameManager.h"

#include "engine/base/Log.h"

namespace {

std::unique_ptr<MoreGameBridge>& installed() {
    static std::unique_ptr<MoreGameBridge> bridge;
    return bridge;
}

}  // namespace

void QVXMoreGameManager::setBridge(std::unique_ptr<MoreGameBridge> bridge) {
    installed() = std::move(bridge);
}

MoreGameBridge& QVXMoreGameManager::getBridge() {
    if (!installed()) installed() = std::make_unique<DesktopMoreGame>();
    return *installed();
}

void QVXMoreGameManager::show(int animationType, const std::map<std::string, std::string>* params) {
    getBridge().show(animationType, params);
}

void DesktopMoreGame::show(int animationType, const std::map<std::string, std::string>* params) {
    eng::log("device: more-games page asked for (animation %d, %zu parameters); the desktop has none",
             animationType, params ? params->size() : size_t{0});
}
