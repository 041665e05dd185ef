/*
 * Turns a JSON manifest into flat lists of pictures and sounds. readManifest parses the text and
 * lets readList walk each list, handing every entry to its reader. A picture entry is first read
 * into a PictureTemplate, then copied once for each combination of its path variables. The helpers
 * return false and set `error`; readList logs that together with `where`, the entry's path once
 * known, and goes on with the next entry. One broken entry thus costs only itself, but makes the
 * final result false.
 */
#include "tools/assetgen/Manifest.h"

#include <algorithm>
#include <cctype>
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

// The lookup is case sensitive, so "Rect" is reported as an unknown shape.
const std::map<std::string, Shape>& shapeNames() {
    static const std::map<std::string, Shape> names = {
        {"rect", Shape::Rect},   {"roundrect", Shape::RoundRect}, {"ellipse", Shape::Ellipse},
        {"frame", Shape::Frame}, {"fill", Shape::Fill},           {"house", Shape::House},
        {"none", Shape::None}};
    return names;
}

// Automatic picture colours derive from this value, so a change here recolours them. The
// multiplication wraps at 32 bits, which unsigned arithmetic defines, and reading unsigned chars
// gives the same hash for bytes above 127 on every platform.
uint32_t fnv1a(const std::string& text) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

// Expects a hue from 0 to below 360 and the other two from 0 to 1; a negative hue could index
// before the table. For hue 30, saturation 0.5 and value 0.8, c is 0.4, x is 0.2 and m is 0.4.
// Sector 0 then gives 0.8, 0.6, 0.4, or 204, 153, 102.
eng::Color4B fromHsv(float hue, float saturation, float value) {
    const float c = value * saturation;
    const float h = hue / 60.0f;
    const float x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
    // The colour wheel in six sectors of 60 degrees, each with its own order of the channels.
    const float sectors[6][3] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
    const float* rgb = sectors[static_cast<int>(h) % 6];
    const float m = value - c;
    auto channel = [m](float v) { return static_cast<uint8_t>(std::lround((v + m) * 255)); };
    return {channel(rgb[0]), channel(rgb[1]), channel(rgb[2]), 255};
}

// A colour of its own for every picture without one, so that neighbours tell apart on screen.
eng::Color4B colourForPath(const std::string& path) {
    // The hash depends on the path alone, so a picture keeps its colour from run to run.
    // Saturation ends up between 0.45 and 0.74 and value between 0.70 and 0.94, which avoids greys
    // and very dark tones.
    const uint32_t hash = fnv1a(path);
    const float hue = static_cast<float>(hash % 360);
    const float saturation = 0.45f + static_cast<float>((hash >> 9) % 30) / 100.0f;
    const float value = 0.70f + static_cast<float>((hash >> 17) % 25) / 100.0f;
    return fromHsv(hue, saturation, value);
}

bool parseHexColour(const std::string& text, eng::Color4B& colour) {
    if (text.size() != 7 || text[0] != '#') return false;
    // Checking every digit first keeps std::stoul from throwing, and from accepting a sign or
    // stopping early at a stray letter.
    if (!std::all_of(text.begin() + 1, text.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
        return false;
    }
    const unsigned long rgb = std::stoul(text.substr(1), nullptr, 16);
    // The casts keep the low eight bits: 0x336699 shifted by 16 is 0x33, by 8 is 0x3366, cut to
    // 0x66. Alpha is set to opaque here, so a separate alpha has to be applied afterwards.
    colour = {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb),
              255};
    return true;
}

