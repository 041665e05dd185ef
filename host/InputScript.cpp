/*
 * Turns the text of an input script into ScriptStep values and later fixes their coordinates for a
 * given screen. parseInputScript cuts the text into lines and words, parseStep looks the first
 * word up in kSyntax, and applyArgument converts the rest as that row's argument letters direct.
 * Problems travel upwards as strings, with "" for success, until parseInputScript puts the source
 * and line in front and stops at the first one. Parsing only records an anchor beside each
 * coordinate; placeOnScreen needs the visible size to resolve them, and has to run before anchored
 * points are used as world positions.
 */
#include "host/InputScript.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace host {
namespace {

// The longest wait or drag: a day, which no script needs and every frame count holds.
constexpr double kLongestSeconds = 86400;

// Argument letters: x and y a coordinate, s seconds, n a frame count, f a PNG file name,
// t a type or node name.
struct StepSyntax {
    const char* name;
    StepKind kind;
    const char* arguments;
    const char* usage;
};

// The length of `arguments` is also the number of words required after the step's name, and each
// letter's index becomes the coordinateIndex of applyArgument. Coordinates must therefore come
// first, as x, y, x, y: in "xyxys" the indices 0 to 3 are the two points and 4 is the seconds.
constexpr StepSyntax kSyntax[] = {
    {"wait", StepKind::WAIT, "s", "wait <seconds>"},
    {"frames", StepKind::FRAMES, "n", "frames <n>"},
    {"tap", StepKind::TAP, "xy", "tap <x> <y>"},
    {"press", StepKind::PRESS, "xy", "press <x> <y>"},
    {"move", StepKind::MOVE, "xy", "move <x> <y>"},
    {"release", StepKind::RELEASE, "xy", "release <x> <y>"},
    {"drag", StepKind::DRAG, "xyxys", "drag <x1> <y1> <x2> <y2> <seconds>"},
    {"back", StepKind::BACK, "", "back"},
    {"screenshot", StepKind::SCREENSHOT, "f", "screenshot <file.png>"},
    {"expect-scene", StepKind::EXPECT_SCENE, "t", "expect-scene <TypeName>"},
    {"expect-dialog", StepKind::EXPECT_DIALOG, "", "expect-dialog"},
    {"expect-no-dialog", StepKind::EXPECT_NO_DIALOG, "", "expect-no-dialog"},
    {"expect-shown", StepKind::EXPECT_SHOWN, "t", "expect-shown <name>"},
    {"expect-hidden", StepKind::EXPECT_HIDDEN, "t", "expect-hidden <name>"},
    {"expect-end", StepKind::EXPECT_END, "", "expect-end"},
};

const StepSyntax* findSyntax(const std::string& name) {
    for (const StepSyntax& syntax : kSyntax)
        if (name == syntax.name) return &syntax;
    return nullptr;
}

// Without a '#', find returns npos and substr keeps the whole line. "tap 10 20 # start" gives
// three words, a blank or comment-only line none. Extraction skips all white space, so a '\r' left
// at the end of a line does no harm.
std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line.substr(0, line.find('#')));
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// from_chars ignores the locale, so the decimal separator is a point everywhere. Comparing `last`
// with `end` refuses trailing characters as in "12px", and isfinite refuses "inf" and "nan", which
// from_chars itself accepts.
bool parseNumber(const std::string& word, double& value) {
    const char* end = word.data() + word.size();
    auto [last, error] = std::from_chars(word.data(), end, value);
    return error == std::errc() && last == end && std::isfinite(value);
}

// A name that stays inside the screenshot folder: relative, without "..".
bool staysInside(const std::string& name) {
    const std::filesystem::path path(name);
    // The root checks are separate because a Windows path such as "C:a.png" has a root name
    // without being absolute.
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    // Compares whole path components, so "a/../b.png" is refused while "a..b.png" passes.
    for (const auto& part : path)
        if (part == "..") return false;
    return true;
}

