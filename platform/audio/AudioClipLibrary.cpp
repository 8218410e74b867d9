/*
 * Turns a clip name into a decoded clip and shares it through a cache keyed by asset path. A miss
 * goes through the uncached load, which throws at the first step that fails, so failures are not
 * remembered and a later call tries again.
 */
#include "platform/audio/AudioClipLibrary.h"

#include "platform/core/Files.h"
#include "platform/core/Services.h"

namespace horda {

std::shared_ptr<const AudioClip> AudioClipLibrary::load(const Assets& assets, const Files& files,
                                                        const std::string& name) {
    const std::string path = AudioClip::asset_path(name);
    if (path.empty()) throw WavError("'" + name + "' is not a clip name inside the asset folders");
    const std::string full = assets.resolve(path);
    if (full.empty()) throw WavError("no clip " + path);
    const auto bytes = files.read(full);
    if (!bytes) throw WavError(full + ": cannot read");
    return std::make_shared<const AudioClip>(path, decode_wav(*bytes, path));
}

std::shared_ptr<const AudioClip> AudioClipLibrary::get(const Assets& assets, const Files& files,
                                                       const std::string& name) {
    const std::string path = AudioClip::asset_path(name);
    {
        std::lock_guard lock(mutex_);
        if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    }
    // Read and decoded outside the lock, so a slow file does not block other look-ups.
    auto clip = load(assets, files, name);
    std::lock_guard lock(mutex_);
    // If another thread cached the same path meanwhile, emplace keeps that clip and this one is
    // dropped.
    return cache_.emplace(clip->name(), clip).first->second;
}

size_t AudioClipLibrary::size() const {
    std::lock_guard lock(mutex_);
    return cache_.size();
}

}  // namespace horda
