/*
 * Holds the settings of one run, with the defaults that apply when an option is not given, and the
 * result of parsing a command line.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace host {

struct HostOptions {
    std::string scriptFile;
    std::string screenshotDir;
    // Unset means a fresh random seed; 0 is a seed like the others.
    std::optional<uint32_t> seed;
    std::string dataDir;
    std::string assetDir;
    std::string usedAssetsFile;
    eng::Size windowSize{640, 960};
    bool mute = false;
    bool headless = false;
    // At most one of frames and seconds is set when parsing succeeds.
    std::optional<long> frames;
    std::optional<double> seconds;
    int monkeyEvents = 0;
    bool failOnMissingAsset = false;
    bool refusePermissions = false;
    bool bench = false;
    bool help = false;
};

struct ParsedOptions {
    HostOptions options;
    // What is wrong with the command line; empty when it is good.
    std::string error;

    bool ok() const { return error.empty(); }
};

ParsedOptions parseHostOptions(const std::vector<std::string>& arguments);
const char* hostUsage();

}  // namespace host