bool endsWith(const std::string& text, const std::string& suffix) {
    // The size must be strictly greater, so a bare ".png" is refused. The comparison is
    // case-sensitive.
    return text.size() > suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A coordinate may end in "c" (it keeps its place relative to the centre) or, for x, "r" and,
// for y, "t" (it keeps its distance from the right or top edge).
Anchor anchorOf(const std::string& word, char letter) {
    // A lone "c" has no number in front of it; it stays as written and parseNumber then refuses
    // it. The same happens to an edge letter on the wrong axis, such as "10r" for y.
    if (word.size() < 2) return Anchor::AS_WRITTEN;
    const char last = word.back();
    if (last == 'c') return Anchor::CENTRE;
    if ((letter == 'x' && last == 'r') || (letter == 'y' && last == 't')) return Anchor::FAR_EDGE;
    return Anchor::AS_WRITTEN;
}

// Stores one argument into the step; returns what is wrong with it, or "".
std::string applyArgument(char letter, const std::string& word, int coordinateIndex, ScriptStep& step) {
    double value = 0;
    switch (letter) {
        case 'x':
        case 'y': {
            const Anchor anchor = anchorOf(word, letter);
            // The anchor letter has to go before parsing, since parseNumber accepts nothing after
            // the number: "40r" is stored as 40 with FAR_EDGE.
            const std::string number = anchor == Anchor::AS_WRITTEN ? word : word.substr(0, word.size() - 1);
            if (!parseNumber(number, value)) return "'" + word + "' is not a number";
            eng::Vec2& point = coordinateIndex < 2 ? step.point : step.end;
            (letter == 'x' ? point.x : point.y) = static_cast<float>(value);
            step.anchors[coordinateIndex] = anchor;
            return "";
        }
        case 's':
            if (!parseNumber(word, value) || value < 0 || value > kLongestSeconds)
                return "'" + word + "' is not a number of seconds >= 0 and <= 86400";
            step.seconds = value;
            return "";
        case 'n':
            // The value is tested, not its spelling, so "2.0" and "1e3" count as whole numbers.
            // The upper limit keeps the cast to int in range.
            if (!parseNumber(word, value) || value < 0 || value != std::floor(value) || value > 1e9)
                return "'" + word + "' is not a whole number of frames >= 0";
            step.frames = static_cast<int>(value);
            return "";
        case 'f':
            if (!endsWith(word, ".png")) return "'" + word + "' is not a .png file name";
            if (!staysInside(word)) return "'" + word + "' is not a file name inside the screenshot folder";
            step.text = word;
            return "";
        default:
            step.text = word;
            return "";
    }
}

// Fills `step` from the words of one line; returns what is wrong with the line, or "".
std::string parseStep(const std::vector<std::string>& words, ScriptStep& step) {
    // Needs at least one word; parseInputScript skips empty lines before it calls this.
    const StepSyntax* syntax = findSyntax(words[0]);
    if (!syntax) return "unknown step '" + words[0] + "'";
    step.kind = syntax->kind;
    const size_t expected = std::strlen(syntax->arguments);
    if (words.size() - 1 != expected) return std::string("expected: ") + syntax->usage;
    for (size_t i = 0; i < expected; ++i) {
        const std::string problem =
            applyArgument(syntax->arguments[i], words[i + 1], static_cast<int>(i), step);
        if (!problem.empty()) return problem + " (" + syntax->usage + ")";
    }
    return "";
}

}  // namespace

ParsedScript parseInputScript(const std::string& text, const std::string& source) {
    ParsedScript script;
    std::istringstream in(text);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank lines are skipped, so that errors and steps carry the line number
        // an editor shows.
        ++lineNumber;
        const std::vector<std::string> words = splitWords(line);
        if (words.empty()) continue;
        ScriptStep step;
        step.line = lineNumber;
        const std::string problem = parseStep(words, step);
        if (!problem.empty()) {
            script.error = source + ":" + std::to_string(lineNumber) + ": " + problem;
            // A failed parse returns no steps at all, so a caller cannot play the first half of a
            // broken script.
            script.steps.clear();
            return script;
        }
        // Tested once the new line has parsed, so a malformed line after expect-end is reported
        // for its own mistake. Blank lines and comments may still follow.
        if (!script.steps.empty() && script.steps.back().kind == StepKind::EXPECT_END) {
            script.error = source + ":" + std::to_string(lineNumber) + ": nothing can follow expect-end";
            script.steps.clear();
            return script;
        }
        script.steps.push_back(step);
    }
    return script;
}

namespace {

// `spare` is the visible size minus the design size. With a design 1000 wide and 1200 visible it
// is 200: a written 900 becomes 1000 for CENTRE, still 400 from the middle, and 1100 for FAR_EDGE,
// still 100 from the edge.
float placed(float written, Anchor anchor, float spare) {
    switch (anchor) {
        case Anchor::CENTRE:
            return written + spare / 2;
        case Anchor::FAR_EDGE:
            return written + spare;
        case Anchor::AS_WRITTEN:
            break;
    }
    return written;
}

}  // namespace

void placeOnScreen(std::vector<ScriptStep>& steps, const eng::Size& design, const eng::Size& visible) {
    // Without a design size there is nothing to measure the spare room against, so anchored
    // coordinates keep their written values.
    const bool hasDesign = design.width > 0 && design.height > 0;
    const float spareWidth = hasDesign ? visible.width - design.width : 0;
    const float spareHeight = hasDesign ? visible.height - design.height : 0;
    for (ScriptStep& step : steps) {
        step.point.x = placed(step.point.x, step.anchors[0], spareWidth);
        step.point.y = placed(step.point.y, step.anchors[1], spareHeight);
        step.end.x = placed(step.end.x, step.anchors[2], spareWidth);
        step.end.y = placed(step.end.y, step.anchors[3], spareHeight);
        // The points are now world coordinates; resetting the anchors keeps a second call from
        // shifting them again.
        for (Anchor& anchor : step.anchors) anchor = Anchor::AS_WRITTEN;
    }
}

}  // namespace host