std::string fileStem(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Searches the name rather than the whole path, so a dot in a folder isn't taken for the
    // extension. "ui.v2/a.b.png" gives "a.b".
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

bool hasPictureExtension(const std::string& path) {
    auto endsWith = [&path](const std::string& suffix) {
        // The path must be longer than the suffix, so a bare ".png" is refused; the comparison is
        // case sensitive.
        return path.size() > suffix.size() &&
               path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    return endsWith(".png") || endsWith(".jpg") || endsWith(".jpeg");
}

// Everything of a picture entry but its path and label, which differ per family member.
struct PictureTemplate {
    PictureEntry base;
    // Stays true until a "color" is read; the colour is then chosen per member, from its filled
    // path.
    bool autoColour = true;
    std::string label;
    // Tells an empty label, which is kept, from a missing one, which is replaced by the file's
    // stem.
    bool labelGiven = false;
};

bool readSize(const json& entry, PictureEntry& item, std::string& error) {
    const json& size = entry.value("size", json());
    // The type tests come before get<int>(), and the array tests before the indexing. A size
    // written 90.0 is a float in JSON and is refused.
    if (!size.is_array() || size.size() != 2 || !size[0].is_number_integer() ||
        !size[1].is_number_integer() || size[0].get<int>() <= 0 || size[1].get<int>() <= 0) {
        error = "\"size\" must be [width, height] in whole pixels above 0";
        return false;
    }
    item.width = size[0];
    item.height = size[1];
    return true;
}

bool readShape(const json& entry, PictureEntry& item, std::string& error) {
    const std::string name = entry.value("shape", std::string("rect"));
    const auto found = shapeNames().find(name);
    if (found == shapeNames().end()) {
        error = "unknown shape \"" + name + "\"";
        return false;
    }
    item.shape = found->second;
    // Uses the size, so readSize must have run. The default is a twelfth of the shorter side but
    // at least 2: a 90 by 60 picture gets 5, a 12 by 12 one gets 2.
    item.border = entry.value("border", std::max(2, std::min(item.width, item.height) / 12));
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
    // Must follow the colour, since parseHexColour resets alpha to 255. It is stored even without
    // a "color", because the expansion into family members reads it from here.
    tmpl.base.color.a = static_cast<uint8_t>(alpha);
    return true;
}

bool readSheet(const json& entry, PictureEntry& item, std::string& error) {
    if (!entry.contains("sheet")) return true;
    const json& sheet = entry["sheet"];
    SheetGrid grid;
    // A default of 0 makes missing rows or cols fail the test below, while missing frames mean a
    // full grid.
    grid.rows = sheet.value("rows", 0);
    grid.cols = sheet.value("cols", 0);
    grid.frames = sheet.value("frames", grid.rows * grid.cols);
    if (grid.rows <= 0 || grid.cols <= 0 || grid.frames <= 0 || grid.frames > grid.rows * grid.cols) {
        error = "\"sheet\" needs rows and cols above 0 and at most rows x cols frames";
        return false;
    }
    // Cells must be whole pixels: 64 by 32 with 2 rows and 4 cols gives cells of 16 by 16, while 3
    // cols would leave a remainder. Rows and cols are already known to be above 0, so the
    // remainder is defined.
    if (item.width % grid.cols != 0 || item.height % grid.rows != 0) {
        error = "the size must divide evenly into the sheet's cells";
        return false;
    }
    item.sheet = grid;
    return true;
}

bool readFraction(const json& value, float& into) {
    if (!value.is_number()) return false;
    const double number = value.get<double>();
    // Compares as double, before narrowing: 1.00000001 is refused although it would round to 1 as
    // a float. The negated form would also turn away a NaN.
    if (!(number >= 0 && number <= 1)) return false;
    into = static_cast<float>(number);
    return true;
}

bool readUnitPoint(const json& value, UnitPoint& point) {
    return value.is_array() && value.size() == 2 && readFraction(value[0], point.x) &&
           readFraction(value[1], point.y);
}

// On failure `points` may already hold the corners read so far; the callers then drop the whole
// entry.
bool readUnitPoints(const json& value, size_t fewest, std::vector<UnitPoint>& points) {
    if (!value.is_array() || value.size() < fewest) return false;
    for (const json& item : value) {
        UnitPoint point;
        if (!readUnitPoint(item, point)) return false;
        points.push_back(point);
    }
    return true;
}

// The first key present decides, in the order polygon, circle, line. A broken polygon is an error
// even if the same mark also holds a valid circle.
bool readMarkGeometry(const json& entry, Mark& mark, std::string& error) {
    if (entry.contains("polygon")) {
        mark.kind = Mark::Kind::Polygon;
        if (readUnitPoints(entry["polygon"], 3, mark.points)) return true;
        error = "a \"polygon\" lists at least three [x, y] points from 0 to 1";
    } else if (entry.contains("circle")) {
        mark.kind = Mark::Kind::Circle;
        const json& circle = entry["circle"];
        UnitPoint centre;
        if (circle.is_array() && circle.size() == 3 && readFraction(circle[0], centre.x) &&
            readFraction(circle[1], centre.y) && readFraction(circle[2], mark.size) && mark.size > 0) {
            mark.points = {centre};
            return true;
        }
        error = "a \"circle\" is [x, y, radius], each from 0 to 1";
    } else if (entry.contains("line")) {
        mark.kind = Mark::Kind::Line;
        // The reader only enforces a minimum, so the second test is what refuses a line of three
        // points.
        if (readUnitPoints(entry["line"], 2, mark.points) && mark.points.size() == 2 &&
            entry.contains("width") && readFraction(entry["width"], mark.size) && mark.size > 0) {
            return true;
        }
        error = "a \"line\" is [[x1, y1], [x2, y2]] with a \"width\", each from 0 to 1";
    } else {
        error = "a mark is a \"polygon\", a \"circle\" or a \"line\"";
    }
    return false;
}

bool readMarks(const json& entry, PictureEntry& item, std::string& error) {
    if (!entry.contains("marks")) return true;
    if (!entry["marks"].is_array()) {
        error = "\"marks\" must be an array";
        return false;
    }
    for (const json& markEntry : entry["marks"]) {
        if (!markEntry.is_object()) {
            error = "a mark is an object";
            return false;
        }
        Mark mark;
        // One bad mark fails the whole picture, so no picture is made with part of its marks.
        if (!readMarkGeometry(markEntry, mark, error)) return false;
        if (markEntry.contains("color")) {
            eng::Color4B colour;
            if (!markEntry["color"].is_string() || !parseHexColour(markEntry["color"], colour)) {
                error = "a mark's \"color\" must be written #rrggbb";
                return false;
            }
            mark.color = colour;
        }
        // Keeps the manifest's order of the marks.
        item.marks.push_back(std::move(mark));
    }
    return true;
}

bool readLabelBox(const json& entry, PictureEntry& item, std::string& error) {
    if (!entry.contains("labelBox")) return true;
    const json& value = entry["labelBox"];
    UnitBox box;
    // The array tests must come first, as the others index into it. Each number may be valid while
    // the box is not: x 0.5 with width 0.6 ends at 1.1.
    if (!value.is_array() || value.size() != 4 || !readFraction(value[0], box.x) ||
        !readFraction(value[1], box.y) || !readFraction(value[2], box.width) ||
        !readFraction(value[3], box.height) || box.width <= 0 || box.height <= 0 || box.x + box.width > 1 ||
        box.y + box.height > 1) {
        error = "\"labelBox\" is [x, y, width, height] inside the picture, in fractions from 0 to 1";
        return false;
    }
    item.labelBox = box;
    return true;
}

bool readPictureTemplate(const json& entry, PictureTemplate& tmpl, std::string& error) {
    // Size goes first, since the default border and the sheet's cells are worked out from it. The
    // chain stops at the first failure, so `error` names the first problem.
    if (!readSize(entry, tmpl.base, error) || !readShape(entry, tmpl.base, error) ||
        !readColour(entry, tmpl, error) || !readSheet(entry, tmpl.base, error) ||
        !readMarks(entry, tmpl.base, error) || !readLabelBox(entry, tmpl.base, error)) {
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

bool readPictureEntry(const json& entry, std::vector<PictureEntry>& out, std::string& where,
                      std::string& error) {
    if (!entry.is_object() || !entry.contains("path") || !entry["path"].is_string()) {
        error = "an entry needs a \"path\" string";
        return false;
    }
    // Stored in `where` before the remaining checks, so that their messages name the path instead
    // of the entry's number.
    const std::string pattern = entry["path"];
    where = pattern;
    if (!hasPictureExtension(pattern)) {
        error = "a picture path ends in .png, .jpg or .jpeg";
        return false;
    }
    PathPattern paths;
    PictureTemplate tmpl;
    // Everything is validated before the first append, so a broken entry adds no member of its
    // family.
    if (!paths.parse(pattern, entry.value("vars", json()), error) ||
        !readPictureTemplate(entry, tmpl, error)) {
        return false;
    }
    // Path and label are filled from the same values, so a label can repeat the variables of its
    // path. Without a label, each member takes the stem of its own filled path.
    for (const std::vector<std::string>& values : paths.combinations()) {
        PictureEntry item = tmpl.base;
        item.path = PathPattern::fill(pattern, values);
        item.label = tmpl.labelGiven ? PathPattern::fill(tmpl.label, values) : fileStem(item.path);
        if (tmpl.autoColour) {
            // Saved first because colourForPath returns an opaque colour, which would lose the
            // entry's "alpha".
            const uint8_t alpha = item.color.a;
            item.color = colourForPath(item.path);
            item.color.a = alpha;
        }
        out.push_back(std::move(item));
    }
    return true;
}

bool readSoundEntry(const json& entry, std::vector<SoundEntry>& out, std::string& where, std::string& error) {
    SoundEntry item;
    if (entry.is_string()) {
        item.path = entry;
    } else if (entry.is_object() && entry.contains("path") && entry["path"].is_string()) {
        item.path = entry["path"];
        // Passing the current value as the fallback keeps the default length of the struct when
        // "seconds" is missing.
        item.seconds = entry.value("seconds", item.seconds);
    } else {
        error = "a sound is a path string or an object with a \"path\"";
        return false;
    }
    where = item.path;
    // The length test also protects the subtraction, which would wrap for a path under four
    // characters, and refuses a bare ".mp3".
    if (item.path.size() < 5 || item.path.compare(item.path.size() - 4, 4, ".mp3") != 0) {
        error = "only .mp3 sounds are made";
        return false;
    }
    if (!(item.seconds > 0 && item.seconds <= 600)) {
        error = "\"seconds\" must lie above 0 and at most 600";
        return false;
    }
    out.push_back(std::move(item));
    return true;
}

template <typename Reader>
bool readList(const json& root, const char* key, const std::string& file, Reader reader) {
    // A missing list is no error, so a manifest may hold only pictures or only sounds.
    if (!root.contains(key)) return true;
    if (!root[key].is_array()) {
        eng::log("assetgen: %s: \"%s\" must be an array", file.c_str(), key);
        return false;
    }
    bool ok = true;
    size_t index = 0;
    for (const json& entry : root[key]) {
        // The reader replaces `where` once it knows the path; until then the log says, for
        // instance, "entry 0", counted from the start of this list.
        std::string where = "entry " + std::to_string(index++), error;
        bool read = false;
        // Optional fields are read with value(), which throws if the stored type doesn't fit, such
        // as a number for "shape". Catching it here, inside the loop, turns that into an ordinary
        // logged error and lets the following entries be read.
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
    // The last argument turns exceptions off, so malformed text comes back as a discarded value
    // and is caught by the next test.
    const json root = json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        eng::log("assetgen: %s is not a JSON object", file.c_str());
        return false;
    }
    // Each result is stored before they are combined. Joining the two calls with && would skip the
    // sounds, and their messages, once a picture had failed.
    const bool picturesOk =
        readList(root, "images", file, [&](const json& e, std::string& w, std::string& err) {
            return readPictureEntry(e, into.pictures, w, err);
        });
    const bool soundsOk =
        readList(root, "sounds", file, [&](const json& e, std::string& w, std::string& err) {
            return readSoundEntry(e, into.sounds, w, err);
        });
    return picturesOk && soundsOk;
}

}  // namespace assetgen
