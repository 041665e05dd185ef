#pragma once

#include <string>

namespace host {

struct DeviceSettings {
    // Album pictures go under "<dataDir>/album" when a data folder is given.
    std::string dataDir;
    // Headless runs start no desktop programs: e-mail requests are only logged.
    bool headless = false;
    bool refusePermissions = false;
};

// Installs the desktop forms of the device bridges, set up for this run; alerts become host
// messages over the game.
void installDeviceBridges(const DeviceSettings& settings);

}  // namespace host
