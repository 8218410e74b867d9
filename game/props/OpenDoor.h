#pragma once
#include "platform/audio/AudioClipRef.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace horda {
class AudioSource;
class Collider;
class NavMeshGate;
class Registry;
}  // namespace horda

// A swinging door, on the object that turns (its hinge). Every frame the door eases its
// rotation relative to its parent toward yaw DoorOpenAngle (open) or DoorCloseAngle
// (closed) by smooth × frame time of what is left; a new door therefore eases to closed
// whatever rotation the level gave it. A trigger collider on the same object marks the
// zone: while the object tagged "Player" is inside, the HUD shows botonAbrir (or
// botonCerrar while the door is open); leaving hides both. Both buttons call ClickOpen,
// which toggles the door and goes through the press handler `click`: it plays `opening`
// or `closing` on the door's AudioSource and swaps the two buttons. Usar is the same for
// a key, only while the player is in the zone.
//
// The door's solid collider stops the player. For zombies, `paso` names the doorway's
// NavMeshGate: the navmesh lets agents through while the door stands at least
// kPassageAngle degrees away from closed, and not otherwise.
//
// Level data: opening, closing (clips, none), botonAbrir, botonCerrar (objects, null),
//   paso (NavMeshGate, null). Fixed: smooth 2, DoorOpenAngle 90, DoorCloseAngle 0.
class OpenDoor : public horda::Component {
public:
    static constexpr float kPassageAngle = 45;

    horda::AudioClipRef opening;
    horda::AudioClipRef closing;
    horda::Ref<horda::SceneObject> botonAbrir;
    horda::Ref<horda::SceneObject> botonCerrar;
    horda::Ref<horda::NavMeshGate> paso;

    void on_start() override;
    void on_update() override;
    void on_trigger_enter(horda::Collider& other) override;
    void on_trigger_exit(horda::Collider& other) override;

    void ClickOpen();
    // A desktop key's press (level 1 binds E): ClickOpen while the player is in the zone
    // (there the HUD shows the door's button), nothing elsewhere.
    void Usar();

    // State, for tests and tools.
    bool is_open() const { return open; }
    bool player_inside() const { return enter; }
    static void register_type(horda::Registry& r);

private:
    void click();
    void show(const horda::Ref<horda::SceneObject>& boton, bool visible) const;

    float smooth = 2;
    float DoorOpenAngle = 90;
    float DoorCloseAngle = 0;
    bool open = false;
    bool enter = false;
    horda::Ref<horda::AudioSource> audio;
    bool puertaAbierta = false;
    bool puertaCerrada = false;
    float hizoclik = 0;
};
