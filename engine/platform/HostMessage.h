#pragma once

#include <functional>
#include <string>

namespace eng {

// A short text for the person at the screen: the desktop form of the device's alert. It is
// always logged; the host's handler, when one is installed, shows it over the game.
void showHostMessage(const std::string& text);

using HostMessageHandler = std::function<void(const std::string&)>;
// Replaces the handler; returns the previous one. An empty handler leaves only the log line.
HostMessageHandler setHostMessageHandler(HostMessageHandler handler);

}  // namespace eng
