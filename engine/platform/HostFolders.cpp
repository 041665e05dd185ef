/*
 * Holds the process-wide folders for album saves and written e-mails. Pictures use an override
 * when one is set and otherwise the environment, read afresh on each request.
 */
#include "engine/platform/HostFolders.h"

#include <cstdlib>
#include <optional>

namespace eng {
namespace {

std::string withSlash(const std::string& path) {
    if (path.empty() || path.back() == '/') return path;
    return path + "/";
}

std::string userPicturesFolder() {
    // A variable that is set but empty counts as unset. With only HOME=/home/user the result is
    // /home/user/Pictures/.
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures) return withSlash(pictures);
    if (const char* home = std::getenv("HOME"); home && *home) return withSlash(home) + "Pictures/";
    return "/tmp/";
}

std::optional<std::string>& picturesOverride() {
    static std::optional<std::string> folder;
    return folder;
}

std::string& mailFolder() {
    static std::string folder;
    return folder;
}

}  // namespace

std::string HostFolders::getPicturesFolder() {
    return picturesOverride() ? *picturesOverride() : userPicturesFolder();
}

void HostFolders::setPicturesFolder(const std::string& path) {
    if (path.empty()) {
        picturesOverride().reset();
    } else {
        picturesOverride() = withSlash(path);
    }
}

std::string HostFolders::getMailFolder() { return mailFolder(); }

// withSlash() leaves an empty path empty, so passing one switches the mail folder off again.
void HostFolders::setMailFolder(const std::string& path) { mailFolder() = withSlash(path); }

}  // namespace eng
