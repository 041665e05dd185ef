#pragma once

#include <cstddef>
#include <string>

namespace host {

// The host's log sink: every engine log line goes to standard error, and the lines that
// report a missing file are counted (what --fail-on-missing-asset looks at).
class LogWatch {
public:
    LogWatch();
    ~LogWatch();
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;

    size_t missingAssetLines() const { return missingAssetLines_; }

    // A line reports a missing file when it contains "missing", "not found", "cannot open" or
    // "can't open", in any letter case.
    static bool reportsMissingAsset(const std::string& line);

private:
    size_t missingAssetLines_ = 0;
};

}  // namespace host
