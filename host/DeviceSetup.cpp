/*
 * Builds the two desktop bridges from one run's settings and hands each to its manager, so that
 * device and permission requests made through the managers reach desktop code.
 */
#include "host/DeviceSetup.h"

#include <filesystem>
#include <memory>

#include "engine/platform/HostMessage.h"
#include "kit/device/DesktopInternalLib.h"
#include "kit/device/DesktopPermissionBridge.h"
#include "kit/device/QVXInternalLibManager.h"
#include "kit/device/RuntimePermissionManager.h"

namespace host {

void installDeviceBridges(const DeviceSettings& settings) {
    auto device = std::make_unique<DesktopInternalLib>();
    // Without a data folder the bridge keeps whatever pictures folder it already has.
    if (!settings.dataDir.empty())
        device->setPicturesFolder((std::filesystem::path(settings.dataDir) / "album").string());
    if (settings.headless) device->setMailCommand("");
    device->setAlertPresenter([](const std::string& text) { eng::showHostMessage(text); });
    // All set-up comes first, because the move leaves device null.
    QVXInternalLibManager::setBridge(std::move(device));

    auto permissions = std::make_unique<DesktopPermissionBridge>();
    permissions->setRefusing(settings.refusePermissions);
    RuntimePermissionManager::setBridge(std::move(permissions));
}

}  // namespace host
