#pragma once
#include "platform/audio/AudioClipRef.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace horda {
class AudioSource;
class Registry;
class SceneObject;
}  // namespace horda
class CamerShake;

// An explosive (a grenade, the explosion a rocket leaves): armed from its first frame,
// it blows 2 s of game time later, once: the `explosion` visual is shown, the blast
// (onda_expansiva) pushes bodies, hurts zombies, ignites barrels and breaks props, the
// sound plays, the player's camera shakes and, near the player, the device rumbles
// (Vibracion::explosion). The explosive itself stays; whoever made
// it removes it.
//
// Level data (default in brackets; "-" = none): explosion - (object), DanioExplosion
//   [false] (read by nothing), sonidoExplosion - (clip), explosionForce [1000],
//   explosionRadius [5]. Taken before the first frame: audiosource (this object's),
//   shake (the CamerShake of "FirstPersonCharacter"), vibracion = true (the blast rumbles).
class Explosion : public horda::Component {
public:
    static constexpr float kMecha = 2.0f;  // the fuse, seconds of game time

    horda::Ref<horda::SceneObject> explosion;
    bool DanioExplosion = false;
    horda::Ref<horda::AudioSource> audiosource;
    horda::AudioClipRef sonidoExplosion;
    float explosionForce = 1000;
    float explosionRadius = 5;
    horda::Ref<CamerShake> shake;
    bool vibracion = false;

    void on_start() override;
    bool blown() const { return blown_; }

    static void register_type(horda::Registry& r);

private:
    horda::Routine Explotar();
    bool blown_ = false;
};
