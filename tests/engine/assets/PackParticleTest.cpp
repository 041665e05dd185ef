/*
 * Loads the pack's particle files with loadParticleConfig and checks what the reader gets out of
 * them. One test walks whatever plists packFiles finds and looks up each texture; the other takes
 * a fixed list of emitters and checks that the duration of each one agrees with the way it is
 * used.
 */
#include <filesystem>
#include <string>

#include "engine/particle/ParticleConfig.h"
#include "tests/engine/assets/PackFixture.h"

namespace eng {
namespace {

using PackParticleTest = PackTest;

// Puts the texture in the plist's own folder: particle/map_snow.plist with flake.png gives
// particle/flake.png.
std::string textureBeside(const std::string& plist, const std::string& texture) {
    return (std::filesystem::path(plist).parent_path() / texture).string();
}

TEST_F(PackParticleTest, EveryEmitterReadsAndFindsItsTexture) {
    const auto plists = packFiles("particle", ".plist");
    // With an empty list the loop below would pass without checking anything.
    EXPECT_FALSE(plists.empty());
    for (const std::string& plist : plists) {
        SCOPED_TRACE(plist);
        const auto config = loadParticleConfig(plist);
        // The config is dereferenced next, so an unreadable file ends the test here.
        ASSERT_TRUE(config);
        EXPECT_GT(config->maxParticles, 0);
        // The texture may lie beside its plist or resolve by the name as written; either is
        // enough.
        EXPECT_TRUE(resolves(textureBeside(plist, config->textureFileName)) ||
                    resolves(config->textureFileName))
            << config->textureFileName;
    }
}

// Emitters that the code leaves to remove themselves must stop; the others run for the whole scene.
TEST_F(PackParticleTest, EmittersTheCodeUsesStopOrRunAsItExpects) {
    const struct {
        const char* path;
        bool endless;
    } cases[] = {
        {"particle/map_snow.plist", true},
        {"particle/bath_hot_air.plist", true},
        {"particle/chose_model.plist", false},
        {"particle/mapEnter.plist", false},
        {"particle/bath_flake_splash.plist", false},
        {"particle/bath_magic_1.plist", false},
        {"particle/bath_wand.plist", true},
        {"particle/bath_foam.plist", true},
        {"particle/bath_dryer_air.plist", true},
        {"particle/minigame2_particle_1.plist", true},
        {"particle/minigame2_particle_2.plist", true},
        {"particle/minigame2_particle_3.plist", true},
        {"particle/minigame2_item_display.plist", false},
        {"particle/progress_complete.plist", false},
        {"particle/minigame2_final.plist", true},
        {"particle/crossdownstar.plist", true},
        {"particle/photo_bubble.plist", true},
        {"particle/photo_petals.plist", true},
        {"particle/photo_heart.plist", true},
        {"particle/photo_butterfly.plist", true},
        {"particle/photo_rose.plist", true},
        {"particle/photo_clover.plist", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto config = loadParticleConfig(c.path);
        ASSERT_TRUE(config);
        // Endless means exactly -1, as for map_snow.plist; chose_model.plist needs a positive
        // duration, and 0 satisfies neither branch.
        if (c.endless) {
            EXPECT_EQ(config->duration, -1);
        } else {
            EXPECT_GT(config->duration, 0);
        }
    }
}

}  // namespace
}  // namespace eng
