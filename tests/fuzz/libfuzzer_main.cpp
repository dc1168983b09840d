// The libFuzzer entry of one target, chosen when the fuzzer is built (VARNEL_FUZZ_TARGET).
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return VARNEL_FUZZ_TARGET(data, size);
}
