#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

// The engine's debug log. Lines go to standard error unless a sink is installed.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logLine(const std::string& line);

// The one way a loader reports an asset it could not find or read, so that every such report
// reads alike and can be picked out of the log:
//   <reader>: cannot load asset "<path>": <reason>
void logAssetNotLoaded(const std::string& reader, const std::string& path, const std::string& reason);
// True for a line that logAssetNotLoaded wrote.
bool isAssetNotLoadedLine(const std::string& line);

using LogSink = std::function<void(const std::string&)>;
// Replaces the sink; returns the previous one. An empty sink restores standard error.
LogSink setLogSink(LogSink sink);

// Collects every log line while it lives (tests); the previous sink still sees them.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& fragment) const;
    size_t count(const std::string& fragment) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    LogSink previous_;
};

}  // namespace eng
