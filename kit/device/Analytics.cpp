/*
 * Forwards analytics calls to the bridge in Slot, which creates DesktopAnalytics on demand.
 * Installing a bridge destroys the previous one, ending references from getBridge().
 */
#include "kit/device/Analytics.h"

#include "kit/device/BridgeSlot.h"
#include "kit/device/DesktopAnalytics.h"

namespace {

using Slot = BridgeSlot<AnalyticsBridge, DesktopAnalytics>;

}  // namespace

void Analytics::setBridge(std::unique_ptr<AnalyticsBridge> bridge) {
    Slot::install(std::move(bridge));
}

AnalyticsBridge& Analytics::getBridge() {
    return Slot::get();
}

void Analytics::sendScreenEvent(const std::string& screenName) {
    getBridge().sendScreenEvent(screenName);
}

void Analytics::endSession() {
    getBridge().endSession();
}
