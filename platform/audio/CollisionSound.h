#pragma once
#include "platform/audio/AudioClipRef.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace horda {

class AudioSource;
class Registry;

// A body striking something: when a collision of this object begins at `min_speed` or
// faster (the two bodies' relative speed), `clip` plays as a one-shot on the AudioSource of
// this object, louder the harder it struck (full volume from `full_speed`), at most once
// every `interval` seconds of game time: a grenade bouncing, a stave landing.
// Level data keys (defaults): "clip" null, "min_speed" 1.5 (0 or more), "full_speed" 8
// (above 0), "interval" 0.08 (0 or more)
class CollisionSound : public Component {
public:
    AudioClipRef clip;
    float min_speed = 1.5f;
    float full_speed = 8;
    float interval = 0.08f;

    void on_create() override;
    void on_collision_enter(const Collision& collision) override;

    int strikes() const { return strikes_; }  // sounded so far, for tests and the console

    static void register_type(Registry& r);

private:
    Ref<AudioSource> source_;
    double last_ = -1e9;
    int strikes_ = 0;
};

}  // namespace horda
