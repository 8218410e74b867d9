// libFuzzer target: the progress-file decoder. Any input is refused with a reason or
// accepted; an accepted record re-encodes to a file that decodes to the same record,
// and encoding that again gives the same bytes. Built by `make fuzz` (clang, ASan, UBSan).
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "game/flow/ProgressFileFormat.h"

namespace {
[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "progress file fuzz: %s\n", what);
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ProgressFileFormat::Decoded decoded = ProgressFileFormat::decode(data, size);
    if (!decoded) {
        if (decoded.error.empty()) fail("refused without a reason");
        return 0;
    }
    const std::vector<unsigned char> bytes = ProgressFileFormat::encode(*decoded.record);
    const ProgressFileFormat::Decoded again = ProgressFileFormat::decode(bytes);
    if (!again) fail("an accepted record re-encodes to a file the decoder refuses");
    if (!(*again.record == *decoded.record)) fail("an accepted record does not decode to itself");
    if (ProgressFileFormat::encode(*again.record) != bytes) fail("encoding is not stable");
    return 0;
}
