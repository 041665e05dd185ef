/*
 * Collects frame times under scene names and prints a summary table. record keeps the times in
 * arrival order; printTable sorts a copy of them, which median and rank rely on.
 */
#include "host/FrameBench.h"

#include <algorithm>
#include <cstdio>

namespace host {
namespace {

// The value below which `fraction` of the sorted times lie (nearest rank).
double rank(const std::vector<double>& sorted, double fraction) {
    // Adding 0.5 rounds to the nearest index: ten times at 0.9 give 0.9 * 9 + 0.5 = 8.6, so index
    // 8. The list must not be empty.
    const size_t index = static_cast<size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(index, sorted.size() - 1)];
}

double median(const std::vector<double>& sorted) {
    const size_t n = sorted.size();
    return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

}  // namespace

void FrameBench::record(const std::string& scene, double milliseconds) {
    auto [entry, added] = times_.try_emplace(scene);
    // Only the first frame of a scene adds its name, so the rows come without duplicates.
    if (added) order_.push_back(scene);
    entry->second.push_back(milliseconds);
}

void FrameBench::printTable(std::ostream& out) const {
    char row[160];
    std::snprintf(row, sizeof row, "%-28s %8s %10s %10s %10s\n", "scene", "frames", "median ms", "p90 ms",
                  "max ms");
    out << row;
    for (const std::string& scene : order_) {
        std::vector<double> sorted = times_.at(scene);
        std::sort(sorted.begin(), sorted.end());
        std::snprintf(row, sizeof row, "%-28s %8zu %10.3f %10.3f %10.3f\n", scene.c_str(), sorted.size(),
                      median(sorted), rank(sorted, 0.9), sorted.back());
        out << row;
    }
}

}  // namespace host
