/*
 * Registers the component under its level data name, without fields.
 */
#include "platform/audio/AudioListener.h"

#include "platform/core/Registry.h"

namespace horda {

void AudioListener::register_type(Registry& r) { r.component<AudioListener>("AudioListener"); }

}  // namespace horda
