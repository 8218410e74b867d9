#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace horda {
class Registry;
class SceneObject;
}  // namespace horda

// A prop that breaks into loose pieces (a crate, a barrier). Breaks by itself AutoDestTime
// after its first frame (when AutoDestroy: levels turn it off for props that wait for the
// player), when an object tagged "Pickup" collides with it, on a tap or click (once, when
// BreakByClick) and when a blast reaches it. The break (Crushing) hides HidingObjs, shows
// FX, plays the object's audio source, switches the prop off (renderer, collider,
// kinematic body), throws and spins the Chunks and removes the prop `time` later. Nothing
// marks it broken: every further Crushing repeats all of it.
//
// Level data (default in brackets; "-" = none): Chunks [] (objects, inactive until the
//   break, each with a rigid body), HidingObjs [] (objects), Health [100] (1..100, read
//   by nothing), ExplosionForce [200], ChunksRotation [20], strength [5] (read by
//   nothing), BreakByClick [false], DestroyAftertime [true], time [3], FX - (object),
//   AutoDestroy [true], AutoDestTime [2].
//   Before the first frame the audio source's pitch becomes a random 0.7..1.1.
class destruction : public horda::Component {
public:
    std::vector<horda::Ref<horda::SceneObject>> Chunks;
    std::vector<horda::Ref<horda::SceneObject>> HidingObjs;
    int Health = 100;
    float ExplosionForce = 200;
    float ChunksRotation = 20;
    float strength = 5;
    bool BreakByClick = false;
    bool DestroyAftertime = true;
    float time = 3;
    horda::Ref<horda::SceneObject> FX;
    bool AutoDestroy = true;
    float AutoDestTime = 2;

    void on_start() override;
    void on_collision_enter(const horda::Collision& collision) override;
    void on_clicked() override;

    void Crushing();

    static void register_type(horda::Registry& r);

private:
    void DestructObject();
};
