#include "platform/audio/SoundFile.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

#include "platform/core/Files.h"

// stb_vorbis's declarations, configured as StbVorbis.cpp compiles it.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_INTEGER_CONVERSION
#define STB_VORBIS_HEADER_ONLY
#include "stb_vorbis.h"

namespace horda {

namespace {

constexpr size_t kDecoderMemory = size_t(1) << 20;  // the game's files need about 170 KB

const char* vorbis_error_text(int error) {
    switch (error) {
        case VORBIS_outofmem: return "out of memory";
        case VORBIS_too_many_channels: return "more than two channels";
        case VORBIS_unexpected_eof: return "truncated";
        case VORBIS_invalid_setup: return "invalid setup header";
        case VORBIS_invalid_stream: return "invalid stream";
        case VORBIS_missing_capture_pattern: return "not an Ogg stream";
        case VORBIS_invalid_stream_structure_version: return "unsupported Ogg version";
        case VORBIS_invalid_first_page: return "invalid first page";
        case VORBIS_bad_packet_type: return "bad packet type";
        case VORBIS_cant_find_last_page: return "no last page";
        case VORBIS_seek_failed: return "seek failed";
        case VORBIS_ogg_skeleton_not_supported: return "Ogg skeleton streams are not supported";
        default: return "not a Vorbis stream";
    }
}

uint32_t read_u32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// stb_vorbis trusts the lengths in the comment header (the second packet, which starts on
// the second page) and overruns its buffers on false ones, so they are checked here
// first: the packet is gathered from its pages as stb_vorbis reads them, and its vendor
// string and comments must lie inside it. Returns "" or what is wrong.
std::string check_comment_header(const std::vector<unsigned char>& bytes) {
    std::vector<unsigned char> packet;
    size_t pos = 0;
    bool whole = false;
    for (int page = 0; !whole; ++page) {
        if (bytes.size() - pos < 27 || std::memcmp(bytes.data() + pos, "OggS", 4) != 0)
            return page < 2 ? "truncated headers" : "a comment header that does not end";
        const size_t segments = bytes[pos + 26];
        if (bytes.size() - pos - 27 < segments) return "truncated page";
        const unsigned char* table = bytes.data() + pos + 27;
        size_t body = pos + 27 + segments;
        for (size_t i = 0; i < segments && !whole; ++i) {
            if (bytes.size() - body < table[i]) return "truncated page";
            if (page >= 1) {
                packet.insert(packet.end(), bytes.begin() + long(body),
                              bytes.begin() + long(body + table[i]));
                whole = table[i] < 255;  // the packet ends in this segment
            }
            body += table[i];
        }
        pos = body;
    }
    const size_t n = packet.size();
    if (n < 7 + 4 + 4) return "a short comment header";
    size_t at = 7;  // type and "vorbis"
    const uint32_t vendor = read_u32(packet.data() + at);
    at += 4;
    if (vendor > n - at - 4) return "a vendor string longer than its header";
    at += vendor;
    const uint32_t count = read_u32(packet.data() + at);
    at += 4;
    if (count > (n - at) / 4) return "more comments than its header holds";
    for (uint32_t i = 0; i < count; ++i) {
        if (n - at < 4) return "a comment past its header";
        const uint32_t length = read_u32(packet.data() + at);
        at += 4;
        if (length > n - at) return "a comment longer than its header";
        at += length;
    }
    return {};
}

struct Closer {
    stb_vorbis* v;
    ~Closer() { stb_vorbis_close(v); }
};

}  // namespace

WavData decode_ogg(const std::vector<unsigned char>& bytes, const std::string& name) {
    auto fail = [&name](const std::string& why) -> WavError { return WavError(name + ": " + why); };
    if (bytes.size() > kMaxSoundFileBytes)
        throw fail("larger than " + std::to_string(kMaxSoundFileBytes >> 20) + " MB");
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0)
        throw fail("not an Ogg file (no OggS page)");
    if (const std::string wrong = check_comment_header(bytes); !wrong.empty())
        throw fail("not an Ogg Vorbis file (" + wrong + ")");
    // All the decoder's memory comes from this block: a stream whose setup needs more is
    // refused ("out of memory"), and a stream refused half-way through its setup leaves
    // nothing allocated behind (stb_vorbis's own mallocs can leak on some refusals).
    std::vector<char> arena;
    try {
        arena.resize(kDecoderMemory);
    } catch (const std::bad_alloc&) {
        throw fail("out of memory");
    }
    const stb_vorbis_alloc alloc{arena.data(), static_cast<int>(arena.size())};
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, &alloc);
    if (!v) throw fail(std::string("not an Ogg Vorbis file (") + vorbis_error_text(error) + ")");
    const Closer closer{v};
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    if (info.channels != 1 && info.channels != 2)
        throw fail(std::to_string(info.channels) + " channels (only mono or stereo)");
    if (info.sample_rate < 1000 || info.sample_rate > 192000)
        throw fail("sample rate " + std::to_string(info.sample_rate) + " out of range");
    WavData wav;
    wav.channels = info.channels;
    wav.sample_rate = static_cast<int>(info.sample_rate);
    const size_t max_frames = size_t(kMaxSoundSeconds) * info.sample_rate;
    try {
        // The stream's own length (its last granule position) only sizes the first
        // allocation; decoding stops at the limit whatever the pages claim.
        const unsigned int claimed = stb_vorbis_stream_length_in_samples(v);
        if (claimed > max_frames)
            throw fail("longer than " + std::to_string(kMaxSoundSeconds / 60) + " minutes");
        stb_vorbis_seek_start(v);
        wav.samples.reserve(size_t(claimed) * size_t(info.channels));
        constexpr int kChunkFrames = 4096;
        std::vector<float> chunk(kChunkFrames * 2);
        for (;;) {
            const int frames = stb_vorbis_get_samples_float_interleaved(v, info.channels, chunk.data(),
                                                                        kChunkFrames * info.channels);
            if (frames <= 0) break;
            if (wav.frame_count() + size_t(frames) > max_frames)
                throw fail("longer than " + std::to_string(kMaxSoundSeconds / 60) + " minutes");
            // Clamped here (a corrupt stream may decode to huge values, or to NaN: 0).
            for (size_t i = 0; i < size_t(frames) * size_t(info.channels); ++i) {
                const float x = chunk[i] * 32768.0f;
                wav.samples.push_back(x >= 32767.0f    ? int16_t(32767)
                                      : x <= -32768.0f ? int16_t(-32768)
                                      : x == x         ? static_cast<int16_t>(std::lround(x))
                                                       : int16_t(0));
            }
        }
    } catch (const std::bad_alloc&) {
        throw fail("out of memory");
    }
    if (wav.samples.empty()) throw fail("no audio");
    return wav;
}

WavData decode_sound(const std::vector<unsigned char>& bytes, const std::string& name) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return decode_ogg(bytes, name);
    if (bytes.size() > kMaxSoundFileBytes)
        throw WavError(name + ": larger than " + std::to_string(kMaxSoundFileBytes >> 20) + " MB");
    WavData wav = decode_wav(bytes, name);
    if (wav.frame_count() > size_t(kMaxSoundSeconds) * size_t(wav.sample_rate))
        throw WavError(name + ": longer than " + std::to_string(kMaxSoundSeconds / 60) + " minutes");
    return wav;
}

WavData read_sound_file(const Files& files, const std::string& path, const std::string& name) {
    std::string error;
    const auto bytes = files.read_at_most(path, kMaxSoundFileBytes, error);
    if (!bytes) throw WavError(name + ": " + (error.empty() ? "cannot read" : error));
    return decode_sound(*bytes, name);
}

}  // namespace horda
