#pragma once
#include "platform/audio/AudioClipRef.h"
#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"

namespace horda {
class AudioSource;
class Collider;
class Registry;
}  // namespace horda

// A projectile (the rocket) that leaves an explosion on every contact: each time its
// trigger starts to overlap a collider it logs "ha chocado con algo" and makes a copy of
// `explosion` at its position, with no rotation, and flies on. Contacts with the player
// (the object tagged "Player" that fired it, whose own trigger it leaves from) are not
// contacts.
//
// Level data (default in brackets; "-" = none): explosion - (template), DanioExplosion
//   [false], sonidoExplosion - (clip; neither is read). audiosource: this object's,
//   taken before the first frame.
class ExplotarProyectible : public horda::Component {
public:
    horda::Prefab explosion;
    bool DanioExplosion = false;
    horda::Ref<horda::AudioSource> audiosource;
    horda::AudioClipRef sonidoExplosion;

    void on_start() override;
    void on_trigger_enter(horda::Collider& other) override;

    static void register_type(horda::Registry& r);
};
