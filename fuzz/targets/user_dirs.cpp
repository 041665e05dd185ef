// The desktop's folder settings (user-dirs.dirs), read for the album's pictures folder.
#include <cstdlib>
#include <filesystem>

#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "kit/device/DesktopInternalLib.h"

LUMARELLE_FUZZ_TARGET(user_dirs) {
    fuzz::prepare();
    // Runs once per process, before the first write below, which needs the config folder to exist.
    // Home and config point into the scratch folder, so the user's own settings stay out of the
    // run.
    static const bool environmentSet = [] {
        std::filesystem::create_directories(fuzz::scratchFolder() + "config");
        setenv("XDG_CONFIG_HOME", (fuzz::scratchFolder() + "config").c_str(), 1);
        setenv("HOME", fuzz::scratchFolder().c_str(), 1);
        unsetenv("XDG_PICTURES_DIR");
        return true;
    }();
    (void)environmentSet;
    fuzz::writeInput(data, size, "config/user-dirs.dirs");
    DesktopInternalLib::defaultPicturesFolder();
}
