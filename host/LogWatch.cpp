#include "host/LogWatch.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/base/Log.h"

namespace host {

LogWatch::LogWatch() {
    eng::setLogSink([this](const std::string& line) {
        std::fprintf(stderr, "%s\n", line.c_str());
        if (reportsMissingAsset(line)) ++missingAssetLines_;
    });
}

LogWatch::~LogWatch() {
    eng::setLogSink(nullptr);
}

bool LogWatch::reportsMissingAsset(const std::string& line) {
    std::string lower(line);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* marker : {"missing", "not found", "cannot open", "can't open"})
        if (lower.find(marker) != std::string::npos) return true;
    return false;
}

}  // namespace host
