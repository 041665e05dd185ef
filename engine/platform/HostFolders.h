#pragma once

#include <string>

namespace eng {

// Where the desktop forms of the device's album and e-mail put what they are given. The host
// moves both under its data folder when it has one, so that test runs leave the user's own
// folders alone. Paths end in '/' (or are empty).
class HostFolders {
public:
    // The folder that album saves go under (one folder per title inside it). By default the
    // user's pictures folder: $XDG_PICTURES_DIR, else $HOME/Pictures; an empty path restores it.
    static std::string getPicturesFolder();
    static void setPicturesFolder(const std::string& path);

    // When set, an e-mail request is written into this folder instead of being handed to the
    // desktop's mail command. Empty by default.
    static std::string getMailFolder();
    static void setMailFolder(const std::string& path);
};

}  // namespace eng
