#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace eng::ui {

// Typed reads of one widget's entry in a layout file. A field that is absent reads as empty;
// one of the wrong shape is logged with the file and the widget's name and also reads as
// empty, so that the widget keeps its default. Numbers beyond 100 000 either way are logged and
// held to that bound.
class WidgetFields {
public:
    WidgetFields(const nlohmann::json& entry, const std::string& file);
    // The fields of an object nested under `key` of the owner's entry.
    WidgetFields(const nlohmann::json& nested, const WidgetFields& owner, const char* key);

    const std::string& widgetName() const { return name_; }

    std::optional<std::string> text(const char* key) const;
    std::optional<float> number(const char* key) const;
    // Within the range of int.
    std::optional<int> integer(const char* key) const;
    std::optional<bool> flag(const char* key) const;
    // [x, y]
    std::optional<Vec2> point(const char* key) const;
    // [width, height], neither negative.
    std::optional<Size> size(const char* key) const;
    // [r, g, b], each 0 to 255.
    std::optional<Color3B> color(const char* key) const;
    // 0 to 255.
    std::optional<uint8_t> byte(const char* key) const;
    // One of the given words.
    std::optional<std::string> word(const char* key, std::initializer_list<const char*> allowed) const;
    // A nested object, or null.
    const nlohmann::json* object(const char* key) const;
    // A nested array, or null.
    const nlohmann::json* array(const char* key) const;

    void warn(const std::string& message) const;

private:
    const nlohmann::json* field(const char* key) const;
    void warnShape(const char* key, const char* shape) const;
    float clamped(const char* key, const nlohmann::json& value) const;

    const nlohmann::json& entry_;
    const std::string& file_;
    std::string name_;
    std::string keyPrefix_;
};

}  // namespace eng::ui
