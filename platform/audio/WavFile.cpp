/*
 * Converts between WAV bytes and interleaved 16-bit samples. decode_wav walks the chunks after the
 * 12-byte RIFF header, takes the layout from the format chunk and returns at the first data chunk,
 * throwing WavError for whatever it can't accept. The format chunk must come first, since the
 * samples are checked against its channel count. encode_wav writes the plainest such file, a
 * 44-byte header and then the samples.
 */
#include "platform/audio/WavFile.h"

#include <cstring>

namespace horda {

namespace {

// WAV numbers are little-endian. Building them from single bytes works on any host byte order and
// at unaligned addresses: 44 AC 00 00 gives 0xAC44, 44100.
uint32_t read_u32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t read_u16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

void put_u32(std::vector<unsigned char>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void put_u16(std::vector<unsigned char>& out, uint16_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}
void put_tag(std::vector<unsigned char>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(tag[i]));
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

WavData decode_wav(const std::vector<unsigned char>& bytes, const std::string& name) {
    auto fail = [&name](const std::string& why) -> WavError { return WavError(name + ": " + why); };
    if (bytes.size() < 12) throw fail("not a WAV file (too short for a RIFF header)");
    if (std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        throw fail("not a WAV file (no RIFF/WAVE header)");

    bool have_format = false;
    WavData wav;
    int bits = 0;
    size_t pos = 12;
    // Chunks are walked by their declared sizes; a size that runs past the end of
    // the file is a truncated file, except that a short final data chunk is refused too.
    while (pos + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + pos;
        const uint32_t size = read_u32(chunk + 4);
        const size_t body = pos + 8;
        // The loop condition keeps body within the file, so this subtraction can't wrap, while
        // body + size could where size_t has 32 bits.
        if (size > bytes.size() - body) throw fail("truncated chunk '" + std::string(chunk, chunk + 4) + "'");
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) throw fail("format chunk too short");
            const unsigned char* f = bytes.data() + body;
            uint16_t tag = read_u16(f);
            // In an extensible chunk the first two bytes of the GUID hold the ordinary encoding
            // tag. A chunk too short for the GUID keeps 0xFFFE and is refused below.
            if (tag == kFormatExtensible && size >= 40) tag = read_u16(f + 24);  // sub-format GUID
            if (tag != kFormatPcm) throw fail("unsupported encoding " + std::to_string(tag) + " (only PCM)");
            wav.channels = read_u16(f + 2);
            wav.sample_rate = static_cast<int>(read_u32(f + 4));
            const uint16_t block_align = read_u16(f + 12);
            bits = read_u16(f + 14);
            if (wav.channels != 1 && wav.channels != 2)
                throw fail(std::to_string(wav.channels) + " channels (only mono or stereo)");
            if (bits != 16) throw fail(std::to_string(bits) + "-bit samples (only 16-bit)");
            if (wav.sample_rate < 1000 || wav.sample_rate > 192000)
                throw fail("sample rate " + std::to_string(wav.sample_rate) + " out of range");
            if (block_align != wav.channels * 2) throw fail("inconsistent block alignment");
            have_format = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!have_format) throw fail("data chunk before the format chunk");
            const size_t frame_bytes = size_t(wav.channels) * 2;
            // Keeps the channels paired: stereo has 4-byte frames, so 8 bytes give 4 samples in 2
            // frames, and 6 bytes are refused. An empty chunk passes and gives no samples.
            if (size % frame_bytes != 0) throw fail("data size is not a whole number of sample frames");
            wav.samples.resize(size / 2);
            const unsigned char* d = bytes.data() + body;
            for (size_t i = 0; i < wav.samples.size(); ++i)
                wav.samples[i] = static_cast<int16_t>(read_u16(d + 2 * i));
            return wav;
        }
        // A 5-byte chunk at 12 has its body at 20, so the next chunk starts at 20 + 5 + 1 = 26. If
        // the file ends without the pad byte, the loop simply stops.
        pos = body + size + (size & 1);  // chunks are padded to even sizes
    }
    throw fail(have_format ? "no data chunk" : "no format chunk");
}

std::vector<unsigned char> encode_wav(const WavData& wav) {
    const uint32_t data_bytes = static_cast<uint32_t>(wav.samples.size() * 2);
    std::vector<unsigned char> out;
    out.reserve(44 + data_bytes);
    put_tag(out, "RIFF");
    // The RIFF size counts what follows it: 4 for WAVE, 24 for the format chunk and 8 for the data
    // header, plus the samples. Ten samples give 56 in a file of 64 bytes. The data size is even,
    // so no pad byte is needed.
    put_u32(out, 36 + data_bytes);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put_u32(out, 16);
    put_u16(out, kFormatPcm);
    put_u16(out, static_cast<uint16_t>(wav.channels));
    put_u32(out, static_cast<uint32_t>(wav.sample_rate));
    // Bytes per second: 44100 Hz stereo gives 176400. The decoder doesn't read this field.
    put_u32(out, static_cast<uint32_t>(wav.sample_rate * wav.channels * 2));
    put_u16(out, static_cast<uint16_t>(wav.channels * 2));
    put_u16(out, 16);
    put_tag(out, "data");
    put_u32(out, data_bytes);
    for (int16_t s : wav.samples) put_u16(out, static_cast<uint16_t>(s));
    return out;
}

}  // namespace horda
