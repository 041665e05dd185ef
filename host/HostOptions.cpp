/*
 * Turns the command line into HostOptions, or into an error message. parseHostOptions goes through
 * the arguments once: applyFlag takes the names that stand alone, and findValueOption looks up
 * those followed by a value in the table that valueOptions builds. Each table entry pairs a
 * reader, which checks and stores the value, with the wording for an error, so adding such an
 * option means adding one entry and its line in hostUsage. Parsing stops at the first bad
 * argument.
 */
#include "host/HostOptions.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>

namespace host {
namespace {

constexpr long kLargestWindowSide = 16384;
// More than anyone runs; the events are made up front, so the count has a bound.
constexpr long kMostMonkeyEvents = 1000000;
// About eleven and a half days.
constexpr double kLongestRunSeconds = 1e6;

// The whole text must be a number that fits: 12 passes, while 12px stops before the end, and an
// empty text, a leading plus sign or an overflow fails.
bool parseWhole(const std::string& text, long& value) {
    const char* end = text.data() + text.size();
    auto [last, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && last == end;
}

bool parseReal(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    auto [last, error] = std::from_chars(text.data(), end, value);
    // from_chars also reads inf and nan, and nan would slip through range tests such as that of
    // --seconds, where each comparison with it is false.
    return error == std::errc() && last == end && std::isfinite(value);
}

bool parseWindowSize(const std::string& text, eng::Size& size) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    long width = 0;
    long height = 0;
    // 640x960 splits at the first x into 640 and 960; 640x960x2 leaves 960x2 as the height, which
    // parseWhole refuses.
    if (!parseWhole(text.substr(0, x), width) || !parseWhole(text.substr(x + 1), height)) return false;
    if (width < 1 || height < 1 || width > kLargestWindowSide || height > kLargestWindowSide) return false;
    // Whole numbers up to 16384 fit a float exactly, so nothing is lost here.
    size = {static_cast<float>(width), static_cast<float>(height)};
    return true;
}

using ValueReader = std::function<bool(const std::string&, HostOptions&)>;

struct ValueOption {
    const char* name;
    // Ends the sentence in both error messages, so it has to read well after "needs" and after
    // "expected".
    const char* expected;
    ValueReader read;
};

const std::vector<ValueOption>& valueOptions() {
    // Built on the first call and kept, which keeps the pointers from findValueOption valid.
    static const std::vector<ValueOption> options = {
        {"--script", "a file",
         [](const std::string& v, HostOptions& o) {
             // Stored even when empty; the false result then makes parseHostOptions report an
             // error.
             o.scriptFile = v;
             return !v.empty();
         }},
        {"--screenshot-dir", "a folder",
         [](const std::string& v, HostOptions& o) {
             o.screenshotDir = v;
             return !v.empty();
         }},
        {"--data-dir", "a folder",
         [](const std::string& v, HostOptions& o) {
             o.dataDir = v;
             return !v.empty();
         }},
        {"--assets", "a folder",
         [](const std::string& v, HostOptions& o) {
             o.assetDir = v;
             return !v.empty();
         }},
        {"--used-assets", "a file",
         [](const std::string& v, HostOptions& o) {
             o.usedAssetsFile = v;
             return !v.empty();
         }},
        {"--seed", "a whole number from 0 to 4294967295",
         [](const std::string& v, HostOptions& o) {
             long seed = 0;
             // Checked before the cast, which would turn 4294967296 into 0 and -1 into 4294967295.
             if (!parseWhole(v, seed) || seed < 0 || seed > std::numeric_limits<uint32_t>::max())
                 return false;
             o.seed = static_cast<uint32_t>(seed);
             return true;
         }},
        {"--window", "WIDTHxHEIGHT, each from 1 to 16384, e.g. 640x960",
         [](const std::string& v, HostOptions& o) { return parseWindowSize(v, o.windowSize); }},
        {"--frames", "a whole number >= 1",
         [](const std::string& v, HostOptions& o) {
             long frames = 0;
             if (!parseWhole(v, frames) || frames < 1) return false;
             o.frames = frames;
             return true;
         }},
        {"--seconds", "a number of seconds > 0 and <= 1000000",
         [](const std::string& v, HostOptions& o) {
             double seconds = 0;
             if (!parseReal(v, seconds) || seconds <= 0 || seconds > kLongestRunSeconds) return false;
             o.seconds = seconds;
             return true;
         }},
        {"--monkey", "a whole number from 1 to 1000000",
         [](const std::string& v, HostOptions& o) {
             long events = 0;
             if (!parseWhole(v, events) || events < 1 || events > kMostMonkeyEvents) return false;
             // The bound just checked keeps the count well within int.
             o.monkeyEvents = static_cast<int>(events);
             return true;
         }},
    };
    return options;
}

// False means only that the name is no flag; parseHostOptions then looks for it among the options
// with a value.
bool applyFlag(const std::string& name, HostOptions& options) {
    if (name == "--mute") {
        options.mute = true;
    } else if (name == "--headless") {
        options.headless = true;
    } else if (name == "--fail-on-missing-asset") {
        options.failOnMissingAsset = true;
    } else if (name == "--refuse-permissions") {
        options.refusePermissions = true;
    } else if (name == "--bench") {
        options.bench = true;
    } else if (name == "--help" || name == "-h") {
        options.help = true;
    } else {
        return false;
    }
    return true;
}

const ValueOption* findValueOption(const std::string& name) {
    for (const ValueOption& option : valueOptions())
        if (name == option.name) return &option;
    return nullptr;
}

}  // namespace

ParsedOptions parseHostOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (applyFlag(name, parsed.options)) continue;
        const ValueOption* option = findValueOption(name);
        if (!option) {
            parsed.error = "unknown option '" + name + "'";
            return parsed;
        }
        // With --frames as the last argument the message is: --frames needs a whole number >= 1.
        if (i + 1 == arguments.size()) {
            parsed.error = name + " needs " + option->expected;
            return parsed;
        }
        // Steps past the value so that the loop does not read it as a name: for --frames 20
        // --mute, i goes from 0 to 1 here and the loop then moves it to 2. A repeated option
        // replaces the earlier value.
        const std::string& value = arguments[++i];
        if (!option->read(value, parsed.options)) {
            parsed.error = name + " '" + value + "': expected " + option->expected;
            return parsed;
        }
    }
    // Left until the end because the two may come in either order.
    if (parsed.options.frames && parsed.options.seconds)
        parsed.error = "give --frames or --seconds, not both";
    return parsed;
}

const char* hostUsage() {
    return "usage: lumarelle [options]\n"
           "  --window WxH             window (and frame) size in pixels, default 640x960\n"
           "  --headless               no window: manual clock, silent audio, as fast as possible\n"
           "  --mute                   no sound\n"
           "  --frames N | --seconds S stop after N frames or S seconds\n"
           "  --script FILE            play an input script (docs/input-scripts.md)\n"
           "  --screenshot-dir DIR     folder for the script's screenshots\n"
           "  --monkey N               N random taps, drags and back presses after the script\n"
           "  --seed N                 seed of the random stream (and of the monkey)\n"
           "  --data-dir DIR           storage folder; the album goes to DIR/album\n"
           "  --assets DIR             asset root, default the built pack\n"
           "  --fail-on-missing-asset  exit 3 when a log line reports a missing file\n"
           "  --used-assets FILE       at the end, list the asset files the run used in FILE\n"
           "  --refuse-permissions     answer every runtime permission request with a refusal\n"
           "  --bench                  headless 640x960 run that prints the median frame time per scene\n";
}

}  // namespace host
