/*
 * Turns the clip names used in level data into asset paths and candidate files, and gives each
 * loaded clip its own id.
 */
#include "platform/audio/AudioClip.h"

#include <atomic>

#include "platform/core/AssetName.h"

namespace horda {

namespace {
// Atomic, because clips may be built on several loading threads at once.
std::atomic<uint64_t> g_next_clip_id{1};
}  // namespace

AudioClip::AudioClip(std::string name, WavData wav)
    : name_(std::move(name)), wav_(std::move(wav)), id_(g_next_clip_id++) {}

std::string AudioClip::asset_path(const std::string& name) {
    if (!valid_asset_name(name, true)) return {};
    return name.find('/') == std::string::npos ? "sounds/" + name : name;
}

std::vector<std::string> AudioClip::candidate_files(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    // Only a dot after the last slash marks an extension, so "a.b/shot" still gets both endings.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) return {path};
    return {path + ".ogg", path + ".wav"};
}

}  // namespace horda
