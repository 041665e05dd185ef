/*
 * Reads a particle emitter description from a plist into a ParticleConfig. readRootDict() flattens
 * the dictionary into a map of texts, DictReader turns entries into numbers, choices, colours and
 * blend factors, and the read functions copy these into the config. A missing key quietly gets a
 * fallback, while an unknown choice or an excessive particle count is logged and replaced. A value
 * that is not a number sets the reader's failed flag, which makes parseParticleConfig() return
 * nothing. The reader only refers to the map and the source name, so both must outlive it.
 */
#include "engine/particle/ParticleConfig.h"

#include <pugixml.hpp>

#include <charconv>
#include <map>
#include <utility>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace eng {
namespace {

// The plist value elements that an emitter file uses, kept as their text.
using PlistDict = std::map<std::string, std::pair<std::string, std::string>>;  // key -> (element, text)

std::optional<PlistDict> readRootDict(const std::string& xml, const std::string& source) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        log("particle: cannot parse %s (%s at offset %td)", source.c_str(), parsed.description(),
            parsed.offset);
        return std::nullopt;
    }
    const pugi::xml_node dict = document.child("plist").child("dict");
    if (!dict) {
        log("particle: %s has no plist dictionary", source.c_str());
        return std::nullopt;
    }
    PlistDict values;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        // By default pugixml drops comments and blank text between elements, so the node after a
        // key is its value element.
        const pugi::xml_node value = key.next_sibling();
        if (!value) break;
        // A repeated key overwrites the earlier entry. The element name is kept because <true/>
        // and <false/> have no text to tell them apart.
        values[key.text().get()] = {value.name(), value.text().get()};
    }
    return values;
}

class DictReader {
public:
    DictReader(const PlistDict& values, const std::string& source) : values_(values), source_(source) {}

    bool failed() const { return failed_; }
    bool has(const std::string& key) const { return values_.count(key) != 0; }

    float number(const std::string& key, float fallback = 0) {
        const auto found = values_.find(key);
        if (found == values_.end()) return fallback;
        const auto& [element, text] = found->second;
        if (element == "true") return 1;
        if (element == "false") return 0;
        float value = 0;
        // from_chars does not skip leading blanks, so the loop below does; a line break followed
        // by 12.5 still reads as 12.5.
        const char* begin = text.data();
        const char* end = begin + text.size();
        while (begin != end && (*begin == ' ' || *begin == '\n' || *begin == '\t')) ++begin;
        const auto [stop, error] = std::from_chars(begin, end, value);
        // Blank text ends here, and so does a number outside the range of float, such as 1e99.
        if (error != std::errc() || begin == end) {
            log("particle: %s: value of %s is not a number (\"%s\")", source_.c_str(), key.c_str(),
                text.c_str());
            failed_ = true;
            return fallback;
        }
        return value;
    }

    // A whole number that names one of a few choices; anything else is logged and gives nothing.
    std::optional<int> choice(const std::string& key, std::initializer_list<int> allowed) {
        // Compared as floats, so 1.0 matches 1 while 1.5 matches nothing. A missing key would read
        // as 0, which is why callers test has() first.
        const float value = number(key);
        for (int candidate : allowed)
            if (value == static_cast<float>(candidate)) return candidate;
        // A malformed value has already been logged by number() and rules out the whole config, so
        // it is not reported again.
        if (!failed_)
            log("particle: %s: unknown %s %s; the default is kept", source_.c_str(), key.c_str(),
                text(key).c_str());
        return std::nullopt;
    }

    std::string text(const std::string& key) const {
        const auto found = values_.find(key);
        return found == values_.end() ? "" : found->second.second;
    }

    // Adds the four channel endings to the prefix: "startColorVariance" reads
    // startColorVarianceRed and its three companions.
    Color4F color(const std::string& prefix) {
        return {number(prefix + "Red"), number(prefix + "Green"), number(prefix + "Blue"),
                number(prefix + "Alpha")};
    }

    // An absent key gives `fallback`, but a number outside the list gives nothing, so readBlend()
    // can tell the two apart.
    std::optional<BlendFactor> blendFactor(const std::string& key, BlendFactor fallback) {
        if (!has(key)) return fallback;
        // These are OpenGL's blend constants. The file's text is read as decimal, so 770 matches
        // 0x302 and becomes SRC_ALPHA.
        const std::optional<int> factor =
            choice(key, {0, 1, 0x300, 0x301, 0x302, 0x303, 0x304, 0x305, 0x306, 0x307});
        if (!factor) return std::nullopt;
        switch (*factor) {
            case 0:
                return BlendFactor::ZERO;
            case 1:
                return BlendFactor::ONE;
            case 0x300:
                return BlendFactor::SRC_COLOR;
            case 0x301:
                return BlendFactor::ONE_MINUS_SRC_COLOR;
            case 0x302:
                return BlendFactor::SRC_ALPHA;
            case 0x303:
                return BlendFactor::ONE_MINUS_SRC_ALPHA;
            case 0x304:
                return BlendFactor::DST_ALPHA;
            case 0x305:
                return BlendFactor::ONE_MINUS_DST_ALPHA;
            case 0x306:
                return BlendFactor::DST_COLOR;
            // Only 0x307 gets here, since choice() lets no other number through.
            default:
                return BlendFactor::ONE_MINUS_DST_COLOR;
        }
    }

private:
    const PlistDict& values_;
    const std::string& source_;
    // Set by number() and never cleared, so one test after all the reading covers every value.
    bool failed_ = false;
};

