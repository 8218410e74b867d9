#pragma once
// A clip field in level data: "clip": "sounds/shot" (or "shot", "shot.ogg", or null). The
// clip is loaded while the scene loads; a missing or malformed file refuses the scene.
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/FieldTraits.h"

namespace horda {

class AudioClipRef {
public:
    AudioClipRef() = default;
    AudioClipRef(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {}

    const AudioClip* get() const { return clip_.get(); }
    const AudioClip* operator->() const { return clip_.get(); }
    explicit operator bool() const { return clip_ != nullptr; }
    std::string name() const { return clip_ ? clip_->name() : std::string(); }
    const std::shared_ptr<const AudioClip>& shared() const { return clip_; }
    void reset() { clip_.reset(); }

    // Through the world's AudioSystem cache when there is one. Throws WavError.
    static AudioClipRef load(World& world, const std::string& name);

private:
    std::shared_ptr<const AudioClip> clip_;
};

template <>
struct FieldTraits<AudioClipRef> {
    static std::string type_name() { return "sound clip name or null"; }
    static constexpr bool kReadsFiles = true;  // cached: a load may read it ahead
    static void read(const Json& j, AudioClipRef& v, LoadContext& ctx);
    static std::string text(const AudioClipRef& v) { return v ? v.name() : "null"; }
};

}  // namespace horda
