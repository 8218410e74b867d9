#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace horda {
class Registry;
class SceneObject;
}  // namespace horda
class CamerShake;

// An explosive barrel (tag "Destructible", a renderer, a collider and a rigid body on its
// object). Ignited by direct fire or a blast (Explosion(), once), by a tap or click (once,
// while BreakByClick), by bullet objects (BulletsDamage, once Health is spent) and by
// flying barrel chunks (tag "BarrelChunk"): each path has its own guard, shows FireFX and
// schedules its own burst ("Crushing") BurningTime later, so a barrel can burst twice.
// The burst hides FireFX, switches the barrel off (renderer, collider, kinematic body),
// throws and spins the chunks, shakes the player's camera and blasts (onda_expansiva);
// the barrel is removed `time` later. After the burst ExpLight's light dims by 0.3 per
// physics step.
//
// Level data (default in brackets; "-" = none): Chunks [] (objects, inactive until the
//   burst), BurningTime [3] (0..30), Health [100] (1..100), ExplosionForce [200],
//   ChunksRotation [20], BreakByClick [true], DestroyAfterTime [true], time [5],
//   ExpLight - (object with a Light), FireFX - (object), AutoDestroy [true] (bursts
//   AutoDestTime after its first frame: levels turn it off), AutoDestTime [2], delay [5]
//   (read by nothing), explosionRadius [5], explosionForce [1000].
//   Before the first frame: vibracion = true, shake = the CamerShake of
//   "FirstPersonCharacter", and the audio source's pitch a random 1..1.3.
class MetalBarrel : public horda::Component {
public:
    std::vector<horda::Ref<horda::SceneObject>> Chunks;
    float BurningTime = 3;
    int Health = 100;
    float ExplosionForce = 200;
    float ChunksRotation = 20;
    bool BreakByClick = true;
    bool DestroyAfterTime = true;
    float time = 5;
    horda::Ref<horda::SceneObject> ExpLight;
    horda::Ref<horda::SceneObject> FireFX;
    bool AutoDestroy = true;
    float AutoDestTime = 2;
    // "Settings"
    float delay = 5;
    float explosionRadius = 5;
    float explosionForce = 1000;
    bool vibracion = false;
    horda::Ref<CamerShake> shake;

    void on_start() override;
    void on_fixed_update() override;
    void on_collision_enter(const horda::Collision& collision) override;
    void on_clicked() override;

    void Explosion();
    void Crushing();

    static void register_type(horda::Registry& r);

private:
    void DestructObject();
    void encender();  // show the fire and schedule a burst
    bool ardiendo() const;
};
