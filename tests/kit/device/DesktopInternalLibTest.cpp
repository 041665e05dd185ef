/*
 * Exercises the desktop versions of saving to the album, sending mail, showing alerts and asking
 * for a rating. Pictures go to a temporary folder, and mail commands go to a runner that records
 * them instead of starting a program. The last tests go through QVXInternalLibManager, to see
 * calls reach an installed bridge and fall back to the desktop one once it is gone. Time zone and
 * folder variables are changed through ScopedEnv, as they belong to the whole process.
 */
#include "kit/device/DesktopInternalLib.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/platform/Stage.h"
#include "tests/support/kit/RecordingDevice.h"
#include "tests/support/kit/TempStorage.h"

namespace fs = std::filesystem;

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    // A null value removes the variable for the scope. The old value is copied into a string
    // because the pointer from getenv may not outlive the setenv or unsetenv that follows.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) previous_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
        // The C library keeps its own copy of the time zone, so it has to read TZ again after a
        // change.
        tzset();
    }
    // A variable that was not set before is removed, not set to an empty string. Nested scopes on
    // one name work because they end in reverse order.
    ~ScopedEnv() {
        if (previous_) {
            setenv(name_, previous_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
        tzset();
    }
    // A copy would restore the variable a second time, perhaps after a later scope had changed it.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> previous_;
};

// The caller owns the returned image and has to release it.
eng::Image* makeImage(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height) * 4, 200);
    auto* image = new eng::Image();
    image->initWithRawData(pixels.data(), pixels.size(), width, height);
    return image;
}

class DesktopInternalLibTest : public ::testing::Test {
protected:
    void SetUp() override {
        lib_.setPicturesFolder(storage_.file("Pictures"));
        // Records the argument vector and reports what runnerSucceeds_ says, so a test can also
        // play a command that doesn't start.
        lib_.setCommandRunner([this](const std::vector<std::string>& argv) {
            commands_.push_back(argv);
            return runnerSucceeds_;
        });
    }

    kittest::TempStorage storage_;
    eng::Stage stage_;
    // Album names hold local time; fixing the zone makes them the same on every machine.
    ScopedEnv utc_{"TZ", "UTC"};
    DesktopInternalLib lib_;
    std::vector<std::vector<std::string>> commands_;
    bool runnerSucceeds_ = true;
};

TEST_F(DesktopInternalLibTest, AlbumSaveWritesAJpegNamedByDateAndTimeInTheTitleFolder) {
    // The microseconds are just short of the next second, so this also shows that the name drops
    // them and does not round up to 22:13:21.
    stage_.setClock(1700000000, 999999);  // 2023-11-14 22:13:20 UTC
    eng::Image* image = makeImage(8, 6);
    std::vector<bool> results;
    lib_.saveToAlbum(
        image, [&results](bool ok) { results.push_back(ok); }, "Lumarelle");
    image->release();

    EXPECT_EQ(results, std::vector<bool>{true});
    const std::string path = storage_.file("Pictures/Lumarelle/2023-11-14 22:13:20.jpg");
    ASSERT_TRUE(fs::is_regular_file(path));
    eng::Image* saved = new eng::Image();
    EXPECT_TRUE(saved->initWithImageFile(path));
    EXPECT_EQ(saved->getWidth(), 8);
    EXPECT_EQ(saved->getHeight(), 6);
    saved->release();
}

TEST_F(DesktopInternalLibTest, AlbumFileNamesPadTheirFields) {
    // 946782245 is 2 January 2000, 03:04:05 UTC: month, day, hour, minute and second each have one
    // digit and need a leading zero.
    EXPECT_EQ(DesktopInternalLib::albumFileName({946782245, 0}), "2000-01-02 03:04:05.jpg");
}

