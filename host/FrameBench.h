#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace host {

// Frame times (update and draw) per running scene, and the table --bench prints.
class FrameBench {
public:
    void record(const std::string& scene, double milliseconds);
    // One row per scene in the order first seen: frames, median, 90th percentile and worst.
    void printTable(std::ostream& out) const;

private:
    std::vector<std::string> order_;
    std::map<std::string, std::vector<double>> times_;
};

}  // namespace host
