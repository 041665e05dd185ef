/*
 * Sends analytics events and checks where they arrive: in a file of JSON lines on the desktop, or
 * in a bridge installed by the recording device.
 */
#include "kit/device/Analytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/Stage.h"
#include "kit/device/DesktopAnalytics.h"
#include "tests/support/kit/RecordingDevice.h"
#include "tests/support/kit/TempStorage.h"

namespace {

// Each line is parsed by itself, and a line that isn't complete JSON throws and so fails the test.
std::vector<nlohmann::json> readEvents(const std::string& path) {
    std::vector<nlohmann::json> events;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) events.push_back(nlohmann::json::parse(line));
    return events;
}

TEST(Analytics, DesktopWritesOneJsonLinePerEventInTheStorageFolder) {
    kittest::TempStorage storage;
    eng::Stage stage;
    stage.setClock(1700000000, 250000);
    Analytics::setBridge(nullptr);

    Analytics::sendScreenEvent("pelvane3.1_character");
    // Moves the clock on, so that the second event gets a later time than the first.
    stage.step();
    // The quotes and the line break have to be escaped; a raw line break would split this event
    // over two lines.
    Analytics::sendScreenEvent("a \"quoted\"\nname");
    Analytics::endSession();

    const auto events = readEvents(storage.file(DesktopAnalytics::kFileName));
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["event"], "screen");
    EXPECT_EQ(events[0]["name"], "pelvane3.1_character");
    // The clock was set to 1700000000 seconds and 250000 microseconds, which makes .25 as a
    // fraction.
    EXPECT_DOUBLE_EQ(events[0]["time"].get<double>(), 1700000000.25);
    EXPECT_EQ(events[1]["name"], "a \"quoted\"\nname");
    EXPECT_GT(events[1]["time"].get<double>(), events[0]["time"].get<double>());
    EXPECT_EQ(events[2]["event"], "session_end");
}

TEST(Analytics, AnInstalledBridgeGetsTheEvents) {
    kittest::RecordingDevice device;
    Analytics::sendScreenEvent("pelvane3.1_street");
    Analytics::endSession();
    EXPECT_EQ(device.analytics->screens, (std::vector<std::string>{"pelvane3.1_street"}));
    EXPECT_EQ(device.analytics->sessionEnds, 1);
}

}  // namespace
