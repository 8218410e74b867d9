#pragma once
// The game's sound files: Ogg Vorbis (the generated sounds) or RIFF/WAVE with 16-bit PCM
// (test fixtures, tools), both decoded to 16-bit samples. These are outside bytes: a
// file is read up to kMaxSoundFileBytes, its channels and sample rate are checked before
// anything is decoded, and no clip decodes to more than kMaxSoundSeconds. Every refusal
// is a WavError that names the file.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/audio/WavFile.h"

namespace horda {

class Files;

inline constexpr size_t kMaxSoundFileBytes = size_t(64) << 20;  // a 10-minute WAV of 22050 Hz stereo is 53 MB
inline constexpr int kMaxSoundSeconds = 600;

// Ogg Vorbis, mono or stereo, 1000-192000 Hz, at most kMaxSoundSeconds.
WavData decode_ogg(const std::vector<unsigned char>& bytes, const std::string& name);
// Either format, told apart by its first bytes ("OggS" or "RIFF").
WavData decode_sound(const std::vector<unsigned char>& bytes, const std::string& name);
// Reads `path` (at most kMaxSoundFileBytes) and decodes it; `name` appears in refusals.
WavData read_sound_file(const Files& files, const std::string& path, const std::string& name);

}  // namespace horda
