#pragma once

#include <string>

namespace eng {
struct Surface;
}

namespace host {

// Writes the framebuffer as an opaque PNG (its premultiplied pixels as seen over black),
// creating missing folders on the way. Logs and returns false when it cannot.
bool writeScreenshot(const eng::Surface& framebuffer, const std::string& path);

}  // namespace host
