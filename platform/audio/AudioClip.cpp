/*
 * Gives each clip a process-wide id and turns the spellings of a clip name into one path.
 */
#include "platform/audio/AudioClip.h"

#include <atomic>

#include "platform/core/AssetName.h"

namespace horda {

namespace {
// Atomic, so clips built on different threads get different ids.
std::atomic<uint64_t> g_next_clip_id{1};

bool ends_with(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

AudioClip::AudioClip(std::string name, WavData wav)
    : name_(std::move(name)), wav_(std::move(wav)), id_(g_next_clip_id++) {}

std::string AudioClip::asset_path(const std::string& name) {
    if (!valid_asset_name(name, true)) return {};
    // A name with a slash keeps its folder: "music/a" becomes "music/a.wav".
    std::string path = name.find('/') == std::string::npos ? "sounds/" + name : name;
    if (!ends_with(path, ".wav")) path += ".wav";
    return path;
}

}  // namespace horda
