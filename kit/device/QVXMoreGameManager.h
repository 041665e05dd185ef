#pragma once

#include <map>
#include <memory>
#include <string>

// Where the more-games page is opened. The desktop form logs; tests install recording fakes.
class MoreGameBridge {
public:
    virtual ~MoreGameBridge() = default;
    virtual void show(int animationType, const std::map<std::string, std::string>* params) = 0;
};

// The more-games page of the publisher.
class QVXMoreGameManager {
public:
    // `params` may be null.
    static void show(int animationType, const std::map<std::string, std::string>* params);

    // Installs a bridge; null puts the desktop form back.
    static void setBridge(std::unique_ptr<MoreGameBridge> bridge);
    static MoreGameBridge& getBridge();
};

// The desktop has no more-games page: a log line says what would have opened.
class DesktopMoreGame : public MoreGameBridge {
public:
    void show(int animationType, const std::map<std::string, std::string>* params) override;
};
