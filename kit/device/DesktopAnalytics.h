#pragma once

#include <string>

#include "kit/device/Analytics.h"

// Appends one JSON object per line to "analytics.jsonl" in the storage folder:
// {"event":"screen","name":...,"time":...} and {"event":"session_end","time":...}, with the
// wall-clock time in seconds.
class DesktopAnalytics : public AnalyticsBridge {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    void sendScreenEvent(const std::string& screenName) override;
    void endSession() override;

    // The file in the storage folder as it is now.
    static std::string filePath();

private:
    static void appendLine(const std::string& line);
};
