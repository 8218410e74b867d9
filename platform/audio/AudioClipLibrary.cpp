#include "platform/audio/AudioClipLibrary.h"

#include "platform/audio/SoundFile.h"
#include "platform/core/Services.h"

namespace horda {

std::shared_ptr<const AudioClip> AudioClipLibrary::load(const Assets& assets, const Files& files,
                                                        const std::string& name) {
    const std::string path = AudioClip::asset_path(name);
    if (path.empty()) throw WavError("'" + name + "' is not a clip name inside the asset folders");
    const std::vector<std::string> candidates = AudioClip::candidate_files(path);
    for (const std::string& file : candidates) {
        const std::string full = assets.resolve(file);
        if (!full.empty()) return std::make_shared<const AudioClip>(file, read_sound_file(files, full, file));
    }
    throw WavError("no clip " + path + (candidates.size() > 1 ? " (.ogg or .wav)" : ""));
}

std::shared_ptr<const AudioClip> AudioClipLibrary::get(const Assets& assets, const Files& files,
                                                       const std::string& name) {
    const std::string path = AudioClip::asset_path(name);
    {
        std::lock_guard lock(mutex_);
        if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    }
    auto clip = load(assets, files, name);
    std::lock_guard lock(mutex_);
    return cache_.emplace(path, clip).first->second;
}

size_t AudioClipLibrary::size() const {
    std::lock_guard lock(mutex_);
    return cache_.size();
}

}  // namespace horda
