/*
 * Finds a clip's file from its name and decodes it, either afresh or through a shared cache. Both
 * routes go through find_clip, so they accept and refuse the same names.
 */
#include "platform/audio/AudioClipLibrary.h"

#include "platform/audio/SoundFile.h"
#include "platform/core/Services.h"

namespace horda {

namespace {

// The clip file a name means ("sounds/shot.ogg") and where it is, or a refusal.
std::pair<std::string, std::string> find_clip(const Assets& assets, const std::string& name) {
    const std::string path = AudioClip::asset_path(name);
    if (path.empty()) throw WavError("'" + name + "' is not a clip name inside the asset folders");
    const std::vector<std::string> candidates = AudioClip::candidate_files(path);
    // The first file that resolves wins, so an .ogg hides a .wav of the same name.
    for (const std::string& file : candidates) {
        std::string full = assets.resolve(file);
        if (!full.empty()) return {file, std::move(full)};
    }
    throw WavError("no clip " + path + (candidates.size() > 1 ? " (.ogg or .wav)" : ""));
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClipLibrary::load(const Assets& assets, const Files& files,
                                                        const std::string& name) {
    const auto [file, full] = find_clip(assets, name);
    return std::make_shared<const AudioClip>(file, read_sound_file(files, full, file));
}

std::shared_ptr<const AudioClip> AudioClipLibrary::get(const Assets& assets, const Files& files,
                                                       const std::string& name) {
    // The cache key is the file found, so "shot" and "sounds/shot.ogg" share an entry.
    const auto [file, full] = find_clip(assets, name);
    {
        std::lock_guard lock(mutex_);
        if (auto it = cache_.find(file); it != cache_.end()) return it->second;
    }
    // Decoding runs unlocked so that other look-ups need not wait for it. If two threads load the
    // same file, emplace keeps the first clip and both get that one.
    auto clip = std::make_shared<const AudioClip>(file, read_sound_file(files, full, file));
    std::lock_guard lock(mutex_);
    return cache_.emplace(file, clip).first->second;
}

size_t AudioClipLibrary::size() const {
    std::lock_guard lock(mutex_);
    return cache_.size();
}

}  // namespace horda
