#pragma once
// A loaded sound: 16-bit PCM samples, mono or stereo. Clips are immutable and
// shared between the sources that play them; the sound device makes its own
// buffer of a clip the first time it plays.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/WavFile.h"

namespace horda {

class AudioClip {
public:
    AudioClip(std::string name, WavData wav);

    const std::string& name() const { return name_; }  // its file: "sounds/shot.ogg"
    int sample_rate() const { return wav_.sample_rate; }
    int channels() const { return wav_.channels; }
    const std::vector<int16_t>& samples() const { return wav_.samples; }
    double length() const { return wav_.duration(); }  // seconds
    // Unique per loaded clip for the life of the process (device buffer caches key on it).
    uint64_t id() const { return id_; }

    // Level data names clips "sounds/shot", "shot" or with the file's extension
    // ("shot.ogg", "sounds/shot.wav"); a name without a folder is in "sounds/". Returns the
    // path with the extension it was given ("sounds/shot" for "shot": the library finds
    // sounds/shot.ogg or else sounds/shot.wav), or "" for names that leave the asset
    // folders (absolute, "..").
    static std::string asset_path(const std::string& name);
    // The files a name from asset_path may mean, in the order they are looked for.
    static std::vector<std::string> candidate_files(const std::string& path);

private:
    std::string name_;
    WavData wav_;
    uint64_t id_;
};

}  // namespace horda
