#include "platform/audio/AudioClip.h"

#include <atomic>

namespace horda {

namespace {
std::atomic<uint64_t> g_next_clip_id{1};

bool ends_with(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

AudioClip::AudioClip(std::string name, WavData wav)
    : name_(std::move(name)), wav_(std::move(wav)), id_(g_next_clip_id++) {}

std::string AudioClip::asset_path(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return {};
    size_t start = 0;
    while (start <= name.size()) {
        const size_t slash = name.find('/', start);
        const std::string part =
            name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return {};
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    std::string path = name.find('/') == std::string::npos ? "sounds/" + name : name;
    if (!ends_with(path, ".wav")) path += ".wav";
    return path;
}

}  // namespace horda
