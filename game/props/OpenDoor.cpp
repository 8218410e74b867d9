/*
 * Turns the door toward its open or closed angle on each update, and separately tracks presses for
 * the sounds and buttons. ClickOpen flips open, which steers the rotation, then calls click, which
 * updates puertaAbierta and puertaCerrada; the trigger handlers choose the buttons from those two
 * flags. Usar acts only while enter is set, whereas ClickOpen does not test it.
 */
#include "game/props/OpenDoor.h"

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshGate.h"
#include "platform/physics/Collider.h"

using namespace horda;

void OpenDoor::on_start() { audio = object().get_component<AudioSource>(); }

void OpenDoor::on_update() {
    const float target = open ? DoorOpenAngle : DoorCloseAngle;
    const Quat goal = quat_from_euler(Vec3(0, target, 0));
    // Each update covers a fraction of the angle still left, so the door slows as it arrives: with
    // smooth at 2 and a frame of 0.1 s it turns a fifth of the rest. The clamp makes a very long
    // frame land on the goal instead of passing it.
    object().set_local_rotation(slerp(object().local_rotation(), goal, clamp01(smooth * time().delta())));
    if (NavMeshGate* gate = paso.get()) {
        const Quat closed = quat_from_euler(Vec3(0, DoorCloseAngle, 0));
        // The passage follows the angle actually reached, not the open flag, so it stays shut
        // until the door has turned far enough and remains open during the first part of closing.
        gate->set_open(quat_angle(object().local_rotation(), closed) >= kPassageAngle);
    }
}

void OpenDoor::ClickOpen() {
    open = !open;
    // Presses also go through the press handler, so the door sounds and its button
    // says what the next press does.
    click();
}

void OpenDoor::Usar() {
    if (enter) ClickOpen();
}

void OpenDoor::click() {
    hizoclik += 1;
    // Odd presses open and even ones close. From 0, the first press gives 1 and opens; the second
    // gives 2, closes, and is then reset to 0. Calling click without ClickOpen would change the
    // sounds and buttons but not the rotation.
    if (std::fmod(hizoclik, 2.0f) != 0) {
        puertaAbierta = true;
        puertaCerrada = false;
        if (audio) audio->play_one_shot(opening);
        show(botonAbrir, false);
        show(botonCerrar, true);
    } else {
        puertaAbierta = false;
        puertaCerrada = true;
        if (audio) audio->play_one_shot(closing);
        show(botonCerrar, false);
        show(botonAbrir, true);
    }
    if (hizoclik == 2) hizoclik = 0;
}

void OpenDoor::on_trigger_enter(Collider& other) {
    if (other.object().tag() != "Player") return;
    enter = true;
    show(botonAbrir, true);
    // The open button shown just above is the default; a door already open swaps it for the close
    // button.
    if (puertaAbierta && !puertaCerrada) {
        show(botonCerrar, true);
        show(botonAbrir, false);
    }
}

void OpenDoor::on_trigger_exit(Collider& other) {
    if (other.object().tag() != "Player") return;
    enter = false;
    show(botonAbrir, false);
    show(botonCerrar, false);
    if (puertaCerrada) show(botonAbrir, true);
    if (botonAbrir || botonCerrar) {
        show(botonAbrir, false);
        show(botonCerrar, false);
    }
}

void OpenDoor::show(const Ref<SceneObject>& boton, bool visible) const {
    // An unset button is skipped, so callers need not check which buttons a door has.
    if (SceneObject* o = boton.get()) o->set_active(visible);
}

void OpenDoor::register_type(Registry& r) {
    r.component<OpenDoor>("OpenDoor")
        .field("opening", &OpenDoor::opening)
        .field("closing", &OpenDoor::closing)
        .field("botonAbrir", &OpenDoor::botonAbrir)
        .field("botonCerrar", &OpenDoor::botonCerrar)
        .field("paso", &OpenDoor::paso)
        .op("ClickOpen", &OpenDoor::ClickOpen)
        .op("Usar", &OpenDoor::Usar);
}
