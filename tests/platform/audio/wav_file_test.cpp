// WAV decoding: round trips, refused files, and the generated game sounds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "platform/audio/WavFile.h"
#include "platform/core/Files.h"

namespace horda {
namespace {

// Yields frames × channels interleaved samples that step by 977 and wrap around the 16-bit range:
// -32768, -31791, and so on. As 977 is odd, no value repeats within 65536 samples, so a dropped or
// swapped sample shows up in a comparison.
WavData tone(int channels, int rate, size_t frames) {
    WavData w;
    w.sample_rate = rate;
    w.channels = channels;
    for (size_t i = 0; i < frames * channels; ++i)
        w.samples.push_back(static_cast<int16_t>((i * 977) % 65536 - 32768));
    return w;
}

TEST(WavFile, EncodedFilesDecodeToTheSameSamples) {
    for (int channels : {1, 2}) {
        const WavData w = tone(channels, 22050, 301);
        const WavData back = decode_wav(encode_wav(w), "x.wav");
        EXPECT_EQ(back.channels, channels);
        EXPECT_EQ(back.sample_rate, 22050);
        EXPECT_EQ(back.samples, w.samples);
        // Duration counts frames, not samples: the stereo case holds 602 samples but still lasts
        // 301 / 22050 s.
        EXPECT_NEAR(back.duration(), 301.0 / 22050, 1e-9);
    }
}

TEST(WavFile, SkipsUnknownChunksAndOddPadding) {
    std::vector<unsigned char> bytes = encode_wav(tone(1, 44100, 10));
    // Insert a 3-byte "LIST" chunk (padded to 4) between "fmt " and "data".
    const unsigned char list[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 36 is the 12-byte RIFF header plus the 24-byte "fmt " chunk. The stated size is 3, so
    // a reader that ignores the pad byte would look for the next chunk one byte early.
    bytes.insert(bytes.begin() + 36, std::begin(list), std::end(list));
    EXPECT_EQ(decode_wav(bytes, "x.wav").frame_count(), 10u);
}

// Byte edits of a valid 44-byte-header mono file.
struct BadWav {
    const char* name;
    // Edits the encoded file in place and may also shorten it.
    std::function<void(std::vector<unsigned char>&)> edit;
    const char* message;
};

// Little-endian, as WAV fields are; the caller keeps at + 1 inside the buffer.
void put16(std::vector<unsigned char>& b, size_t at, uint16_t v) {
    b[at] = v & 0xFF;
    b[at + 1] = v >> 8;
}
void put32(std::vector<unsigned char>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF;
}

TEST(WavFile, MalformedFilesAreRefusedWithTheReason) {
    const BadWav cases[] = {
        {"empty", [](auto& b) { b.clear(); }, "too short"},
        {"not riff", [](auto& b) { std::memcpy(b.data(), "RIFX", 4); }, "no RIFF/WAVE header"},
        {"not wave", [](auto& b) { std::memcpy(b.data() + 8, "AVI ", 4); }, "no RIFF/WAVE header"},
        {"float samples", [](auto& b) { put16(b, 20, 3); }, "unsupported encoding 3"},
        {"8-bit",
         [](auto& b) {
             put16(b, 34, 8);
             // One byte per frame agrees with 8-bit mono, so the block alignment gives no second
             // reason to refuse.
             put16(b, 32, 1);
         },
         "8-bit samples"},
        {"24-bit", [](auto& b) { put16(b, 34, 24); }, "24-bit samples"},
        {"six channels", [](auto& b) { put16(b, 22, 6); }, "6 channels"},
        {"no channels", [](auto& b) { put16(b, 22, 0); }, "0 channels"},
        {"zero rate", [](auto& b) { put32(b, 24, 0); }, "sample rate 0"},
        {"bad alignment", [](auto& b) { put16(b, 32, 3); }, "block alignment"},
        {"short fmt", [](auto& b) { put32(b, 16, 8); }, "format chunk too short"},
        {"truncated data", [](auto& b) { b.resize(b.size() - 6); }, "truncated chunk 'data'"},
        {"half frame",
         [](auto& b) {
             // The data size and the file end agree at 44 + 3 = 47 bytes, so the chunk is not
             // truncated; 3 bytes are one and a half 2-byte frames.
             put32(b, 40, 3);
             b.resize(47);
         },
         "whole number of sample frames"},
        {"no data", [](auto& b) { b.resize(36); }, "no data chunk"},
        {"data first", [](auto& b) { std::memcpy(b.data() + 12, "junk", 4); },
         "data chunk before the format chunk"},
        {"huge chunk", [](auto& b) { put32(b, 16, 0xFFFFFFF0u); }, "truncated chunk 'fmt '"},
    };
    for (const BadWav& c : cases) {
        std::vector<unsigned char> bytes = encode_wav(tone(1, 22050, 8));
        // The edits use fixed offsets, which hold only for a 44-byte header followed by 8 frames
        // of 2 bytes.
        ASSERT_EQ(bytes.size(), 44u + 16u);
        c.edit(bytes);
        try {
            decode_wav(bytes, "sounds/bad.wav");
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const WavError& e) {
            const std::string m = e.what();
            // rfind from position 0 can match only at the start, so the message must begin with
            // the file's name.
            EXPECT_EQ(m.rfind("sounds/bad.wav: ", 0), 0u) << c.name << ": " << m;
            EXPECT_NE(m.find(c.message), std::string::npos) << c.name << ": " << m;
        }
    }
}

}  // namespace
}  // namespace horda
