/*
 * Parses the arguments after the program name, then either reports an error with the usage on
 * stderr, prints the usage on stdout, or runs the host and returns its result.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "host/Host.h"
#include "host/HostOptions.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const host::ParsedOptions parsed = host::parseHostOptions(arguments);
    if (!parsed.ok()) {
        std::fprintf(stderr, "lumarelle: %s\n%s", parsed.error.c_str(), host::hostUsage());
        return host::EXIT_BAD_INPUT;
    }
    if (parsed.options.help) {
        std::fputs(host::hostUsage(), stdout);
        return host::EXIT_OK;
    }
    host::Host app(parsed.options);
    return app.run();
}
