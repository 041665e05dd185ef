/*
 * Keeps one Setup for the whole process, built by the first call that reaches setup(): scratch
 * folder, log sink, asset root, then a stage with an empty scene that has run one step. Targets
 * write their input to the scratch folder, hang what was built on the running scene and step the
 * stage. scene() asks the Director directly, so prepare() has to come before it.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/platform/Stage.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace fuzz {
namespace {

// Small, so that drawing stays cheap; every reader still draws what it built.
constexpr eng::Size kFrameSize{160, 240};

// The process id keeps fuzz processes that run side by side out of each other's files.
std::string makeScratchFolder() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("lumarelle-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    return folder.string() + "/";
}

// An empty variable counts as unset and falls back to the folder fixed at build time.
std::string packFolder() {
    if (const char* pack = std::getenv("LUMARELLE_FUZZ_PACK"); pack && *pack) return pack;
    return LUMARELLE_PACK_DIR;
}

struct Setup {
    Setup() : scratch(makeScratchFolder()) {
        if (!std::getenv("LUMARELLE_FUZZ_LOG")) eng::setLogSink([](const std::string&) {});
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.setAssetRoot(packFolder());
        files.setWritablePath(scratch + "data");
        stage = std::make_unique<eng::Stage>(kFrameSize, true);
        eng::Director::getInstance().runWithScene(eng::Scene::create());
        stage->step();
    }
    ~Setup() {
        // The overload with an error code is used because an exception leaving a destructor would
        // end the program.
        std::error_code error;
        std::filesystem::remove_all(scratch, error);
    }

    std::string scratch;
    std::unique_ptr<eng::Stage> stage;
};

Setup& setup() {
    static Setup instance;
    return instance;
}

}  // namespace

void prepare() {
    setup();
}

const std::string& scratchFolder() {
    return setup().scratch;
}

// Replaces what an earlier input left under the same name. A name with a subfolder needs that
// folder to exist, since ofstream creates none.
std::string writeInput(const uint8_t* data, size_t size, const std::string& name) {
    const std::string path = scratchFolder() + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

eng::Scene& scene() {
    return *eng::Director::getInstance().getRunningScene();
}

void runFrames(int frames) {
    setup().stage->step(frames);
}

void forgetCachesNowAndThen() {
    constexpr int kInputsBetween = 200;
    static int inputs = 0;
    // Clears on calls 200, 400 and so on.
    if (++inputs % kInputsBetween == 0) eng::TextureCache::getInstance().removeAllTextures();
}

void decodePicture(const uint8_t* data, size_t size, PictureDecoder decode) {
    prepare();
    std::string error;
    // The decoded result and the error text are dropped; the call is made only to run the codec on
    // the bytes.
    decode(data, size, error);
    auto* image = new eng::Image();
    if (image->initWithImageData(data, size)) {
        auto* texture = new eng::Texture();
        texture->initWithImage(image);
        texture->release();
    }
    image->release();
}

}  // namespace fuzz
