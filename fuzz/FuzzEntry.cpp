// The libFuzzer entry, built once per target with VARNOLT_FUZZ_CHECK naming that target's
// check. A broken property aborts, which libFuzzer records as a finding with its input.

#include <cstdio>
#include <cstdlib>

#include VARNOLT_FUZZ_CHECK_HEADER

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string failure = varnolt::fuzz::VARNOLT_FUZZ_CHECK(data, size);
    if (!failure.empty()) {
        std::fprintf(stderr, "\n*** property broken: %s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
