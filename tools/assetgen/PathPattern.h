#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace assetgen {

// A path such as "content/map/house/map_%d.png" whose placeholders (%d or %s, left to right) are
// filled from one value list each, giving every combination in order (the last placeholder
// varies fastest).
class PathPattern {
public:
    // `vars` holds one entry per placeholder: {"from": a, "to": b} for the integers a..b, or an
    // array of numbers and strings. Returns false with `error` set when they do not fit together.
    bool parse(const std::string& pattern, const nlohmann::json& vars, std::string& error);

    // Each combination of values, one string per placeholder.
    std::vector<std::vector<std::string>> combinations() const;
    // Fills the placeholders of `text` (the pattern itself or a label) with one combination.
    static std::string fill(const std::string& text, const std::vector<std::string>& values);
    static size_t countPlaceholders(const std::string& text);

private:
    std::vector<std::vector<std::string>> valueLists_;
};

}  // namespace assetgen
