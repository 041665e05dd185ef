// The host's command line: the input is split into arguments at line feeds and zero bytes.
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "host/HostOptions.h"

LUMARELLE_FUZZ_TARGET(host_options) {
    std::vector<std::string> arguments(1);
    for (size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\n' || c == '\0') {
            arguments.emplace_back();
        } else {
            arguments.back() += c;
        }
    }
    host::parseHostOptions(arguments);
}
