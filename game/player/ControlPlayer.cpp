/*
 * Draws one object at random among those with the tag, moves the player object to its position,
 * and only then starts the countdown. A missing timer, spawn point or player object raises a
 * ComponentError, so a failed step also stops the ones after it.
 */
#include "game/player/ControlPlayer.h"

#include "game/player/Timer.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

using namespace horda;

void ControlPlayer::on_start() {
    timer = object().get_component<Timer>();
    if (!timer) throw ComponentError("El objeto no tiene componente Timer");
    // Raises when no spawn point exists: the set-up ends there and the countdown
    // does not start.
    playerPoint();
    timer->startTimer();
}

void ControlPlayer::playerPoint() {
    points.clear();
    for (SceneObject* o : world().find_all_with_tag(tag)) points.emplace_back(o);
    if (points.empty()) throw ComponentError("No hay puntos de aparicion con la etiqueta '" + tag + "'");
    // The size is passed as the upper bound and the result is used as an index, so the bound has
    // to be exclusive: three points need 0, 1 or 2.
    const int a = world().random().range_int(0, static_cast<int>(points.size()));
    puntoseleccionado = points[a];
    if (!playerPrefabs) throw ComponentError("No se ha asignado el jugador que colocar");
    playerPrefabs->set_position(puntoseleccionado->position());
}

void ControlPlayer::register_type(Registry& r) {
    r.component<ControlPlayer>("ControlPlayer")
        .field("tag", &ControlPlayer::tag)
        .field("playerPrefabs", &ControlPlayer::playerPrefabs)
        .field("player", &ControlPlayer::player)
        .field("points", &ControlPlayer::points)
        .field("puntoseleccionado", &ControlPlayer::puntoseleccionado)
        .field("timer", &ControlPlayer::timer)
        .op("playerPoint", &ControlPlayer::playerPoint);
}
