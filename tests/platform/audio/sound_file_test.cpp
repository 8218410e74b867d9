// Ogg Vorbis clips: a coded tone decodes to its length, rate and channels; the gate refuses
// truncated, garbled, oversized and overlong files, naming the file, without throwing
// anything but WavError.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "platform/audio/SoundFile.h"
#include "platform/core/Files.h"
#include "tests/support/TempDir.h"
#include "tools/synth/OggVorbis.h"

namespace horda {
namespace {

// A 440 Hz tone on the left, 660 Hz on the right (stereo), at half scale.
WavData tone(int channels, int rate, double seconds) {
    WavData w;
    w.sample_rate = rate;
    w.channels = channels;
    const size_t frames = static_cast<size_t>(seconds * rate);
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            w.samples.push_back(
                static_cast<int16_t>(16000 * std::sin(2 * M_PI * (440 + 220 * c) * double(i) / rate)));
    return w;
}

double snr_db(const WavData& a, const WavData& b) {
    double signal = 0, noise = 0;
    for (size_t i = 0; i < a.samples.size() && i < b.samples.size(); ++i) {
        signal += double(a.samples[i]) * a.samples[i];
        noise += double(a.samples[i] - b.samples[i]) * (a.samples[i] - b.samples[i]);
    }
    return 10 * std::log10(signal / std::max(noise, 1.0));
}

TEST(OggFile, ACodedToneDecodesToItsLengthRateAndChannels) {
    for (int channels : {1, 2}) {
        for (int rate : {22050, 44100}) {
            const WavData w = tone(channels, rate, 0.7);
            const std::vector<unsigned char> file = synth::encode_ogg(w);
            ASSERT_EQ(std::memcmp(file.data(), "OggS", 4), 0);
            const WavData back = decode_sound(file, "tone.ogg");
            EXPECT_EQ(back.channels, channels);
            EXPECT_EQ(back.sample_rate, rate);
            EXPECT_EQ(back.frame_count(), w.frame_count()) << channels << " channels at " << rate;
            EXPECT_GT(snr_db(w, back), 20.0) << channels << " channels at " << rate;  // channels kept apart
        }
    }
    // WAV still reads through the same door.
    const WavData w = tone(1, 22050, 0.1);
    EXPECT_EQ(decode_sound(encode_wav(w), "tone.wav").samples, w.samples);
}

// Overwrites the 64-bit granule position of the last page and signs the page again (the
// Ogg checksum: CRC-32, polynomial 0x04C11DB7, over the page with its checksum zeroed),
// so the page is valid and only its claim is false.
std::vector<unsigned char> with_last_granule(std::vector<unsigned char> file, uint64_t granule) {
    size_t last = 0;
    for (size_t i = 0; i + 4 <= file.size(); ++i)
        if (std::memcmp(file.data() + i, "OggS", 4) == 0) last = i;
    for (int b = 0; b < 8; ++b) file[last + 6 + b] = static_cast<unsigned char>(granule >> (8 * b));
    for (int b = 0; b < 4; ++b) file[last + 22 + b] = 0;
    uint32_t crc = 0;
    for (size_t i = last; i < file.size(); ++i) {
        crc ^= uint32_t(file[i]) << 24;
        for (int k = 0; k < 8; ++k) crc = crc & 0x80000000u ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    for (int b = 0; b < 4; ++b) file[last + 22 + b] = static_cast<unsigned char>(crc >> (8 * b));
    return file;
}

// The comment header (the second packet) begins the second page, after the first page's
// 27-byte header, its segment table and the 30-byte identification header.
size_t comment_header_at(const std::vector<unsigned char>& file) {
    const size_t page2 = 27 + 1 + 30;
    return page2 + 27 + file[page2 + 26];
}
void put_u32_at(std::vector<unsigned char>& file, size_t at, uint32_t v) {
    for (int b = 0; b < 4; ++b) file[at + b] = static_cast<unsigned char>(v >> (8 * b));
}
std::vector<unsigned char> with_vendor_length(std::vector<unsigned char> file, uint32_t length) {
    put_u32_at(file, comment_header_at(file) + 7, length);
    return file;
}
std::vector<unsigned char> with_comment_count(std::vector<unsigned char> file, uint32_t count) {
    const size_t at = comment_header_at(file) + 7;
    const uint32_t vendor = uint32_t(file[at]) | uint32_t(file[at + 1]) << 8 | uint32_t(file[at + 2]) << 16;
    put_u32_at(file, at + 4 + vendor, count);
    return file;
}

TEST(OggFile, RefusesBrokenFilesNamingThem) {
    const std::vector<unsigned char> good = synth::encode_ogg(tone(1, 22050, 0.5));
    // The identification header starts the first page: 27 bytes of page header, 1 of
    // segment table, then type, "vorbis", version, channels, sample rate.
    const size_t channels_at = 28 + 1 + 6 + 4;
    auto patched = [&good](size_t at, std::vector<unsigned char> bytes) {
        std::vector<unsigned char> f = good;
        std::copy(bytes.begin(), bytes.end(), f.begin() + long(at));
        return f;
    };
    std::vector<unsigned char> garbage = {'O', 'g', 'g', 'S'};
    for (int i = 0; i < 5000; ++i) garbage.push_back(static_cast<unsigned char>((i * 7919) >> 3));
    struct Bad {
        const char* what;
        std::vector<unsigned char> bytes;
        const char* message;
    };
    const std::vector<Bad> cases = {
        {"empty", {}, "not a WAV file"},
        {"only the capture pattern", {'O', 'g', 'g', 'S'}, "not an Ogg Vorbis file"},
        {"garbage after OggS", garbage, "not an Ogg Vorbis file"},
        {"cut inside its headers", std::vector<unsigned char>(good.begin(), good.begin() + 200),
         "not an Ogg Vorbis file"},
        {"zero channels", patched(channels_at, {0}), ""},
        {"three channels", patched(channels_at, {3}), ""},
        {"a sample rate of 100 Hz", patched(channels_at + 1, {100, 0, 0, 0}), ""},
        {"a sample rate of 4 GHz", patched(channels_at + 1, {0, 0, 0, 0xF0}), ""},
        {"a last page claiming 11 minutes", with_last_granule(good, 11 * 60 * 22050),
         "longer than 10 minutes"},
        {"a last page claiming 2^63 samples", with_last_granule(good, uint64_t(1) << 62),
         "longer than 10 minutes"},
        {"a comment count past its header", with_comment_count(good, 0x20000001),
         "more comments than its header holds"},
        {"a vendor string past its header", with_vendor_length(good, 0xFFFFFFFF),
         "a vendor string longer than its header"},
        {"a WAV of 11 minutes", encode_wav(tone(1, 1000, 660)), "longer than 10 minutes"},
        {"a file over 64 MB",
         [] {
             std::vector<unsigned char> big(kMaxSoundFileBytes + 1, 0);
             std::memcpy(big.data(), "OggS", 4);
             return big;
         }(),
         "larger than 64 MB"},
    };
    for (const Bad& c : cases) {
        try {
            const WavData w = decode_sound(c.bytes, "sounds/bad.ogg");
            ADD_FAILURE() << c.what << " accepted: " << w.channels << " channels at " << w.sample_rate
                          << " Hz";
        } catch (const WavError& e) {
            const std::string m = e.what();
            EXPECT_EQ(m.rfind("sounds/bad.ogg: ", 0), 0u) << c.what << ": " << m;
            EXPECT_NE(m.find(c.message), std::string::npos) << c.what << ": " << m;
        }
    }
}

TEST(OggFile, ReadingAFileIsBoundedAndNamesIt) {
    const test::TempDir temp("horda-sound");
    const std::string dir = temp.str();
    std::filesystem::create_directories(dir + "/folder.ogg");
    Files files;
    ASSERT_EQ(files.write_atomic(dir + "/tone.ogg", synth::encode_ogg(tone(1, 22050, 0.2))), "");
    EXPECT_EQ(read_sound_file(files, dir + "/tone.ogg", "sounds/tone.ogg").frame_count(), 4410u);
    for (const char* bad : {"/missing.ogg", "/folder.ogg"}) {
        try {
            read_sound_file(files, dir + bad, "sounds/x.ogg");
            ADD_FAILURE() << bad << " read";
        } catch (const WavError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("sounds/x.ogg: ", 0), 0u) << e.what();
        }
    }
}

}  // namespace
}  // namespace horda
