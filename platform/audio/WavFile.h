#pragma once
// RIFF/WAVE files with 16-bit PCM samples, mono or stereo: the only format the
// game's clips use. Decoding refuses anything else with a message that says why.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace horda {

class WavError : public std::runtime_error {
public:
    explicit WavError(const std::string& m) : std::runtime_error(m) {}
};

struct WavData {
    int sample_rate = 0;
    int channels = 0;              // 1 or 2
    std::vector<int16_t> samples;  // interleaved, frames × channels

    size_t frame_count() const { return channels ? samples.size() / channels : 0; }
    double duration() const { return sample_rate ? double(frame_count()) / sample_rate : 0.0; }
};

// `name` only appears in error messages ("sounds/shot.wav: ...").
WavData decode_wav(const std::vector<unsigned char>& bytes, const std::string& name);
std::vector<unsigned char> encode_wav(const WavData& wav);

}  // namespace horda
