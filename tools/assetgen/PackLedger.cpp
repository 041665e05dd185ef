/*
 * Compares the paths recorded in written_ during this run with the list stored by the previous
 * one. close() deletes old files that were not recorded again, then replaces the list. It has to
 * come after the last record(), since a path not yet recorded counts as stale.
 */
#include "tools/assetgen/PackLedger.h"

#include <filesystem>
#include <fstream>
#include <utility>

#include "engine/base/Log.h"

namespace assetgen {
namespace {

constexpr const char* kLedgerName = ".generated";

}  // namespace

PackLedger::PackLedger(std::string packDir) : packDir_(std::move(packDir)) {}

std::set<std::string> PackLedger::readPrevious() const {
    std::set<std::string> previous;
    std::ifstream in(std::filesystem::path(packDir_) / kLedgerName);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) previous.insert(line);
    }
    return previous;
}

bool PackLedger::close() {
    for (const std::string& stale : readPrevious()) {
        if (written_.count(stale) != 0) continue;
        std::error_code ec;
        std::filesystem::remove(std::filesystem::path(packDir_) / stale, ec);
    }
    // Opening with trunc empties the old list, so readPrevious() must have run before this point.
    std::ofstream out(std::filesystem::path(packDir_) / kLedgerName, std::ios::trunc);
    for (const std::string& path : written_) out << path << '\n';
    if (!out) {
        eng::log("assetgen: could not write the list of generated files in %s", packDir_.c_str());
        return false;
    }
    return true;
}

}  // namespace assetgen
