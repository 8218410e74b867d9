/*
 * Fills clip fields from level data, sharing clips through the audio system's cache when the world
 * has that system and loading them uncached otherwise.
 */
#include "platform/audio/AudioClipRef.h"

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"

namespace horda {

AudioClipRef AudioClipRef::load(World& world, const std::string& name) {
    if (AudioSystem* audio = world.system<AudioSystem>())
        return AudioClipRef(audio->clips().get(world.assets(), world.files(), name));
    return AudioClipRef(AudioClipLibrary::load(world.assets(), world.files(), name));
}

void FieldTraits<AudioClipRef>::read(const Json& j, AudioClipRef& v, LoadContext& ctx) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    if (!j.is_string()) ctx.fail("expected a clip name (\"sounds/NAME\" or \"NAME\") or null");
    try {
        // The field is assigned only after a successful load; a WavError leaves it as it was and
        // is reported through the load context.
        v = AudioClipRef::load(ctx.world(), j.get<std::string>());
    } catch (const WavError& e) {
        ctx.fail(e.what());
    }
}

}  // namespace horda
