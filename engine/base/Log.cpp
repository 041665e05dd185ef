/*
 * Formats messages into lines and hands each to one replaceable sink, or to stderr when none is
 * set. LogCapture installs itself as that sink, records lines and passes them on to the sink it
 * replaced.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>

namespace eng {
namespace {

// Shared by the writer and the recogniser of these lines, so both change together.
constexpr const char* kAssetNotLoaded = ": cannot load asset \"";

LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

}  // namespace

void logLine(const std::string& line) {
    if (currentSink()) {
        currentSink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    // The measuring pass consumes its argument list, so it works on a copy and the real pass keeps
    // the original.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0) std::vsnprintf(line.data(), line.size() + 1, format, args);
    va_end(args);
    logLine(line);
}

void logAssetNotLoaded(const std::string& reader, const std::string& path, const std::string& reason) {
    logLine(reader + kAssetNotLoaded + path + "\": " + reason);
}

bool isAssetNotLoadedLine(const std::string& line) {
    return line.find(kAssetNotLoaded) != std::string::npos;
}

LogSink setLogSink(LogSink sink) {
    LogSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

LogCapture::LogCapture() {
    // The sink holds this object's address, and nested captures must end in reverse order to
    // restore the right sink. With no earlier sink, captured lines do not reach stderr.
    previous_ = setLogSink([this](const std::string& line) {
        lines_.push_back(line);
        if (previous_) previous_(line);
    });
}

LogCapture::~LogCapture() {
    setLogSink(std::move(previous_));
}

bool LogCapture::contains(const std::string& fragment) const {
    return count(fragment) > 0;
}

size_t LogCapture::count(const std::string& fragment) const {
    size_t n = 0;
    for (const auto& line : lines_)
        if (line.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace eng
