#pragma once
#include <vector>

#include "platform/audio/AudioClipRef.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"

namespace horda {

class AudioSource;
class Registry;

// The steps of whatever carries this object (the player): each `stride` units it moves
// over the ground (its horizontal travel, frame to frame) it plays one of `clips` as a
// one-shot on the AudioSource of this object, never the same clip twice in a row. The
// first step after standing still comes half a stride on. A move of more than
// `teleport` units in one frame (a placement, a respawn) is no walk and plays nothing;
// so is any move while the game time stands still.
// Level data keys (defaults): "clips" [] (clip names), "stride" 1.4 (above 0),
// "volume" 1, "teleport" 3 (above 0)
class Footsteps : public Component {
public:
    std::vector<AudioClipRef> clips;
    float stride = 1.4f;
    float volume = 1;
    float teleport = 3;

    void on_create() override;
    void on_enable() override;
    void on_update() override;

    int steps() const { return steps_; }  // played so far, for tests and the console

    static void register_type(Registry& r);

private:
    Ref<AudioSource> source_;
    Vec3 last_{0};
    float travelled_ = 0;
    int last_clip_ = -1;
    int steps_ = 0;
    Random random_{0x57E95u};
};

}  // namespace horda
