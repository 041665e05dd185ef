/*
 * Expands a text with %d and %s placeholders into concrete strings. parse() reads one value list
 * per placeholder into valueLists_ and checks that the counts agree. combinations() multiplies
 * those lists out, and fill() puts one combination into a text without touching the object's
 * state, so the same values can fill several texts.
 */
#include "tools/assetgen/PathPattern.h"

namespace assetgen {
namespace {

// The bounds test comes before text[i + 1] is read, so a '%' at the very end is plain text.
bool isPlaceholderAt(const std::string& text, size_t i) {
    return text[i] == '%' && i + 1 < text.size() && (text[i + 1] == 'd' || text[i + 1] == 's');
}

bool readValueList(const nlohmann::json& entry, std::vector<std::string>& values, std::string& error) {
    if (entry.is_object()) {
        if (!entry.contains("from") || !entry.contains("to") || !entry["from"].is_number_integer() ||
            !entry["to"].is_number_integer()) {
            error = "a range needs integer \"from\" and \"to\"";
            return false;
        }
        const long long from = entry["from"], to = entry["to"];
        if (to < from) {
            error = "a range must not run backwards";
            return false;
        }
        // Both ends are included: from 3 to 5 gives "3", "4", "5", and equal ends give one value.
        for (long long v = from; v <= to; ++v) values.push_back(std::to_string(v));
        return true;
    }
    if (!entry.is_array() || entry.empty()) {
        error = "each entry of \"vars\" is a range object or a non-empty array";
        return false;
    }
    for (const nlohmann::json& value : entry) {
        if (value.is_string()) {
            values.push_back(value.get<std::string>());
        } else if (value.is_number_integer()) {
            values.push_back(std::to_string(value.get<long long>()));
        } else {
            error = "values in \"vars\" are strings or integers";
            return false;
        }
    }
    return true;
}

}  // namespace

size_t PathPattern::countPlaceholders(const std::string& text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (isPlaceholderAt(text, i)) ++count;
    }
    return count;
}

bool PathPattern::parse(const std::string& pattern, const nlohmann::json& vars, std::string& error) {
    // A failed parse leaves the lists read so far in place, so combinations() is meaningful only
    // after parse() returned true.
    valueLists_.clear();
    if (!vars.is_null()) {
        if (!vars.is_array()) {
            error = "\"vars\" must be an array";
            return false;
        }
        for (const nlohmann::json& entry : vars) {
            valueLists_.emplace_back();
            if (!readValueList(entry, valueLists_.back(), error)) return false;
        }
    }
    const size_t placeholders = countPlaceholders(pattern);
    // Null "vars" leaves no lists, which fits only a path without placeholders.
    if (placeholders != valueLists_.size()) {
        error = "the path has " + std::to_string(placeholders) + " placeholder(s) but \"vars\" gives " +
                std::to_string(valueLists_.size());
        return false;
    }
    return true;
}

std::vector<std::vector<std::string>> PathPattern::combinations() const {
    // Starting from one empty combination makes a path without placeholders yield exactly one
    // result. With lists {1, 2} and {a, b}, the first pass gives [1], [2] and the second [1, a],
    // [1, b], [2, a], [2, b].
    std::vector<std::vector<std::string>> result(1);
    for (const std::vector<std::string>& list : valueLists_) {
        std::vector<std::vector<std::string>> grown;
        for (const std::vector<std::string>& prefix : result) {
            for (const std::string& value : list) {
                grown.push_back(prefix);
                grown.back().push_back(value);
            }
        }
        result = std::move(grown);
    }
    return result;
}

std::string PathPattern::fill(const std::string& text, const std::vector<std::string>& values) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Once the values run out, later placeholders are copied unchanged: "%d_%s" with only "7"
        // becomes "7_%s". Inserted values are not scanned again, so a '%d' inside a value stays as
        // it is.
        if (isPlaceholderAt(text, i) && next < values.size()) {
            out += values[next++];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace assetgen