TEST_F(DesktopInternalLibTest, AlbumSaveReportsFailures) {
    std::vector<bool> results;
    auto note = [&results](bool ok) { results.push_back(ok); };
    eng::LogCapture log;
    lib_.saveToAlbum(nullptr, note, "Lumarelle");
    // An image that was never filled, which is a different failure from the null one before it.
    eng::Image* empty = new eng::Image();
    lib_.saveToAlbum(empty, note, "Lumarelle");
    empty->release();

    // A plain file now stands where the pictures folder should be, so the title folder can't be
    // made inside it.
    std::ofstream(storage_.file("file")) << "not a folder";
    lib_.setPicturesFolder(storage_.file("file"));
    eng::Image* image = makeImage(2, 2);
    lib_.saveToAlbum(image, note, "Lumarelle");
    // Fails in the same way but has no callback to tell, so it must simply return. That leaves
    // three results for four calls.
    lib_.saveToAlbum(image, nullptr, "Lumarelle");
    image->release();

    EXPECT_EQ(results, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(log.contains("empty picture"));
}

TEST_F(DesktopInternalLibTest, MailGoesToTheMailCommandAsAnArgumentVector) {
    lib_.setMailCommand("/usr/bin/xdg-email");
    eng::LogCapture log;
    lib_.sendEmailAndFilePic("My bride", "Look; at \"her\" $(now)", "/data/Lumarelle.png");
    ASSERT_EQ(commands_.size(), 1u);
    // Subject, body and path are separate arguments. The semicolon, quotes and $(now) must arrive
    // as typed, with nothing escaped or expanded.
    EXPECT_EQ(commands_[0],
              (std::vector<std::string>{"/usr/bin/xdg-email", "--subject", "My bride", "--body",
                                        "Look; at \"her\" $(now)", "--attach", "/data/Lumarelle.png"}));
    EXPECT_TRUE(log.contains("My bride"));

    runnerSucceeds_ = false;
    lib_.sendEmailAndFilePic("My bride", "body", "/data/Lumarelle.png");
    EXPECT_TRUE(log.contains("cannot start /usr/bin/xdg-email"));
}

TEST_F(DesktopInternalLibTest, WithoutAMailCommandTheRequestIsOnlyLogged) {
    lib_.setMailCommand("");
    eng::LogCapture log;
    lib_.sendEmailAndFilePic("My bride", "body", "/data/Lumarelle.png");
    // The runner is not called at all, but the log still shows which file was meant to be sent.
    EXPECT_TRUE(commands_.empty());
    EXPECT_TRUE(log.contains("/data/Lumarelle.png"));
    EXPECT_TRUE(log.contains("no mail command"));
}

TEST_F(DesktopInternalLibTest, AlertsAreLoggedAndHandedToTheHost) {
    std::vector<std::string> shown;
    eng::LogCapture log;
    // No presenter is set yet, so this alert is only logged. The second one is logged and also
    // handed over, giving two log entries but one shown text.
    lib_.popAlertDialog("Save Failed!");
    lib_.setAlertPresenter([&shown](const std::string& text) { shown.push_back(text); });
    lib_.popAlertDialog("Save Successfully!");
    EXPECT_EQ(shown, std::vector<std::string>{"Save Successfully!"});
    EXPECT_EQ(log.count("Save"), 2u);

    lib_.rateUs();
    EXPECT_TRUE(log.contains("rating page"));
}

TEST(DesktopPicturesFolder, ComesFromTheEnvironmentTheUserFolderSettingsOrHome) {
    kittest::TempStorage storage;
    // HOME points into temporary storage and XDG_CONFIG_HOME is unset, so the settings are looked
    // for in .config below it and not in the real user's folder.
    ScopedEnv home("HOME", storage.path().c_str());
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    {
        // The variable wins while it is set. The next checks unset it, first without a settings
        // file, which gives Pictures below HOME, then with one.
        ScopedEnv pictures("XDG_PICTURES_DIR", "/srv/pictures");
        EXPECT_EQ(DesktopInternalLib::defaultPicturesFolder(), "/srv/pictures");
    }
    ScopedEnv pictures("XDG_PICTURES_DIR", nullptr);
    EXPECT_EQ(DesktopInternalLib::defaultPicturesFolder(), storage.path() + "/Pictures");

    fs::create_directories(storage.file(".config"));
    // The file has a comment and another folder's entry ahead of the one wanted, and "$HOME" in
    // the value has to be replaced by the real path.
    std::ofstream(storage.file(".config/user-dirs.dirs"))
        << "# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(DesktopInternalLib::defaultPicturesFolder(), storage.path() + "/Bilder");
}

TEST(QVXInternalLibManager, ForwardsToTheInstalledBridgeAndFallsBackToTheDesktop) {
    {
        kittest::RecordingDevice device;
        QVXInternalLibManager::rateUs();
        QVXInternalLibManager::sendEmailAndFilePic("s", "b", "/f.png");
        QVXInternalLibManager::popAlertDialog("Save Successfully!");
        // Starts as false so that the final check proves the callback ran; the recording device
        // reports success even for a null picture.
        bool saved = false;
        QVXInternalLibManager::saveToAlbum(
            nullptr, [&saved](bool ok) { saved = ok; }, "Lumarelle");
        EXPECT_EQ(device.internalLib->rateRequests, 1);
        ASSERT_EQ(device.internalLib->mails.size(), 1u);
        EXPECT_EQ(device.internalLib->mails[0].filePath, "/f.png");
        EXPECT_EQ(device.internalLib->alerts, std::vector<std::string>{"Save Successfully!"});
        ASSERT_EQ(device.internalLib->albumSaves.size(), 1u);
        EXPECT_EQ(device.internalLib->albumSaves[0].title, "Lumarelle");
        EXPECT_TRUE(saved);
    }
    // The device's scope has ended, and the manager is back on the desktop bridge.
    EXPECT_NE(dynamic_cast<DesktopInternalLib*>(&QVXInternalLibManager::getBridge()), nullptr);
}

TEST(QVXInternalLibManager, TheRecordedAlbumSaveKeepsItsPictureAfterTheCallerLetsGo) {
    kittest::RecordingDevice device;
    auto* image = new eng::Image();
    const uint8_t pixel[] = {10, 20, 30, 255};
    ASSERT_TRUE(image->initWithRawData(pixel, sizeof pixel, 1, 1));
    QVXInternalLibManager::saveToAlbum(image, nullptr, "Lumarelle");
    // Drops the test's own reference. The count of 1 checked below is the one the recorder took,
    // without which the picture would be gone.
    image->release();
    ASSERT_EQ(device.internalLib->albumSaves.size(), 1u);
    const eng::Image* kept = device.internalLib->albumSaves[0].image;
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_EQ(kept->getPixel(0, 0).g, 20);
}

}  // namespace
