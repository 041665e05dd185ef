#pragma once

#include "engine/platform/Application.h"

// Starts the game: the view, the frame rate, the design size, the search path, the loading
// layer and the opening scene; and freezes the frame loop while the app is in the background.
class AppDelegate : public eng::Application {
public:
    AppDelegate() = default;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

// The library's start entry: logs its name and creates the application object, which lives
// for the rest of the process.
AppDelegate* gameMain();