// Runs whatever the emitter mode is, as readRadiusMode() does; the keys a file leaves out give 0.
void readGravityMode(DictReader& in, ParticleConfig& config) {
    config.gravity = {in.number("gravityx"), in.number("gravityy")};
    config.speed = in.number("speed");
    config.speedVar = in.number("speedVariance");
    config.radialAccel = in.number("radialAcceleration");
    config.radialAccelVar = in.number("radialAccelVariance");
    config.tangentialAccel = in.number("tangentialAcceleration");
    config.tangentialAccelVar = in.number("tangentialAccelVariance");
}

void readRadiusMode(DictReader& in, ParticleConfig& config) {
    // The file's maximum radius becomes the start and its minimum the end.
    config.startRadius = in.number("maxRadius");
    config.startRadiusVar = in.number("maxRadiusVariance");
    config.endRadius = in.number("minRadius");
    config.endRadiusVar = in.number("minRadiusVariance");
    config.rotatePerSecond = in.number("rotatePerSecond");
    config.rotatePerSecondVar = in.number("rotatePerSecondVariance");
}

void readAppearance(DictReader& in, ParticleConfig& config) {
    config.startSize = in.number("startParticleSize");
    config.startSizeVar = in.number("startParticleSizeVariance");
    config.endSize = in.number("finishParticleSize");
    config.endSizeVar = in.number("finishParticleSizeVariance");
    config.startColor = in.color("startColor");
    config.startColorVar = in.color("startColorVariance");
    config.endColor = in.color("finishColor");
    config.endColorVar = in.color("finishColorVariance");
    config.startSpin = in.number("rotationStart");
    config.startSpinVar = in.number("rotationStartVariance");
    config.endSpin = in.number("rotationEnd");
    config.endSpinVar = in.number("rotationEndVariance");
    config.textureFileName = in.text("textureFileName");
}

// Our textures hold premultiplied colour, so a source factor of source alpha would weigh the
// colour by alpha twice; one gives what the file means.
void readBlend(DictReader& in, ParticleConfig& config) {
    const auto src = in.blendFactor("blendFuncSource", config.blend.src);
    const auto dst = in.blendFactor("blendFuncDestination", config.blend.dst);
    // One unknown factor keeps the default pair whole instead of mixing it with the file's other
    // factor.
    if (!src || !dst) return;
    // A file with 770 and 771 ends up with ONE and ONE_MINUS_SRC_ALPHA.
    config.blend = {*src == BlendFactor::SRC_ALPHA ? BlendFactor::ONE : *src, *dst};
}

ParticlePositionType readPositionType(DictReader& in) {
    if (!in.has("positionType")) return ParticlePositionType::FREE;
    // An unknown number counts as 0 after it is logged, so it gives FREE just as a missing key
    // does.
    switch (in.choice("positionType", {0, 1, 2}).value_or(0)) {
        case 1:
            return ParticlePositionType::RELATIVE;
        case 2:
            return ParticlePositionType::GROUPED;
        default:
            return ParticlePositionType::FREE;
    }
}

EmitterMode readEmitterMode(DictReader& in) {
    if (!in.has("emitterType")) return EmitterMode::GRAVITY;
    return in.choice("emitterType", {0, 1}).value_or(0) == 1 ? EmitterMode::RADIUS : EmitterMode::GRAVITY;
}

// At most ParticleConfig::kMostParticles; a larger count is logged and held to it.
int readMaxParticles(DictReader& in, const std::string& source) {
    const float count = in.number("maxParticles");
    // Written as a negated test so that NaN, which from_chars accepts as "nan", also gives 0.
    if (!(count > 0)) return 0;
    // Compared before the cast, so the value is known to fit an int; 250.7 becomes 250.
    if (count <= static_cast<float>(ParticleConfig::kMostParticles)) return static_cast<int>(count);
    log("particle: %s: maxParticles %s is more than %d; %d are used", source.c_str(),
        in.text("maxParticles").c_str(), ParticleConfig::kMostParticles, ParticleConfig::kMostParticles);
    return ParticleConfig::kMostParticles;
}

}  // namespace

std::optional<ParticleConfig> parseParticleConfig(const std::string& xml, const std::string& source) {
    const std::optional<PlistDict> values = readRootDict(xml, source);
    if (!values) return std::nullopt;
    DictReader in(*values, source);
    ParticleConfig config;
    // The one number read with a fallback other than 0.
    config.duration = in.number("duration", -1);
    config.maxParticles = readMaxParticles(in, source);
    config.life = in.number("particleLifespan");
    config.lifeVar = in.number("particleLifespanVariance");
    config.angle = in.number("angle");
    config.angleVar = in.number("angleVariance");
    config.positionVar = {in.number("sourcePositionVariancex"), in.number("sourcePositionVariancey")};
    config.mode = readEmitterMode(in);
    readGravityMode(in, config);
    readRadiusMode(in, config);
    readAppearance(in, config);
    readBlend(in, config);
    config.positionType = readPositionType(in);
    // Without a rate of its own, the file gets maxParticles / life, so both must be read by now:
    // 250 particles with a life of 2.5 give 100. If life is not positive, the division is skipped
    // and the field keeps its default.
    if (in.has("emissionRate")) {
        config.emissionRate = in.number("emissionRate");
    } else if (config.life > 0) {
        config.emissionRate = static_cast<float>(config.maxParticles) / config.life;
    }
    // Tested last, so that one pass logs each malformed number instead of stopping at the first.
    if (in.failed()) return std::nullopt;
    return config;
}

std::optional<ParticleConfig> loadParticleConfig(const std::string& path) {
    const std::optional<std::string> xml = FileUtils::getInstance().getStringFromFile(path);
    if (!xml) {
        logAssetNotLoaded("particle", path, "no such file or unreadable");
        return std::nullopt;
    }
    return parseParticleConfig(*xml, path);
}

}  // namespace eng
