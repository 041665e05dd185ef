#include "kit/device/Analytics.h"

#include "kit/device/DesktopAnalytics.h"

namespace {

std::unique_ptr<AnalyticsBridge>& installed() {
    static std::unique_ptr<AnalyticsBridge> bridge;
    return bridge;
}

}  // namespace

void Analytics::setBridge(std::unique_ptr<AnalyticsBridge> bridge) {
    installed() = std::move(bridge);
}

AnalyticsBridge& Analytics::getBridge() {
    if (!installed()) installed() = std::make_unique<DesktopAnalytics>();
    return *installed();
}

void Analytics::sendScreenEvent(const std::string& screenName) {
    getBridge().sendScreenEvent(screenName);
}

void Analytics::endSession() {
    getBridge().endSession();
}
