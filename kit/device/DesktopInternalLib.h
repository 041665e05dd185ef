#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "kit/device/QVXInternalLibManager.h"

// The device services on a desktop: the album is a folder under the user's pictures folder,
// mail goes to the desktop's mail command when there is one, alerts are shown by the host and
// logged, and the rating page is a log line.
class DesktopInternalLib : public InternalLibBridge {
public:
    // Starts a program from an argument vector; true when it was started.
    using CommandRunner = std::function<bool(const std::vector<std::string>& argv)>;
    using AlertPresenter = std::function<void(const std::string& text)>;

    DesktopInternalLib();

    void rateUs() override;
    void sendEmailAndFilePic(const std::string& subject, const std::string& body,
                             const std::string& filePath) override;
    void saveToAlbum(eng::Image* image, const std::function<void(bool)>& callback,
                     const std::string& title) override;
    void popAlertDialog(const std::string& text) override;

    void setPicturesFolder(const std::string& folder) { picturesFolder_ = folder; }
    const std::string& getPicturesFolder() const { return picturesFolder_; }
    // The mail command's full path; "" when the desktop has none.
    void setMailCommand(const std::string& path) { mailCommand_ = path; }
    const std::string& getMailCommand() const { return mailCommand_; }
    void setCommandRunner(CommandRunner runner) { runCommand_ = std::move(runner); }
    // The host shows alerts on screen through this; without it they are only logged.
    void setAlertPresenter(AlertPresenter presenter) { presentAlert_ = std::move(presenter); }

    // XDG_PICTURES_DIR from the environment or the user's folder settings, else ~/Pictures.
    static std::string defaultPicturesFolder();
    // "YYYY-MM-DD hh:mm:ss.jpg" in local time.
    static std::string albumFileName(const eng::TimeValue& time);

private:
    bool writeAlbumPicture(const eng::Image* image, const std::string& title) const;

    std::string picturesFolder_;
    std::string mailCommand_;
    CommandRunner runCommand_;
    AlertPresenter presentAlert_;
};
