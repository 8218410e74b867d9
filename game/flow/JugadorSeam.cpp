/*
 * Finds the player logic by its registered type name and calls it through the registry, so no
 * player header is needed. Both searches skip components that are pending destruction.
 */
#include "game/flow/JugadorSeam.h"

#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace {
// Looked up on each call, so a type registered later is still found.
const horda::TypeInfo* player_type() { return horda::Registry::instance().find("LogicaJugador"); }
}  // namespace

horda::Component* JugadorSeam::player_of(const horda::SceneObject& obj) {
    const horda::TypeInfo* t = player_type();
    if (!t) return nullptr;
    for (const auto& c : obj.components())
        if (!c->pending_destroy() && t->is_instance(*c)) return c.get();
    return nullptr;
}

horda::Component* JugadorSeam::live_player(horda::World& world) {
    const horda::TypeInfo* t = player_type();
    if (!t) return nullptr;
    // Unlike player_of, this search also requires created(), which leaves out components not yet
    // set up.
    for (horda::Component* c : world.components())
        if (c && !c->pending_destroy() && c->created() && t->is_instance(*c)) return c;
    return nullptr;
}

void JugadorSeam::enviarDatos(horda::World& world) {
    horda::Component* p = live_player(world);
    const horda::OpInfo* op = player_type() ? player_type()->find_op("enviarDatos") : nullptr;
    if (!p || !op) {
        world.log().error("no hay LogicaJugador viva para enviarDatos");
        return;
    }
    op->call(*p, horda::Value{});
}
