#include "tools/assetgen/Manifest.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "tools/assetgen/PathPattern.h"

namespace assetgen {
namespace {

using nlohmann::json;

const std::map<std::string, Shape>& shapeNames() {
    static const std::map<std::string, Shape> names = {{"rect", Shape::Rect},
                                                       {"roundrect", Shape::RoundRect},
                                                       {"ellipse", Shape::Ellipse},
                                                       {"frame", Shape::Frame},
                                                       {"none", Shape::None}};
    return names;
}

uint32_t fnv1a(const std::string& text) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

eng::Color4B fromHsv(float hue, float saturation, float value) {
    const float c = value * saturation;
    const float h = hue / 60.0f;
    const float x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h) % 6) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    const float m = value - c;
    auto channel = [m](float v) { return static_cast<uint8_t>(std::lround((v + m) * 255)); };
    return {channel(r), channel(g), channel(b), 255};
}

// A colour of its own for every picture without one, so that neighbours tell apart on screen.
eng::Color4B colourForPath(const std::string& path) {
    const uint32_t hash = fnv1a(path);
    const float hue = static_cast<float>(hash % 360);
    const float saturation = 0.45f + static_cast<float>((hash >> 9) % 30) / 100.0f;
    const float value = 0.70f + static_cast<float>((hash >> 17) % 25) / 100.0f;
    return fromHsv(hue, saturation, value);
}

bool parseHexColour(const std::string& text, eng::Color4B& colour) {
    if (text.size() != 7 || text[0] != '#') return false;
    if (!std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
        return false;
    }
    const unsigned long rgb = std::stoul(text.substr(1), nullptr, 16);
    colour = {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), 255};
    return true;
}

