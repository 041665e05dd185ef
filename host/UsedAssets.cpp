/*
 * Collects asset paths through the FileUtils found-file listener and writes them out on request;
 * the set drops repeated lookups.
 */
#include "host/UsedAssets.h"

#include <fstream>
#include <utility>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace host {

UsedAssets::UsedAssets(std::string listFile) : listFile_(std::move(listFile)) {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setFoundFileListener([this, &files](const std::string& fullPath) {
        // Files outside the root (absolute search paths, the storage folder) are not the pack's.
        const std::string& root = files.getAssetRoot();
        // With a root of "/res/", "/res/ui/a.png" is stored as "ui/a.png".
        if (fullPath.compare(0, root.size(), root) == 0) paths_.insert(fullPath.substr(root.size()));
    });
}

// The listener captures this object, so it must not outlive it.
UsedAssets::~UsedAssets() {
    eng::FileUtils::getInstance().setFoundFileListener(nullptr);
}

bool UsedAssets::write() const {
    std::ofstream out(listFile_, std::ios::trunc);
    for (const std::string& path : paths_) out << path << '\n';
    // Flushed first so that buffered write errors show in the check below.
    out.flush();
    if (!out) {
        eng::log("lumarelle: cannot write the list of used assets to %s", listFile_.c_str());
        return false;
    }
    return true;
}

}  // namespace host
