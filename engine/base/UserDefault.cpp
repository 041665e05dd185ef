/*
 * Keeps settings as text in a map that mirrors a file of key=value lines. Getters and setters
 * first call ensureLoaded(), which reads the file once until reload() forgets it. The typed
 * setters turn their value into text and pass it to setStringForKey(), which rewrites the whole
 * file through save().
 */
#include "engine/base/UserDefault.h"

#include <fstream>
#include <sstream>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace eng {

UserDefault& UserDefault::getInstance() {
    static UserDefault settings;
    return settings;
}

std::string UserDefault::filePath() const {
    return FileUtils::getInstance().getWritablePath() + "settings.txt";
}

void UserDefault::reload() {
    loaded_ = false;
    values_.clear();
}

// One "key=value" per line; keys hold no '=' and values no line break.
void UserDefault::ensureLoaded() {
    if (loaded_) return;
    // Set before the file is opened, so a missing file counts as empty settings and is not tried
    // again until reload().
    loaded_ = true;
    std::ifstream in(filePath());
    std::string line;
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos || eq == 0) continue;
        values_[line.substr(0, eq)] = line.substr(eq + 1);
    }
}

void UserDefault::save() const {
    std::ostringstream out;
    for (const auto& [key, value] : values_) out << key << '=' << value << '\n';
    if (!FileUtils::getInstance().writeStringToFile(out.str(), filePath()))
        log("UserDefault: settings not saved to %s", filePath().c_str());
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    return it->second == "true";
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    setStringForKey(key, value ? "true" : "false");
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    try {
        // Text such as "12abc" gives 12; text that starts with no number, or with one outside the
        // range of int, throws and gives the default.
        return std::stoi(it->second);
    } catch (...) {
        return defaultValue;
    }
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    setStringForKey(key, std::to_string(value));
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    ensureLoaded();
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    ensureLoaded();
    std::string clean = value;
    // A line break inside a value would split its entry in two when the file is read back.
    for (char& ch : clean)
        if (ch == '\n' || ch == '\r') ch = ' ';
    values_[key] = clean;
    save();
}

}  // namespace eng
