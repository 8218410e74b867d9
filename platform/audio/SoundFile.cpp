#include "platform/audio/SoundFile.h"

#include <cstring>
#include <new>

#include "platform/core/Files.h"

// stb_vorbis is compiled here, from memory only, for at most two channels (a stream
// with more is refused when it is opened).
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_MAX_CHANNELS 2
#include "stb_vorbis.h"

namespace horda {

namespace {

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

struct Closer {
    stb_vorbis* v;
    ~Closer() { stb_vorbis_close(v); }
};

}  // namespace

WavData decode_ogg(const std::vector<unsigned char>& bytes, const std::string& name) {
    auto fail = [&name](const std::string& why) -> WavError { return WavError(name + ": " + why); };
    if (bytes.size() > kMaxSoundFileBytes) throw fail("larger than " + std::to_string(kMaxSoundFileBytes >> 20) + " MB");
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0) throw fail("not an Ogg file (no OggS page)");
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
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
        if (claimed > max_frames) throw fail("longer than " + std::to_string(kMaxSoundSeconds / 60) + " minutes");
        stb_vorbis_seek_start(v);
        wav.samples.reserve(size_t(claimed) * size_t(info.channels));
        constexpr int kChunkFrames = 4096;
        short chunk[kChunkFrames * 2];
        for (;;) {
            const int frames = stb_vorbis_get_samples_short_interleaved(v, info.channels, chunk, kChunkFrames * info.channels);
            if (frames <= 0) break;
            if (wav.frame_count() + size_t(frames) > max_frames)
                throw fail("longer than " + std::to_string(kMaxSoundSeconds / 60) + " minutes");
            wav.samples.insert(wav.samples.end(), chunk, chunk + size_t(frames) * size_t(info.channels));
        }
    } catch (const std::bad_alloc&) {
        throw fail("out of memory");
    }
    if (wav.samples.empty()) throw fail("no audio");
    return wav;
}

WavData decode_sound(const std::vector<unsigned char>& bytes, const std::string& name) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return decode_ogg(bytes, name);
    if (bytes.size() > kMaxSoundFileBytes) throw WavError(name + ": larger than " + std::to_string(kMaxSoundFileBytes >> 20) + " MB");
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
