/*
 * Checks how particle settings are read from property list XML into a ParticleConfig. Most tests
 * build the XML in place and look at the parsed fields, while the last two load fixture files by
 * path. An odd value inside a readable list is replaced by a limit or a default, and the config is
 * still returned; a file that cannot be used gives no config at all.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/particle/ParticleConfig.h"

using namespace eng;

namespace {

const std::string kData = LUMARELLE_TEST_DATA_DIR "/particle/";

// Wraps the given key and value pairs in the smallest complete property list. An empty string
// gives a valid list without keys.
std::string plistWith(const std::string& entries) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + entries + "</dict></plist>";
}

TEST(ParticleConfigTest, ReadsTheEmitterKeys) {
    // Several keys end up in fields of another name: maxRadius becomes startRadius, minRadius
    // becomes endRadius, and rotationEnd becomes endSpin.
    const std::string xml = plistWith(
        "<key>duration</key><real>1.5</real><key>maxParticles</key><integer>40</integer>"
        "<key>particleLifespan</key><real>0.8</real><key>particleLifespanVariance</key><real>0.1</real>"
        "<key>angle</key><real>90</real><key>angleVariance</key><real>15</real>"
        "<key>emitterType</key><real>1</real><key>maxRadius</key><real>120</real>"
        "<key>maxRadiusVariance</key><real>4</real><key>minRadius</key><real>10</real>"
        "<key>rotatePerSecond</key><real>180</real><key>rotatePerSecondVariance</key><real>30</real>"
        "<key>gravityx</key><real>-5</real><key>gravityy</key><real>-50</real>"
        "<key>startParticleSize</key><real>32</real><key>finishParticleSize</key><real>-1</real>"
        "<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.5</real>"
        "<key>startColorBlue</key><real>0.25</real><key>startColorAlpha</key><real>0.75</real>"
        "<key>finishColorVarianceAlpha</key><real>0.2</real>"
        "<key>rotationStart</key><real>10</real><key>rotationEnd</key><real>370</real>"
        "<key>sourcePositionVariancex</key><real>30</real><key>sourcePositionVariancey</key><real>6</real>"
        "<key>positionType</key><integer>2</integer><key>textureFileName</key><string>star.png</string>");
    const std::optional<ParticleConfig> config = parseParticleConfig(xml, "inline");
    ASSERT_TRUE(config);
    EXPECT_FLOAT_EQ(config->duration, 1.5f);
    EXPECT_EQ(config->maxParticles, 40);
    // 40 particles that live 0.8 s each need 40 / 0.8 = 50 new ones per second to keep the number
    // full.
    EXPECT_FLOAT_EQ(config->emissionRate, 50.0f) << "maxParticles per lifespan without an emissionRate";
    EXPECT_FLOAT_EQ(config->lifeVar, 0.1f);
    EXPECT_FLOAT_EQ(config->angleVar, 15.0f);
    // The type is written as a real, 1, and must still be taken as a choice.
    EXPECT_EQ(config->mode, EmitterMode::RADIUS);
    EXPECT_FLOAT_EQ(config->startRadius, 120.0f);
    EXPECT_FLOAT_EQ(config->startRadiusVar, 4.0f);
    EXPECT_FLOAT_EQ(config->endRadius, 10.0f);
    EXPECT_FLOAT_EQ(config->rotatePerSecondVar, 30.0f);
    EXPECT_EQ(config->gravity, (Vec2{-5, -50}));
    // The -1 in the XML is a marker and not a size: particles end as large as they began.
    EXPECT_FLOAT_EQ(config->endSize, ParticleConfig::SAME_AS_START);
    EXPECT_FLOAT_EQ(config->startColor.g, 0.5f);
    EXPECT_FLOAT_EQ(config->startColor.a, 0.75f);
    EXPECT_FLOAT_EQ(config->endColorVar.a, 0.2f);
    // The angle is not wrapped to 10. Going from 10 to 370 is a full turn, which would be lost
    // otherwise.
    EXPECT_FLOAT_EQ(config->endSpin, 370.0f);
    EXPECT_EQ(config->positionVar, (Vec2{30, 6}));
    EXPECT_EQ(config->positionType, ParticlePositionType::GROUPED);
    EXPECT_EQ(config->textureFileName, "star.png");
}

TEST(ParticleConfigTest, DefaultsForAbsentKeys) {
    const std::optional<ParticleConfig> config = parseParticleConfig(plistWith(""), "inline");
    ASSERT_TRUE(config);
    EXPECT_FLOAT_EQ(config->duration, -1.0f);
    EXPECT_EQ(config->maxParticles, 0);
    // With neither a count nor a lifespan written, the derived rate must come out as a plain 0.
    EXPECT_FLOAT_EQ(config->emissionRate, 0.0f);
    EXPECT_EQ(config->mode, EmitterMode::GRAVITY);
    EXPECT_EQ(config->positionType, ParticlePositionType::FREE);
    EXPECT_EQ(config->blend, BlendFunc::ALPHA_PREMULTIPLIED);
}

TEST(ParticleConfigTest, BlendFactorsMapOntoPremultipliedDrawing) {
    struct Case {
        int src, dst;
        BlendFunc expected;
    };
    // Colours are already multiplied by alpha when drawn, so a source factor of 770 must not
    // multiply them again and turns into ONE. That is why 770 with 771 gives the same blend as 1
    // with 771. The other factors are carried over as they are.
    const Case cases[] = {
        {770, 771, BlendFunc::ALPHA_PREMULTIPLIED},
        {770, 1, {BlendFactor::ONE, BlendFactor::ONE}},
        {1, 771, BlendFunc::ALPHA_PREMULTIPLIED},
        {774, 0, {BlendFactor::DST_COLOR, BlendFactor::ZERO}},
        {772, 773, {BlendFactor::DST_ALPHA, BlendFactor::ONE_MINUS_DST_ALPHA}},
    };
    for (const Case& c : cases) {
        const std::string xml = plistWith("<key>blendFuncSource</key><integer>" + std::to_string(c.src) +
                                          "</integer><key>blendFuncDestination</key><integer>" +
                                          std::to_string(c.dst) + "</integer>");
        const std::optional<ParticleConfig> config = parseParticleConfig(xml, "inline");
        ASSERT_TRUE(config);
        EXPECT_EQ(config->blend, c.expected) << c.src << " " << c.dst;
    }
}

TEST(ParticleConfigTest, UnknownBlendFactorIsLoggedAndKeepsTheDefault) {
    LogCapture capture;
    const std::optional<ParticleConfig> config =
        parseParticleConfig(plistWith("<key>blendFuncSource</key><integer>99</"
                                      "integer><key>blendFuncDestination</key><integer>1</integer>"),
                            "odd.plist");
    ASSERT_TRUE(config);
    // The destination factor is valid by itself, but one unknown factor is enough to keep the
    // default for the pair.
    EXPECT_EQ(config->blend, BlendFunc::ALPHA_PREMULTIPLIED);
    EXPECT_TRUE(capture.contains("odd.plist"));
}

TEST(ParticleConfigTest, ParticleCountsAreHeldToTheLimit) {
    struct Case {
        const char* written;
        int count;
        bool logged;
    };
    // The limit itself, 10000, passes without a message, and anything above is cut to it and
    // logged. 1e35 is far too large for an int, so the limit must hold for such values too. A
    // negative count becomes 0 silently.
    const Case cases[] = {
        {"<integer>200</integer>", 200, false},       {"<integer>10000</integer>", 10000, false},
        {"<integer>77777777</integer>", 10000, true}, {"<real>1e9</real>", 10000, true},
        {"<real>1e35</real>", 10000, true},           {"<integer>-5</integer>", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        LogCapture capture;
        const std::optional<ParticleConfig> config =
            parseParticleConfig(plistWith(std::string("<key>maxParticles</key>") + c.written +
                                          "<key>particleLifespan</key><real>2</real>"),
                                "many.plist");
        ASSERT_TRUE(config);
        EXPECT_EQ(config->maxParticles, c.count);
        // Compares in both directions, so a message about an acceptable count fails the test as
        // well.
        EXPECT_EQ(capture.contains("many.plist: maxParticles"), c.logged);
    }
}

TEST(ParticleConfigTest, ChoicesOutsideTheirRangeAreLoggedAndKeepTheDefault) {
    // The values fail in different ways: 0.5 is not whole, 3 is whole but not one of the choices,
    // -2147483649 is one below the smallest 32-bit int, and the powers of ten are far outside its
    // range.
    for (const char* value : {"1e15", "1e35", "-1e30", "0.5", "3", "-2147483649"}) {
        SCOPED_TRACE(value);
        LogCapture capture;
        const std::string real = std::string("<real>") + value + "</real>";
        const std::optional<ParticleConfig> config = parseParticleConfig(
            plistWith("<key>emitterType</key>" + real + "<key>positionType</key>" + real +
                      "<key>blendFuncSource</key>" + real + "<key>blendFuncDestination</key>" + real),
            "odd.plist");
        ASSERT_TRUE(config);
        EXPECT_EQ(config->mode, EmitterMode::GRAVITY);
        EXPECT_EQ(config->positionType, ParticlePositionType::FREE);
        EXPECT_EQ(config->blend, BlendFunc::ALPHA_PREMULTIPLIED);
        for (const char* key : {"emitterType", "positionType", "blendFuncSource"})
            EXPECT_TRUE(capture.contains(std::string("odd.plist: unknown ") + key)) << key;
    }
}

TEST(ParticleConfigTest, BadFilesAreLoggedWithTheirPathAndGiveNothing) {
    const char* files[] = {"malformed.plist", "bad_number.plist", "not_a_dict.plist", "absent.plist"};
    for (const char* file : files) {
        // Captured anew for each file, so the path found in the log belongs to this load.
        LogCapture capture;
        EXPECT_FALSE(loadParticleConfig(kData + file)) << file;
        EXPECT_TRUE(capture.contains(file)) << file;
    }
}

TEST(ParticleConfigTest, FixtureBurstIsFinite) {
    const std::optional<ParticleConfig> config = loadParticleConfig(kData + "burst.plist");
    ASSERT_TRUE(config);
    // A positive duration ends the emission, unlike the -1 used when the key is absent. At 20
    // particles per second, half a second gives about 10.
    EXPECT_FLOAT_EQ(config->duration, 0.5f);
    EXPECT_FLOAT_EQ(config->emissionRate, 20.0f);
    EXPECT_EQ(config->textureFileName, "spark.png");
}

}  // namespace
