/*
 * Hands a button's link unchanged to the world's open_link; nothing is filtered here.
 */
#include "game/menus/Enlaces.h"

#include "platform/core/World.h"

void Enlaces::EnlaceBoton(std::string enlace) { world().open_link(enlace); }

void Enlaces::register_type(horda::Registry& r) {
    r.component<Enlaces>("Enlaces").op("EnlaceBoton", &Enlaces::EnlaceBoton);
}
