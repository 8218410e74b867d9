/*
 * Plays a sound on a key press: on_create looks up the AudioSource beside the component, and
 * on_update polls the key.
 */
#include "platform/interaction/KeySound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"

namespace horda {

void KeySound::on_create() {
    source_ = object().get_component<AudioSource>();
    // Fails at creation, so on_update only has to cope with a source that disappears later.
    if (!source_) throw ComponentError("KeySound needs an AudioSource on its object");
}

void KeySound::on_update() {
    const InputSystem* input = world().system<InputSystem>();
    AudioSource* source = source_.get();
    if (source && input && input->input().key_pressed(key) && source->clip)
        source->play_one_shot(source->clip);
}

void KeySound::register_type(Registry& r) { r.component<KeySound>("KeySound").field("key", &KeySound::key); }

}  // namespace horda
