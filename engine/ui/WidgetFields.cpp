/*
 * Every typed read takes the same path: field() finds the key, the JSON type is checked before
 * get() converts, and a mismatch goes through warnShape(), which puts file, widget name and key
 * path into one log line. The check has to come first because get() can throw on a value of
 * another type. Values bound for a float also pass through clamped(). The reader holds the JSON
 * entry and the file name by reference, so both must outlive it.
 */
#include "engine/ui/WidgetFields.h"

#include <limits>

#include "engine/base/Log.h"

namespace eng::ui {
namespace {

// No layout needs numbers this large; a broken file's are held to it, so that whatever uses a
// size, a position or a margin stays well inside the range of its types.
constexpr double kLargestNumber = 100000;

// The size is tested before the elements are touched, since indexing a const JSON array past its
// end is undefined.
bool isNumberPair(const nlohmann::json& value) {
    return value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number();
}

// Only whole numbers pass, so 255.0 is refused. An unsigned value too large for int64_t wraps to a
// negative one, as 18446744073709551615 does to -1, and fails the lower bound.
bool isByte(const nlohmann::json& value) {
    return value.is_number_integer() && value.get<int64_t>() >= 0 && value.get<int64_t>() <= 255;
}

}  // namespace

// Without a string under "name" the name stays empty, and nothing is logged for it.
WidgetFields::WidgetFields(const nlohmann::json& entry, const std::string& file)
    : entry_(entry), file_(file) {
    const auto it = entry.find("name");
    if (it != entry.end() && it->is_string()) name_ = it->get<std::string>();
}

// Keeps the owner's widget name and extends its key path, so warnings point at the full place:
// "left" read from an object under "margin" is reported as "margin.left". The file reference binds
// to the string itself, not to the owner, so the owner may go first.
WidgetFields::WidgetFields(const nlohmann::json& nested, const WidgetFields& owner, const char* key)
    : entry_(nested), file_(owner.file_), name_(owner.name_), keyPrefix_(owner.keyPrefix_ + key + ".") {}

void WidgetFields::warn(const std::string& message) const {
    log("LayoutReader: %s: widget \"%s\": %s", file_.c_str(), name_.c_str(), message.c_str());
}

void WidgetFields::warnShape(const char* key, const char* shape) const {
    warn("\"" + keyPrefix_ + key + "\" is not " + shape + "; ignored");
}

// Points into the entry and stays valid only while that JSON is unchanged. An explicit null counts
// as present, so the typed reads report it as a wrong shape. On an entry that is not an object,
// find() gives end() and every field reads as absent.
const nlohmann::json* WidgetFields::field(const char* key) const {
    const auto it = entry_.find(key);
    return it == entry_.end() ? nullptr : &*it;
}

std::optional<std::string> WidgetFields::text(const char* key) const {
    const nlohmann::json* value = field(key);
    if (!value) return std::nullopt;
    if (!value->is_string()) {
        warnShape(key, "a string");
        return std::nullopt;
    }
    return value->get<std::string>();
}

// Expects a value already known to be a number. The comparison is made in double, before
// narrowing, because converting a double outside the range of float is undefined. For example,
// 250000 becomes 100000 and -250000 becomes -100000.
float WidgetFields::clamped(const char* key, const nlohmann::json& value) const {
    const double number = value.get<double>();
    if (number >= -kLargestNumber && number <= kLargestNumber) return static_cast<float>(number);
    warn("\"" + keyPrefix_ + key + "\" holds a number beyond " +
         std::to_string(static_cast<int>(kLargestNumber)) + " either way; held to it");
    return static_cast<float>(number < 0 ? -kLargestNumber : kLargestNumber);
}

std::optional<float> WidgetFields::number(const char* key) const {
    const nlohmann::json* value = field(key);
    if (!value) return std::nullopt;
    if (!value->is_number()) {
        warnShape(key, "a number");
        return std::nullopt;
    }
    return clamped(key, *value);
}

std::optional<int> WidgetFields::integer(const char* key) const {
    const nlohmann::json* value = field(key);
    if (!value) return std::nullopt;
    // Unsigned values are compared as uint64_t because the largest ones would wrap in int64_t and
    // could look small or negative. 2147483647 passes, 2147483648 does not, and a float such as
    // 3.0 is refused even though it is whole.
    const bool fits = value->is_number_unsigned()
                          ? value->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                          : value->is_number_integer() &&
                                value->get<int64_t>() >= std::numeric_limits<int>::min() &&
                                value->get<int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) {
        warnShape(key, "a whole number in the range of int");
        return std::nullopt;
    }
    return static_cast<int>(value->get<int64_t>());
}

