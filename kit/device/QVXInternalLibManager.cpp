/*
 * Passes the game's device requests to the one bridge held by Slot. The first request creates a
 * DesktopInternalLib unless setBridge() has installed something else before it. Installing a
 * bridge destroys the one held until then, so a reference from getBridge() must not be kept across
 * a setBridge() call.
 */
#include "kit/device/QVXInternalLibManager.h"

#include "kit/device/BridgeSlot.h"
#include "kit/device/DesktopInternalLib.h"

namespace {

using Slot = BridgeSlot<InternalLibBridge, DesktopInternalLib>;

}  // namespace

void QVXInternalLibManager::setBridge(std::unique_ptr<InternalLibBridge> bridge) {
    Slot::install(std::move(bridge));
}

InternalLibBridge& QVXInternalLibManager::getBridge() {
    return Slot::get();
}

void QVXInternalLibManager::rateUs() {
    getBridge().rateUs();
}

void QVXInternalLibManager::sendEmailAndFilePic(const std::string& subject, const std::string& body,
                                                const std::string& filePath) {
    getBridge().sendEmailAndFilePic(subject, body, filePath);
}

void QVXInternalLibManager::saveToAlbum(eng::Image* image, const std::function<void(bool)>& callback,
                                        const std::string& title) {
    getBridge().saveToAlbum(image, callback, title);
}

void QVXInternalLibManager::popAlertDialog(const std::string& text) {
    getBridge().popAlertDialog(text);
}
