/*
 * Carries out device requests with what a desktop offers: files, a mail program and the log. The
 * constructor looks up the pictures folder and mail command once, and the setters can replace them
 * later. Saving a picture goes through writeAlbumPicture(), whose result is passed to the caller's
 * callback. Failures are reported by log lines or that callback.
 */
#include "kit/device/DesktopInternalLib.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "kit/device/DetachedProcess.h"
#include "kit/util/FileUtility.h"

namespace {

// An unset variable and an empty one both come back as "", so callers need one test.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The pictures entry of the user's folder settings, a line such as XDG_PICTURES_DIR="$HOME/Pictures".
std::string picturesFolderFromUserDirs(const std::string& home) {
    std::string config = environment("XDG_CONFIG_HOME");
    if (config.empty()) config = home + "/.config";
    std::ifstream in(config + "/user-dirs.dirs");
    const std::string key = "XDG_PICTURES_DIR=\"";
    std::string line;
    while (std::getline(in, line)) {
        // The key must start the line, so commented-out or indented entries do not match. The
        // first match decides the result.
        if (line.compare(0, key.size(), key) != 0) continue;
        const size_t end = line.rfind('"');
        // If the closing quote is missing, rfind() finds the opening one, at index 17 of the
        // 18-character key, and the entry is ignored.
        if (end < key.size()) return "";
        std::string value = line.substr(key.size(), end - key.size());
        // With a home of "/home/u", "$HOME/Pictures" becomes "/home/u/Pictures". Other values are
        // returned as written.
        if (value.compare(0, 5, "$HOME") == 0) value = home + value.substr(5);
        return value;
    }
    return "";
}

}  // namespace

DesktopInternalLib::DesktopInternalLib()
    : picturesFolder_(defaultPicturesFolder()),
      mailCommand_(findProgramOnPath("xdg-email")),
      runCommand_(startDetachedProcess) {}

std::string DesktopInternalLib::defaultPicturesFolder() {
    if (std::string folder = environment("XDG_PICTURES_DIR"); !folder.empty()) return folder;
    const std::string home = environment("HOME");
    // Without a home folder neither the settings file nor the usual default can be located, so the
    // storage folder takes their place.
    if (home.empty()) return FileUtility::get_file_path(FileUtility::getStoragePath(), "Pictures");
    if (std::string folder = picturesFolderFromUserDirs(home); !folder.empty()) return folder;
    return home + "/Pictures";
}

std::string DesktopInternalLib::albumFileName(const eng::TimeValue& time) {
    const std::time_t seconds = static_cast<std::time_t>(time.seconds);
    std::tm local{};
    localtime_r(&seconds, &local);
    char name[64];
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 are printed as 2024 and 01.
    std::snprintf(name, sizeof name, "%d-%02d-%02d %02d:%02d:%02d.jpg", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return name;
}

void DesktopInternalLib::rateUs() {
    eng::log("device: rating page asked for; the desktop has no store page");
}

void DesktopInternalLib::sendEmailAndFilePic(const std::string& subject, const std::string& body,
                                             const std::string& filePath) {
    eng::log("device: e-mail asked for, subject \"%s\", attachment %s", subject.c_str(), filePath.c_str());
    if (mailCommand_.empty()) {
        eng::log("device: no mail command on this desktop; nothing sent");
        return;
    }
    // Subject, body and path are separate arguments, so spaces and quotes in them need no escaping
    // for the default runner.
    const std::vector<std::string> argv = {mailCommand_, "--subject", subject, "--body",
                                           body,         "--attach",  filePath};
    // An empty runner counts as a failed start. Success means only that the program was started,
    // not that a mail was sent.
    if (!runCommand_ || !runCommand_(argv)) eng::log("device: cannot start %s", mailCommand_.c_str());
}

// The callback runs before this method returns, for a refused or failed save as well as a good
// one.
void DesktopInternalLib::saveToAlbum(eng::Image* image, const std::function<void(bool)>& callback,
                                     const std::string& title) {
    const bool saved = writeAlbumPicture(image, title);
    if (callback) callback(saved);
}

bool DesktopInternalLib::writeAlbumPicture(const eng::Image* image, const std::string& title) const {
    if (!image || image->isEmpty()) {
        eng::log("device: album save of an empty picture refused");
        return false;
    }
    // Each title gets its own folder under the pictures folder, created before the file is written
    // into it.
    const std::string folder = FileUtility::get_file_path(picturesFolder_, title);
    if (!FileUtility::createDirectory(folder)) return false;
    const std::string path = FileUtility::get_file_path(folder, albumFileName(eng::Clock::current().now()));
    if (!image->saveToFile(path)) {
        eng::log("device: album picture not saved to %s", path.c_str());
        return false;
    }
    eng::log("device: album picture saved to %s", path.c_str());
    return true;
}

void DesktopInternalLib::popAlertDialog(const std::string& text) {
    eng::log("device: alert \"%s\"", text.c_str());
    // The presenter is optional; the log line above is written either way.
    if (presentAlert_) presentAlert_(text);
}
