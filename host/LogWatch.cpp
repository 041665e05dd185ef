/*
 * Installs a log sink that captures this object, so the destructor has to clear it before the
 * captured pointer goes stale.
 */
#include "host/LogWatch.h"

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
    return eng::isAssetNotLoadedLine(line);
}

}  // namespace host
