#pragma once

#include <functional>
#include <memory>
#include <string>

namespace eng {
class Image;
}

// What the game asks of the device's own services. The desktop form is DesktopInternalLib;
// tests install recording fakes.
class InternalLibBridge {
public:
    virtual ~InternalLibBridge() = default;

    virtual void rateUs() = 0;
    virtual void sendEmailAndFilePic(const std::string& subject, const std::string& body,
                                     const std::string& filePath) = 0;
    // Calls `callback` once with whether the picture was saved.
    virtual void saveToAlbum(eng::Image* image, const std::function<void(bool)>& callback,
                             const std::string& title) = 0;
    virtual void popAlertDialog(const std::string& text) = 0;
};

// The game's entry to the device services; forwards to the installed bridge.
class QVXInternalLibManager {
public:
    // The store's rating page.
    static void rateUs();
    // A mail with a subject, a body and one attached file.
    static void sendEmailAndFilePic(const std::string& subject, const std::string& body,
                                    const std::string& filePath);
    // The picture as a JPEG named by the date and time, in a folder named `title` in the photo album.
    static void saveToAlbum(eng::Image* image, const std::function<void(bool)>& callback,
                            const std::string& title);
    // A message with one button.
    static void popAlertDialog(const std::string& text);

    // Installs a bridge; null puts a fresh desktop form back.
    static void setBridge(std::unique_ptr<InternalLibBridge> bridge);
    static InternalLibBridge& getBridge();
};
