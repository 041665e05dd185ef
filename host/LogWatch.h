#pragma once

#include <cstddef>
#include <string>

namespace host {

// The host's log sink: every engine log line goes to standard error, and the lines that
// report an asset that could not be found or read are counted (what --fail-on-missing-asset
// looks at).
class LogWatch {
public:
    LogWatch();
    ~LogWatch();
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;

    size_t missingAssetLines() const { return missingAssetLines_; }

    // A line reports a missing asset when a loader wrote it through eng::logAssetNotLoaded.
    static bool reportsMissingAsset(const std::string& line);

private:
    size_t missingAssetLines_ = 0;
};

}  // namespace host
