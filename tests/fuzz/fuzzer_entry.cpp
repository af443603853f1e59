// The libFuzzer entry of one target, chosen by LAME_FUZZ_CHECK: a broken property is a crash with its reason.
#include "fuzz_input.h"
#include "targets.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        fuzz::LAME_FUZZ_CHECK(data, size);
    } catch (const fuzz::Violation& violation) {
        std::fprintf(stderr, "violation: %s\n", violation.what());
        std::abort();
    }
    return 0;
}