std::string fileStem(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

bool hasPictureExtension(const std::string& path) {
    auto endsWith = [&path](const std::string& suffix) {
        return path.size() > suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    return endsWith(".png") || endsWith(".jpg") || endsWith(".jpeg");
}

// Everything of a picture entry but its path and label, which differ per family member.
struct PictureTemplate {
    PictureSpec base;
    bool autoColour = true;
    std::string label;
    bool labelGiven = false;
};

bool readSize(const json& entry, PictureSpec& spec, std::string& error) {
    const json& size = entry.value("size", json());
    if (!size.is_array() || size.size() != 2 || !size[0].is_number_integer() || !size[1].is_number_integer() ||
        size[0].get<int>() <= 0 || size[1].get<int>() <= 0) {
        error = "\"size\" must be [width, height] in whole pixels above 0";
        return false;
    }
    spec.width = size[0];
    spec.height = size[1];
    return true;
}

bool readShape(const json& entry, PictureSpec& spec, std::string& error) {
    const std::string name = entry.value("shape", std::string("rect"));
    const auto found = shapeNames().find(name);
    if (found == shapeNames().end()) {
        error = "unknown shape \"" + name + "\"";
        return false;
    }
    spec.shape = found->second;
    spec.border = entry.value("border", std::max(2, std::min(spec.width, spec.height) / 12));
    return true;
}

bool readColour(const json& entry, PictureTemplate& tmpl, std::string& error) {
    if (entry.contains("color")) {
        if (!entry["color"].is_string() || !parseHexColour(entry["color"], tmpl.base.color)) {
            error = "\"color\" must be written #rrggbb";
            return false;
        }
        tmpl.autoColour = false;
    }
    const int alpha = entry.value("alpha", 255);
    if (alpha < 0 || alpha > 255) {
        error = "\"alpha\" runs from 0 to 255";
        return false;
    }
    tmpl.base.color.a = static_cast<uint8_t>(alpha);
    return true;
}

bool readSheet(const json& entry, PictureSpec& spec, std::string& error) {
    if (!entry.contains("sheet")) return true;
    const json& sheet = entry["sheet"];
    SheetGrid grid;
    grid.rows = sheet.value("rows", 0);
    grid.cols = sheet.value("cols", 0);
    grid.frames = sheet.value("frames", grid.rows * grid.cols);
    if (grid.rows <= 0 || grid.cols <= 0 || grid.frames <= 0 || grid.frames > grid.rows * grid.cols) {
        error = "\"sheet\" needs rows and cols above 0 and at most rows x cols frames";
        return false;
    }
    if (spec.width % grid.cols != 0 || spec.height % grid.rows != 0) {
        error = "the size must divide evenly into the sheet's cells";
        return false;
    }
    spec.sheet = grid;
    return true;
}

bool readPictureTemplate(const json& entry, PictureTemplate& tmpl, std::string& error) {
    if (!readSize(entry, tmpl.base, error) || !readShape(entry, tmpl.base, error) ||
        !readColour(entry, tmpl, error) || !readSheet(entry, tmpl.base, error)) {
        return false;
    }
    if (entry.contains("label")) {
        if (!entry["label"].is_string()) {
            error = "\"label\" must be a string";
            return false;
        }
        tmpl.label = entry["label"];
        tmpl.labelGiven = true;
    }
    return true;
}

bool readPictureEntry(const json& entry, std::vector<PictureSpec>& out, std::string& where, std::string& error) {
    if (!entry.is_object() || !entry.contains("path") || !entry["path"].is_string()) {
        error = "an entry needs a \"path\" string";
        return false;
    }
    const std::string pattern = entry["path"];
    where = pattern;
    if (!hasPictureExtension(pattern)) {
        error = "a picture path ends in .png, .jpg or .jpeg";
        return false;
    }
    PathPattern paths;
    PictureTemplate tmpl;
    if (!paths.parse(pattern, entry.value("vars", json()), error) || !readPictureTemplate(entry, tmpl, error)) {
        return false;
    }
    for (const std::vector<std::string>& values : paths.combinations()) {
        PictureSpec spec = tmpl.base;
        spec.path = PathPattern::fill(pattern, values);
        spec.label = tmpl.labelGiven ? PathPattern::fill(tmpl.label, values) : fileStem(spec.path);
        if (tmpl.autoColour) {
            const uint8_t alpha = spec.color.a;
            spec.color = colourForPath(spec.path);
            spec.color.a = alpha;
        }
        out.push_back(std::move(spec));
    }
    return true;
}

bool readSoundEntry(const json& entry, std::vector<SoundSpec>& out, std::string& where, std::string& error) {
    SoundSpec spec;
    if (entry.is_string()) {
        spec.path = entry;
    } else if (entry.is_object() && entry.contains("path") && entry["path"].is_string()) {
        spec.path = entry["path"];
        spec.seconds = entry.value("seconds", spec.seconds);
    } else {
        error = "a sound is a path string or an object with a \"path\"";
        return false;
    }
    where = spec.path;
    if (spec.path.size() < 5 || spec.path.compare(spec.path.size() - 4, 4, ".mp3") != 0) {
        error = "only .mp3 sounds are made";
        return false;
    }
    if (!(spec.seconds > 0 && spec.seconds <= 600)) {
        error = "\"seconds\" must lie above 0 and at most 600";
        return false;
    }
    out.push_back(std::move(spec));
    return true;
}

template <typename Reader>
bool readList(const json& root, const char* key, const std::string& file, Reader reader) {
    if (!root.contains(key)) return true;
    if (!root[key].is_array()) {
        eng::log("assetgen: %s: \"%s\" must be an array", file.c_str(), key);
        return false;
    }
    bool ok = true;
    size_t index = 0;
    for (const json& entry : root[key]) {
        std::string where = "entry " + std::to_string(index++), error;
        bool read = false;
        try {
            read = reader(entry, where, error);
        } catch (const json::exception& e) {
            error = e.what();
        }
        if (!read) {
            eng::log("assetgen: %s: %s %s: %s", file.c_str(), key, where.c_str(), error.c_str());
            ok = false;
        }
    }
    return ok;
}

}  // namespace

bool readManifest(const std::string& file, Manifest& into) {
    std::ifstream in(file);
    if (!in) {
        eng::log("assetgen: cannot open manifest %s", file.c_str());
        return false;
    }
    const json root = json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        eng::log("assetgen: %s is not a JSON object", file.c_str());
        return false;
    }
    const bool picturesOk = readList(root, "images", file, [&](const json& e, std::string& w, std::string& err) {
        return readPictureEntry(e, into.pictures, w, err);
    });
    const bool soundsOk = readList(root, "sounds", file, [&](const json& e, std::string& w, std::string& err) {
        return readSoundEntry(e, into.sounds, w, err);
    });
    return picturesOk && soundsOk;
}

}  // namespace assetgen
