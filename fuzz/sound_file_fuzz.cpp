// libFuzzer target: the sound file reader (Ogg Vorbis through stb_vorbis, or WAV). Any input
// is read or refused with a WavError naming the file; any other exception, a crash or a
// sanitizer report is a finding. An accepted sound is mono or stereo, within the length
// limit, and whole frames. Built by `make fuzz` (clang, ASan, UBSan); seeded with the
// generated sounds.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/SoundFile.h"

namespace {
[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "sound file fuzz: %s\n", what.c_str());
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<unsigned char> bytes(data, data + size);
    horda::WavData wav;
    try {
        wav = horda::decode_sound(bytes, "fuzz.ogg");
    } catch (const horda::WavError& e) {
        const std::string m = e.what();
        if (m.rfind("fuzz.ogg: ", 0) != 0) fail("a refusal not naming the file: " + m);
        if (m.size() > 1000) fail("a refusal of " + std::to_string(m.size()) + " characters");
        return 0;
    }
    if (wav.channels != 1 && wav.channels != 2) fail(std::to_string(wav.channels) + " channels accepted");
    if (wav.sample_rate < 1000 || wav.sample_rate > 192000)
        fail("sample rate " + std::to_string(wav.sample_rate));
    if (wav.samples.size() % size_t(wav.channels) != 0) fail("a part frame");
    if (wav.frame_count() > size_t(horda::kMaxSoundSeconds) * size_t(wav.sample_rate))
        fail("over the length limit");
    return 0;
}
