/*
 * Adds up the ground distance covered between frames and plays a clip when the sum reaches a
 * stride. on_enable restarts the measuring from the current position, so movement while disabled
 * counts for nothing.
 */
#include "platform/audio/Footsteps.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace horda {

void Footsteps::on_create() {
    source_ = object().get_component<AudioSource>();
    if (!source_) throw ComponentError("Footsteps needs an AudioSource on its object");
}

void Footsteps::on_enable() {
    last_ = object().position();
    travelled_ = stride * 0.5f;
}

void Footsteps::on_update() {
    const Vec3 now = object().position();
    const Vec3 move = now - last_;
    // Moved on before the early returns, so a teleport or a move in stopped time is dropped, not
    // added to the next frame.
    last_ = now;
    const float d = glm::length(Vec3(move.x, 0, move.z));
    if (d > teleport || time().delta() <= 0) return;
    if (d < 1e-4f) {
        travelled_ = std::min(travelled_, stride * 0.5f);  // standing: the next walk steps soon
        return;
    }
    travelled_ += d;
    if (travelled_ < stride) return;
    // Keeps the overshoot: 1.5 at stride 1.4 leaves 0.1. A frame that covers several strides still
    // plays one step.
    travelled_ = std::fmod(travelled_, stride);
    AudioSource* source = source_.get();
    if (!source || clips.empty()) return;
    int pick = static_cast<int>(random_.range_int(0, static_cast<int>(clips.size())));
    if (clips.size() > 1 && pick == last_clip_) pick = (pick + 1) % static_cast<int>(clips.size());
    last_clip_ = pick;
    ++steps_;
    source->play_one_shot(clips[static_cast<size_t>(pick)], volume);
}

void Footsteps::register_type(Registry& r) {
    r.component<Footsteps>("Footsteps")
        .field("clips", &Footsteps::clips)
        .field("stride", &Footsteps::stride)
        .above(0)
        .field("volume", &Footsteps::volume)
        .range(0, 4)
        .field("teleport", &Footsteps::teleport)
        .above(0);
}

}  // namespace horda
