/*
 * Logs each host message and passes it on to a single replaceable handler.
 */
#include "engine/platform/HostMessage.h"

#include "engine/base/Log.h"

namespace eng {
namespace {

HostMessageHandler& currentHandler() {
    static HostMessageHandler handler;
    return handler;
}

}  // namespace

void showHostMessage(const std::string& text) {
    log("host message: %s", text.c_str());
    // Calling an empty std::function would throw, so without a handler the log line is all.
    if (currentHandler()) currentHandler()(text);
}

HostMessageHandler setHostMessageHandler(HostMessageHandler handler) {
    HostMessageHandler previous = std::move(currentHandler());
    currentHandler() = std::move(handler);
    return previous;
}

}  // namespace eng
