// The stored settings file: loaded, read back under its own keys and saved again.
#include <sstream>
#include <string>

#include "engine/base/UserDefault.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

LUMARELLE_FUZZ_TARGET(settings) {
    fuzz::prepare();
    // This lands in the writable path that the setup chose, the scratch folder's "data", and must
    // be written before reload().
    fuzz::writeInput(data, size, "data/settings.txt");
    eng::UserDefault& settings = eng::UserDefault::getInstance();
    settings.reload();
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; std::getline(lines, line);) {
        // "volume=3" gives the key "volume"; a line without an equals sign is taken whole, since
        // find() then returns npos.
        const std::string key = line.substr(0, line.find('='));
        settings.getIntegerForKey(key, 0);
        settings.getBoolForKey(key, false);
        settings.getStringForKey(key, "");
    }
    settings.setIntegerForKey("fuzz", static_cast<int>(size));
}
