#pragma once
// Encodes the synthesiser's sounds as Ogg Vorbis (libvorbisenc, VBR). The same samples give
// the same bytes on every run: the stream's serial number is fixed and the encoder has
// no other source of variation. The last page's granule position is the exact number of
// samples, so a decoder gives back exactly as many as went in (a loop keeps its length).
// Coding moves the peaks of sharp sounds (a shot's decoded peak may stand 0.2 over its
// source's): encode_sound turns a sound down until its decoded samples stay clear of
// full scale.
#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "platform/audio/SoundFile.h"
#include "platform/audio/WavFile.h"

namespace synth {

inline constexpr float kVorbisQuality =
    0.5f;  // VBR, -0.1 .. 1.0; lower qualities blur two zombie voices together
inline constexpr int kOggSerial = 0x486F7264;

inline std::vector<unsigned char> encode_ogg(const horda::WavData& wav, float quality = kVorbisQuality) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, wav.channels, wav.sample_rate, quality) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("the Vorbis encoder refuses " + std::to_string(wav.channels) +
                                 " channels at " + std::to_string(wav.sample_rate) + " Hz");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kOggSerial);

    std::vector<unsigned char> out;
    ogg_page page;
    auto put_page = [&out, &page] {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, header_comment, header_code;
    vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &header_comment);
    ogg_stream_packetin(&stream, &header_code);
    while (ogg_stream_flush(&stream, &page) != 0) put_page();  // audio starts on a page of its own

    auto drain = [&] {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) put_page();
            }
        }
    };
    const size_t frames = wav.frame_count();
    constexpr size_t kChunk = 4096;
    for (size_t at = 0; at < frames; at += kChunk) {
        const size_t n = std::min(kChunk, frames - at);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        for (size_t i = 0; i < n; ++i)
            for (int c = 0; c < wav.channels; ++c)
                buffer[c][i] = float(wav.samples[(at + i) * size_t(wav.channels) + size_t(c)]) / 32768.0f;
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        drain();
    }
    vorbis_analysis_wrote(&dsp, 0);  // the end of the stream
    drain();
    while (ogg_stream_flush(&stream, &page) != 0) put_page();

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

inline constexpr float kDecodedPeakLimit = 0.96f;

inline float peak_of(const horda::WavData& wav) {
    int m = 0;
    for (int16_t s : wav.samples) m = std::max(m, std::abs(int(s)));
    return float(m) / 32767.0f;
}

// The file of a generated sound: encode_ogg, turned down by 0.3 dB steps or by the
// measured overshoot until the decoded peak is at most kDecodedPeakLimit.
inline std::vector<unsigned char> encode_sound(horda::WavData wav) {
    for (int attempt = 0;; ++attempt) {
        std::vector<unsigned char> file = encode_ogg(wav);
        const float decoded = peak_of(horda::decode_ogg(file, "encoded sound"));
        if (decoded <= kDecodedPeakLimit || attempt == 20) return file;
        const float gain = std::min(0.966f, kDecodedPeakLimit / decoded);
        for (int16_t& s : wav.samples) s = static_cast<int16_t>(std::lround(float(s) * gain));
    }
}

}  // namespace synth
