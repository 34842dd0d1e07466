// The libFuzzer entry of one target, chosen when the program is built
// (-DVELLOMAR_FUZZ_TARGET=levels builds the levels harness).
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::VELLOMAR_FUZZ_TARGET(fuzz::Input(data, size));
    return 0;
}
