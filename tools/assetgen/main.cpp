// Writes the placeholder pictures and silent sounds that the manifests list into a pack folder.
// Usage: assetgen <manifest.json>... <pack folder>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/text/Font.h"
#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/PackLedger.h"
#include "tools/assetgen/PictureMaker.h"
#include "tools/assetgen/SilentMp3.h"

namespace {

bool writeBytes(const std::vector<uint8_t>& bytes, const std::filesystem::path& file) {
    // An existing folder is no error. If the folder cannot be made, opening the file fails, the
    // write does nothing and the stream test below reports it.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        eng::log("assetgen: could not write %s", file.c_str());
        return false;
    }
    return true;
}

// Two entries that make the same file would silently overwrite each other.
bool claimPath(std::set<std::string>& taken, const std::string& path) {
    if (taken.insert(path).second) return true;
    eng::log("assetgen: %s is listed more than once", path.c_str());
    return false;
}

}  // namespace

// Returns 2 for wrong usage, 1 if any step failed and 0 otherwise. A failed entry does not stop
// the run; it only clears ok.
int main(int argc, char** argv) {
    if (argc < 3) {
        eng::log("usage: assetgen <manifest.json>... <pack folder>");
        return 2;
    }
    const std::filesystem::path packDir = argv[argc - 1];
    assetgen::Manifest manifest;
    bool ok = true;
    // The call stands left of && so that later manifests are still read, and their errors
    // reported, after one has failed.
    for (int i = 1; i < argc - 1; ++i) ok = assetgen::readManifest(argv[i], manifest) && ok;

    // The maker keeps only a raw pointer, so this shared_ptr has to outlive it.
    std::shared_ptr<eng::Font> font = eng::Font::systemFont();
    assetgen::PictureMaker maker(font.get());
    assetgen::PackLedger ledger(packDir.string());
    // One set serves pictures and sounds from all manifests, so a clash between any two entries is
    // found. The first entry keeps the path and later ones are skipped.
    std::set<std::string> taken;
    for (const assetgen::PictureEntry& picture : manifest.pictures) {
        if (!claimPath(taken, picture.path)) {
            ok = false;
            continue;
        }
        if (maker.write(picture, (packDir / picture.path).string())) {
            // The relative path is recorded, not the full one, because the ledger joins it to the
            // pack folder itself.
            ledger.record(picture.path);
        } else {
            ok = false;
        }
    }
    for (const assetgen::SoundEntry& sound : manifest.sounds) {
        if (!claimPath(taken, sound.path)) {
            ok = false;
            continue;
        }
        if (writeBytes(assetgen::silentMp3(sound.seconds), packDir / sound.path)) {
            ledger.record(sound.path);
        } else {
            ok = false;
        }
    }
    // This must follow both loops, as it deletes old files not recorded by then. It stands left of
    // && so that it runs even after an earlier failure.
    ok = ledger.close() && ok;
    eng::log("assetgen: %zu pictures and %zu sounds in %s", manifest.pictures.size(), manifest.sounds.size(),
             packDir.c_str());
    return ok ? 0 : 1;
}
