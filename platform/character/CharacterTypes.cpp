/*
 * Hands the registry on to the controller, which registers its own fields.
 */
#include "platform/character/CharacterTypes.h"

#include "platform/character/FirstPersonController.h"

namespace horda {

void register_character_types(Registry& registry) { FirstPersonController::register_type(registry); }

}  // namespace horda
