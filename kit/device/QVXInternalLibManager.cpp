#include "kit/device/QVXInternalLibManager.h"

#include "kit/device/DesktopInternalLib.h"

namespace {

std::unique_ptr<InternalLibBridge>& installed() {
    static std::unique_ptr<InternalLibBridge> bridge;
    return bridge;
}

}  // namespace

void QVXInternalLibManager::setBridge(std::unique_ptr<InternalLibBridge> bridge) {
    installed() = std::move(bridge);
}

InternalLibBridge& QVXInternalLibManager::getBridge() {
    if (!installed()) installed() = std::make_unique<DesktopInternalLib>();
    return *installed();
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
