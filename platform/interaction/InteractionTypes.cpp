/*
 * Gathers the interaction components' registrations in one call, so that a registry learns all
 * three types by their level data names.
 */
#include "platform/interaction/InteractionTypes.h"

#include "platform/interaction/ClickRaycaster.h"
#include "platform/interaction/KeyBindings.h"
#include "platform/interaction/KeySound.h"

namespace horda {

void register_interaction_types(Registry& registry) {
    KeyBindings::register_type(registry);
    ClickRaycaster::register_type(registry);
    KeySound::register_type(registry);
}

}  // namespace horda
