#pragma once

#include <memory>
#include <string>

// Where analytics events go. The desktop form is DesktopAnalytics; tests install recording fakes.
class AnalyticsBridge {
public:
    virtual ~AnalyticsBridge() = default;
    virtual void sendScreenEvent(const std::string& screenName) = 0;
    virtual void endSession() = 0;
};

// The game's analytics: the screens it shows and the end of the session.
class Analytics {
public:
    static void sendScreenEvent(const std::string& screenName);
    static void endSession();

    // Installs a bridge; null puts a fresh desktop form back.
    static void setBridge(std::unique_ptr<AnalyticsBridge> bridge);
    static AnalyticsBridge& getBridge();
};