std::optional<bool> WidgetFields::flag(const char* key) const {
    const nlohmann::json* value = field(key);
    if (!value) return std::nullopt;
    if (!value->is_boolean()) {
        warnShape(key, "true or false");
        return std::nullopt;
    }
    return value->get<bool>();
}

std::optional<Vec2> WidgetFields::point(const char* key) const {
    const nlohmann::json* value = field(key);
    if (!value) return std::nullopt;
    if (!isNumberPair(*value)) {
        warnShape(key, "[x, y]");
        return std::nullopt;
    }
    // Each coordinate is held to the bound by itself: [150000, 20] reads as 100000, 20.
    return Vec2{clamped(key, (*value)[0]), clamped(key, (*value)[1])};
}

std::optional<Size> WidgetFields::size(const char* key) const {
    const nlohmann::json* value = field(key);
    if (!value) return std::nullopt;
    // Negatives are refused here, before clamping, which would let them through. Zero is allowed.
    if (!isNumberPair(*value) || (*value)[0].get<double>() < 0 || (*value)[1].get<double>() < 0) {
        warnShape(key, "[width, height] without negatives");
        return std::nullopt;
    }
    return Size{clamped(key, (*value)[0]), clamped(key, (*value)[1])};
}

std::optional<Color3B> WidgetFields::color(const char* key) const {
    const nlohmann::json* value = field(key);
    if (!value) return std::nullopt;
    if (!value->is_array() || value->size() != 3 || !isByte((*value)[0]) || !isByte((*value)[1]) ||
        !isByte((*value)[2])) {
        warnShape(key, "[r, g, b] of 0 to 255");
        return std::nullopt;
    }
    return Color3B{(*value)[0].get<uint8_t>(), (*value)[1].get<uint8_t>(), (*value)[2].get<uint8_t>()};
}

std::optional<uint8_t> WidgetFields::byte(const char* key) const {
    const nlohmann::json* value = field(key);
    if (!value) return std::nullopt;
    if (!isByte(*value)) {
        warnShape(key, "a whole number from 0 to 255");
        return std::nullopt;
    }
    return value->get<uint8_t>();
}

std::optional<std::string> WidgetFields::word(const char* key,
                                              std::initializer_list<const char*> allowed) const {
    const std::optional<std::string> value = text(key);
    if (!value) return std::nullopt;
    // The match is exact, including case. A value that is no string was already logged by text(),
    // so it gives no second message.
    for (const char* candidate : allowed)
        if (*value == candidate) return value;
    std::string list;
    for (const char* candidate : allowed) list += (list.empty() ? "" : ", ") + std::string(candidate);
    warn("\"" + keyPrefix_ + key + "\" is \"" + *value + "\", not one of " + list + "; ignored");
    return std::nullopt;
}

// The result points into this entry; a nested WidgetFields built on it needs the same JSON kept
// alive.
const nlohmann::json* WidgetFields::object(const char* key) const {
    const nlohmann::json* value = field(key);
    if (!value) return nullptr;
    if (!value->is_object()) {
        warnShape(key, "an object");
        return nullptr;
    }
    return value;
}

const nlohmann::json* WidgetFields::array(const char* key) const {
    const nlohmann::json* value = field(key);
    if (!value) return nullptr;
    if (!value->is_array()) {
        warnShape(key, "a list");
        return nullptr;
    }
    return value;
}

}  // namespace eng::ui
