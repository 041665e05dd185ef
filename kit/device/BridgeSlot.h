#pragma once

#include <memory>

// The one installed bridge of a kind: the desktop form `DesktopForm` from its first use on, until
// the host or a test installs another. Installing null brings the desktop form back at the next use.
template <class Bridge, class DesktopForm>
class BridgeSlot {
public:
    static void install(std::unique_ptr<Bridge> bridge) { held() = std::move(bridge); }
    static Bridge& get() {
        if (!held()) held() = std::make_unique<DesktopForm>();
        return *held();
    }

private:
    static std::unique_ptr<Bridge>& held() {
        static std::unique_ptr<Bridge> bridge;
        return bridge;
    }
};
