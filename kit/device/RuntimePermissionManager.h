#pragma once

#include <functional>
#include <memory>

#include "kit/util/SingleTon.h"

// How a permission request reaches the device. The answer comes later, once, with the request's code.
class PermissionBridge {
public:
    using Answer = std::function<void(int requestCode, bool granted)>;

    virtual ~PermissionBridge() = default;
    virtual void request(int requestCode, int permissionMask, const Answer& answer) = 0;
};

// Asks the device for runtime permissions. Callers set the answer function before each request;
// the answer goes to the function set at the time it arrives.
class RuntimePermissionManager : public SingleTon<RuntimePermissionManager> {
public:
    std::function<void(int requestCode, bool granted)> onPermissionGrantedResult;

    void requestRuntimePermissions(int requestCode, int permissionMask);

    // Installs a bridge; null puts a fresh desktop form back.
    static void setBridge(std::unique_ptr<PermissionBridge> bridge);
    static PermissionBridge& getBridge();

private:
    friend class SingleTon<RuntimePermissionManager>;
    RuntimePermissionManager() = default;

    void deliver(int requestCode, bool granted) const;
};
