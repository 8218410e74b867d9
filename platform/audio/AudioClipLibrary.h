#pragma once
// Loads clips (Ogg Vorbis or WAV, see SoundFile.h) through the asset roots and keeps each
// name loaded once. Scene loads may
// read clips off the main thread, so look-ups are locked.
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/audio/AudioClip.h"

namespace horda {

class Assets;
class Files;

class AudioClipLibrary {
public:
    // Throws WavError naming the clip when it is missing, unreadable or malformed.
    std::shared_ptr<const AudioClip> get(const Assets& assets, const Files& files, const std::string& name);
    size_t size() const;

    // One uncached load (the same rules as get).
    static std::shared_ptr<const AudioClip> load(const Assets& assets, const Files& files,
                                                 const std::string& name);

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const AudioClip>> cache_;
};

}  // namespace horda
