#pragma once
#include "platform/audio/AudioClipRef.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace horda {
class Registry;
class SceneObject;
}  // namespace horda

// An ammunition crate to walk over. When the player (the object tagged "Player") comes
// within `radio` of it (on the ground plane), every weapon the player carries, in hand
// or stored, gets `balas` more rounds in its reserve, each up to its full reserve
// (`maximoDeBalas`). The crate then disappears (its children hide) and is back after
// `reaparicion` seconds of game time. A player whose reserves are all full leaves it
// where it is. The pickup plays `sonido` on the crate's AudioSource, when it has one.
//
// (A weapon never drawn yet is skipped: it gets its full reserve when first drawn.)
//
// Level data:
//   balas        int    60   rounds added to each weapon's reserve (> 0)
//   reaparicion  float  25   seconds of game time before it is back (> 0)
//   radio        float  1.2  pickup distance in metres (> 0)
//   sonido       clip   none played at the pickup
class CajaMunicion : public horda::Component {
public:
    int balas = 60;
    float reaparicion = 25;
    float radio = 1.2f;
    horda::AudioClipRef sonido;
    // State: the crate can be picked up now; pickups since the level began.
    bool disponible = true;
    int recogidas = 0;

    void on_start() override;
    void on_update() override;
    void Reaparecer();

    static void register_type(horda::Registry& r);

private:
    // Hands the rounds out; false when no weapon had room for any.
    bool recoger();
    void mostrar(bool visible);
    horda::Ref<horda::SceneObject> jugador_;
};
