// The entry point of a fuzz program, which links exactly one target.
#include "fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::targets().begin()->second(data, size);
    return 0;
}
