#pragma once

#include <map>
#include <string>

namespace eng {

// Stored settings: a small key/value file in the storage folder, read on first use and
// written on every change.
class UserDefault {
public:
    static UserDefault& getInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    void setBoolForKey(const std::string& key, bool value);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    void setIntegerForKey(const std::string& key, int value);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    void setStringForKey(const std::string& key, const std::string& value);

    // Forgets what was read so that the next access reads the file again (a restart, in tests).
    void reload();
    std::string filePath() const;

private:
    UserDefault() = default;
    void ensureLoaded();
    void save() const;

    bool loaded_ = false;
    std::map<std::string, std::string> values_;
};

}  // namespace eng
