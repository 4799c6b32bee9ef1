// The libFuzzer entry of one harness; FUZZ_BODY names its body.
#include "fuzz_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FUZZ_BODY(FuzzInput(data, size));
    return 0;
}
