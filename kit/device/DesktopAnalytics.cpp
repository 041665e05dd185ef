/*
 * Builds each event as JSON and appends it to the log file, which is opened and closed for every
 * line.
 */
#include "kit/device/DesktopAnalytics.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "kit/util/FileUtility.h"

std::string DesktopAnalytics::filePath() {
    return FileUtility::get_file_path(FileUtility::getStoragePath(), kFileName);
}

void DesktopAnalytics::sendScreenEvent(const std::string& screenName) {
    const nlohmann::json event = {
        {"event", "screen"}, {"name", screenName}, {"time", eng::Clock::current().seconds()}};
    // Indent -1 keeps the object on one line, and invalid UTF-8 in the name is replaced instead of
    // throwing.
    appendLine(event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void DesktopAnalytics::endSession() {
    const nlohmann::json event = {{"event", "session_end"}, {"time", eng::Clock::current().seconds()}};
    appendLine(event.dump());
}

void DesktopAnalytics::appendLine(const std::string& line) {
    const std::string path = filePath();
    std::ofstream out(path, std::ios::app);
    // A failed open leaves the stream failed, so this reports it too.
    if (!(out << line << '\n')) eng::log("device: analytics event not written to %s", path.c_str());
}
