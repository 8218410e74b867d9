/*
 * Keeps a channel for a source once it plays something: one main voice for its own clip and a list
 * of one-shots. A sound without a voice is still tracked, by the unscaled time at which it would
 * end. update() drops finished sounds and channels of vanished sources, copies the components'
 * settings to the voices, moves the listener and then shares out the looping voices. Pauses by the
 * game, by the app and by holders are tracked apart, so that ending one does not undo another.
 * Voices refer to the device and must be destroyed before it.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioVoice.h"
#include "platform/audio/CollisionSound.h"
#include "platform/audio/Footsteps.h"
#include "platform/audio/ImpactSound.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace horda {

AudioSystem::AudioSystem(bool open_device) {
    if (open_device) device_ = AudioDevice::open_default(device_error_);
}

AudioSystem::~AudioSystem() {
    channels_.clear();  // voices go before their device
    device_.reset();
}

bool AudioSystem::use_loopback(int sample_rate) {
    // Voices call into their device when destroyed, so they have to go before it is reset.
    channels_.clear();
    device_.reset();
    device_ = AudioDevice::open_loopback(sample_rate, device_error_);
    // The new device knows nothing of a volume set earlier, so the stored one is handed over
    // again.
    if (device_) device_->set_listener_gain(listener_volume_);
    return device_ != nullptr;
}

std::vector<float> AudioSystem::render(int frames) {
    if (!device_ || !device_->is_loopback())
        return std::vector<float>(static_cast<size_t>(std::max(frames, 0)) * 2, 0.0f);
    return device_->render(frames);
}

void AudioSystem::set_group_volumes(float music, float effects) {
    music_volume_ = std::clamp(music, 0.0f, 1.0f);
    effects_volume_ = std::clamp(effects, 0.0f, 1.0f);
}

void AudioSystem::set_listener_volume(float volume) {
    listener_volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (device_) device_->set_listener_gain(listener_volume_);
}

double AudioSystem::now(const AudioSource& source) { return source.world().time().unscaled_time(); }

// Handle indices are reused, so a match on the index alone is not enough: the owner must be this
// very source. Otherwise a new source would inherit the voices and flags of a dead one.
AudioSystem::Channel& AudioSystem::channel_for(AudioSource& source) {
    auto it = channels_.find(source.handle_index());
    if (it != channels_.end() && it->second.owner.get() != &source) {
        channels_.erase(it);  // the slot belonged to a source that is gone
        it = channels_.end();
    }
    if (it == channels_.end()) {
        it = channels_.emplace(source.handle_index(), Channel{}).first;
        it->second.owner = &source;
    }
    return it->second;
}

// Looks up without creating, with the same owner check as channel_for(), so asking about a source
// that never played leaves no empty channel behind.
const AudioSystem::Channel* AudioSystem::find_channel(const AudioSource& source) const {
    auto it = channels_.find(source.handle_index());
    if (it == channels_.end() || it->second.owner.get() != &source) return nullptr;
    return &it->second;
}

std::unique_ptr<AudioVoice> AudioSystem::make_voice(const AudioClip& clip) {
    if (!device_) return nullptr;
    const unsigned buffer = device_->buffer_for(clip);
    if (!buffer) return nullptr;
    auto voice = std::make_unique<AudioVoice>(*device_);
    // A failed voice most likely means the device has no source left, so one is taken from a
    // one-shot and the creation is tried a second time, once.
    if (!voice->valid() && silence_oldest_one_shot()) voice = std::make_unique<AudioVoice>(*device_);
    if (!voice->valid()) return nullptr;  // out of sources with none to take: this sound is dropped
    voice->set_buffer(buffer);
    return voice;
}

// Compares end times only among one-shots that still have a voice: of two ending at 12.5 and 14.0,
// the first gives way. The looping and main voices are never taken.
bool AudioSystem::silence_oldest_one_shot() {
    OneShot* oldest = nullptr;
    for (auto& [index, ch] : channels_)
        for (OneShot& shot : ch.shots)
            if (shot.voice && (!oldest || shot.silent_until < oldest->silent_until)) oldest = &shot;
    if (!oldest) return false;
    oldest->voice.reset();  // it runs on silent until its end time
    return true;
}

// With volume 0.8 and effects volume 0.5 the main voice gets a gain of 0.4, and a one-shot scaled
// by 0.5 gets 0.2. The listener volume is left out because the device applies it to the whole mix.
void AudioSystem::apply(Channel& ch, const AudioSource& s) const {
    const Vec3 position = s.object().position();
    const float group = s.music ? music_volume_ : effects_volume_;
    const float gain = s.mute ? 0.0f : std::max(0.0f, s.volume) * group;
    if (ch.main) {
        ch.main->set_gain(gain);
        ch.main->set_pitch(s.pitch * ch.main_pitch_scale);
        ch.main->set_looping(s.loop);
        ch.main->set_spatial(s.spatial, position, s.min_distance, s.max_distance);
    }
    for (OneShot& shot : ch.shots) {
        if (!shot.voice) continue;
        shot.voice->set_gain(gain * shot.volume_scale);
        shot.voice->set_pitch(s.pitch * shot.pitch_scale);
        shot.voice->set_spatial(s.spatial, position, s.min_distance, s.max_distance);
    }
}

float AudioSystem::draw_pitch_scale(const AudioSource& source) {
    const float v = std::clamp(source.pitch_variation, 0.0f, 0.5f);
    // A variation of 0.1 draws from 0.9 to 1.1; with 0 no random number is used up.
    return v > 0 ? random_.range_float(1.0f - v, 1.0f + v) : 1.0f;
}

double AudioSystem::loop_position(const Channel& ch, const AudioSource& source, const AudioClip& clip) const {
    const double length = clip.length();
    if (length <= 0) return 0;
    const double pitch = std::max(source.pitch * ch.main_pitch_scale, 0.001f);
    // For a 4 s clip started at time 10 from offset 1, at pitch 1.5, time 16 gives 1 + 6 * 1.5 =
    // 10, which wraps to 2 s into the clip. The present pitch is applied to the whole elapsed
    // time.
    const double p = std::fmod(ch.loop_offset + (now(source) - ch.loop_started) * pitch, length);
    return p < 0 ? p + length : p;
}

void AudioSystem::play(AudioSource& source) {
    Channel& ch = channel_for(source);
    // The old voice is released before a new one is asked for, so a restart can reuse its device
    // source. With a null clip the channel is left inactive; one-shots are not touched.
    ch.main.reset();
    ch.main_active = false;
    ch.main_paused = false;
    ch.main_held = holds_new_sounds();
    const AudioClip* clip = source.clip.get();
    if (!clip) return;
    ch.main = make_voice(*clip);
    // Set even when no voice could be made: the sound then runs silently by the clock.
    ch.main_active = true;
    ch.main_pitch_scale = draw_pitch_scale(source);
    const double pitch = std::max(source.pitch * ch.main_pitch_scale, 0.001f);
    // The pitch floor above matches the one in AudioVoice::set_pitch() and prevents a division by
    // zero. A 3 s clip at pitch 1.5 ends 2 s from now; -1 marks a loop, which has no end time.
    ch.silent_until = source.loop ? -1.0 : now(source) + clip->length() / pitch;
    ch.loop_started = now(source);
    ch.loop_offset =
        source.loop && source.random_start ? random_.range_float(0.0f, 0.999f) * clip->length() : 0.0;
    // Gain, pitch, position and offset are set before play(), so the first samples already sound
    // right.
    apply(ch, source);
    if (ch.main && ch.loop_offset > 0) ch.main->set_offset(static_cast<float>(ch.loop_offset));
    if (ch.main && !ch.main_held) ch.main->play();
}

void AudioSystem::play_one_shot(AudioSource& source, const std::shared_ptr<const AudioClip>& clip,
                                float scale) {
    if (!clip) return;
    Channel& ch = channel_for(source);
    OneShot shot;
    shot.voice = make_voice(*clip);
    shot.volume_scale = std::max(0.0f, scale);
    shot.pitch_scale = draw_pitch_scale(source);
    shot.silent_until = now(source) + clip->length() / std::max(source.pitch * shot.pitch_scale, 0.001f);
    // A one-shot must end even if its source loops, and apply() sets the loop flag on the main
    // voice only.
    if (shot.voice) shot.voice->set_looping(false);
    shot.held = holds_new_sounds();
    // The shot is stored before apply(), which walks the list. After the move the local `shot` has
    // lost its voice, hence back() below.
    ch.shots.push_back(std::move(shot));
    apply(ch, source);
    if (ch.shots.back().voice && !ch.shots.back().held) ch.shots.back().voice->play();
}

void AudioSystem::stop(AudioSource& source) {
    auto it = channels_.find(source.handle_index());
    // Erasing the channel destroys the main voice and the one-shots' voices, and their destructors
    // stop the sound.
    if (it != channels_.end() && it->second.owner.get() == &source) channels_.erase(it);
}

void AudioSystem::pause(AudioSource& source) {
    auto it = channels_.find(source.handle_index());
    if (it == channels_.end() || it->second.owner.get() != &source) return;
    Channel& ch = it->second;
    // Only the source's own clip is paused; its one-shots play on.
    if (!ch.main_active || ch.main_paused) return;
    ch.main_paused = true;
    if (ch.main) ch.main->pause();
}

void AudioSystem::unpause(AudioSource& source) {
    auto it = channels_.find(source.handle_index());
    if (it == channels_.end() || it->second.owner.get() != &source) return;
    Channel& ch = it->second;
    if (!ch.main_paused) return;
    ch.main_paused = false;
    // A holder of either kind counts here, unlike in play(), where only Hold::Everything holds a
    // new sound.
    ch.main_held = !holders_.empty();  // resumes with the others when the holders let go
    // While the app is paused the voice stays paused, and app_paused() restarts it on return,
    // since main_paused is now cleared.
    if (ch.main && !app_paused_ && !ch.main_held) ch.main->play();
}

bool AudioSystem::is_playing(const AudioSource& source) const {
    const Channel* ch = find_channel(source);
    if (!ch) return false;
    const double t = now(source);
    // A voice answers for itself; without one the clock decides, and a negative end time means a
    // loop that is still running.
    auto alive = [&](const AudioVoice* voice, double until) {
        if (voice) return voice->playing();
        return until < 0 || t < until;
    };
    if (ch->main_active && !ch->main_paused && !ch->main_held && alive(ch->main.get(), ch->silent_until))
        return true;
    for (const OneShot& shot : ch->shots)
        if (!shot.held && alive(shot.voice.get(), shot.silent_until)) return true;
    return false;
}

size_t AudioSystem::voice_count() const {
    size_t n = 0;
    // Counts sounds, not device sources, so silent, paused and held ones are included.
    for (const auto& [index, ch] : channels_) n += (ch.main_active ? 1 : 0) + ch.shots.size();
    return n;
}

bool AudioSystem::holds_voice(const AudioSource& source) const {
    const Channel* ch = find_channel(source);
    return ch && ch->main && ch->main->valid();
}

void AudioSystem::share_looping_voices() {
    if (!device_ || app_paused_) return;
    const AudioListener* l = listener_.get();
    const Vec3 ear = l ? l->object().position() : Vec3(0);
    looping_.clear();
    for (auto& [index, ch] : channels_) {
        const AudioSource* s = ch.owner.get();
        if (!s || !ch.main_active || ch.main_paused || ch.silent_until >= 0) continue;
        // A flat source counts as distance 0 and so ranks ahead of distant 3D ones. The channel
        // pointers stay good because nothing is added to or erased from the map before they are
        // used.
        looping_.push_back({s->spatial ? glm::distance(s->object().position(), ear) : 0.0f, index, &ch});
    }
    const size_t keep = std::min(looping_.size(), static_cast<size_t>(kMaxLoopingVoices));
    // Nearest first; equal distances by the source's handle, so the choice is steady.
    std::nth_element(looping_.begin(), looping_.begin() + static_cast<std::ptrdiff_t>(keep), looping_.end(),
                     [](const Looping& a, const Looping& b) {
                         if (a.distance != b.distance) return a.distance < b.distance;
                         return a.index < b.index;
                     });
    // With 30 loops and a limit of 24, six lose their voices here. This comes before the loop
    // below so that the freed device sources can go to loops that came near.
    for (size_t i = keep; i < looping_.size(); ++i) looping_[i].channel->main.reset();  // loops on silently
    for (size_t i = 0; i < keep; ++i) {
        Channel& ch = *looping_[i].channel;
        if (ch.main) continue;
        AudioSource& s = *ch.owner;
        const AudioClip* clip = s.clip.get();
        if (!clip) continue;
        ch.main = make_voice(*clip);
        // Left without a voice, the loop stays active and is tried again on the next update.
        if (!ch.main) continue;
        apply(ch, s);
        // Where the loop has got to while it was silent (a paused or held one is a little off).
        ch.main->set_offset(static_cast<float>(loop_position(ch, s, *clip)));
        if (!ch.main_held) ch.main->play();  // a held one starts when its holders let go
    }
}

void AudioSystem::update(World& world) {
    const double t = world.time().unscaled_time();
    for (auto it = channels_.begin(); it != channels_.end();) {
        Channel& ch = it->second;
        AudioSource* source = ch.owner.get();
        // The owner was destroyed, and erasing its channel stops whatever it still played.
        if (!source) {
            it = channels_.erase(it);
            continue;
        }
        // Finished sounds free their voices; while the app is paused, or a sound is held,
        // nothing finishes.
        if (!app_paused_) {
            std::erase_if(ch.shots, [t](const OneShot& s) {
                if (s.held) return false;
                // AudioVoice::playing() is also true for a paused voice, so only a stopped one is
                // removed here.
                return s.voice ? !s.voice->playing() : t >= s.silent_until;
            });
            if (ch.main_active && !ch.main_paused && !ch.main_held) {
                const bool done =
                    ch.main ? !ch.main->playing() : (ch.silent_until >= 0 && t >= ch.silent_until);
                if (done) {
                    ch.main.reset();
                    ch.main_active = false;
                }
            }
        }
        apply(ch, *source);
        ++it;
    }
    // The listener is chosen first because the sharing measures distances from it.
    follow_listener(world);
    share_looping_voices();
}

void AudioSystem::follow_listener(World& world) {
    AudioListener* l = listener_.get();
    // The listener found last is kept while it stays active, so the world is searched only when it
    // is lost or disabled. Without one, the ears sit at the origin facing forward.
    if (!l || !l->is_active_and_enabled()) {
        l = world.find_component<AudioListener>();
        if (l && !l->is_active_and_enabled()) l = nullptr;
        listener_ = l;
    }
    if (!device_) return;
    if (l) {
        const SceneObject& o = l->object();
        device_->set_listener(o.position(), o.forward(), o.up());
    } else {
        device_->set_listener(Vec3(0), kForward, kUp);
    }
}

void AudioSystem::app_paused(World&, bool paused) {
    if (paused == app_paused_) return;
    app_paused_ = paused;
    // Each voice is paused on its own (not the whole device) so a source the game
    // paused itself stays paused on resume.
    for (auto& [index, ch] : channels_) {
        if (ch.main && !ch.main_paused && !ch.main_held) {
            if (paused && ch.main->playing()) ch.main->pause();
            else if (!paused && ch.main->paused()) ch.main->play();
        }
        for (OneShot& s : ch.shots) {
            if (!s.voice || s.held) continue;
            if (paused && s.voice->playing()) s.voice->pause();
            else if (!paused && s.voice->paused()) s.voice->play();
        }
    }
}

bool AudioSystem::holds_new_sounds() const {
    for (const auto& [name, what] : holders_)
        if (what == Hold::Everything) return true;
    return false;
}

void AudioSystem::hold(const std::string& holder, bool held, Hold what) {
    const bool was = !holders_.empty();
    if (held) holders_[holder] = what;
    else holders_.erase(holder);
    const bool now_held = !holders_.empty();
    // Only the first holder to arrive and the last to leave change anything. If a panel and an
    // advert both hold, the panel letting go returns here, and the sounds resume when the advert
    // lets go.
    if (was == now_held) return;
    for (auto& [index, ch] : channels_) {
        if (now_held) {
            // A clip the game paused is not marked as held, so letting go does not start it.
            if (ch.main_active && !ch.main_paused) {
                ch.main_held = true;
                if (ch.main && ch.main->playing() && !ch.main->paused()) ch.main->pause();
            }
            for (OneShot& shot : ch.shots) {
                // Marked even without a voice, which keeps update() from removing the silent shot
                // while it is held.
                shot.held = true;
                if (shot.voice && shot.voice->playing() && !shot.voice->paused()) shot.voice->pause();
            }
        } else {
            if (ch.main_held) {
                ch.main_held = false;
                if (ch.main && !app_paused_) ch.main->play();  // paused, or held from its start
            }
            for (OneShot& shot : ch.shots) {
                if (!shot.held) continue;
                shot.held = false;
                if (shot.voice && !app_paused_) shot.voice->play();
            }
        }
    }
}

void register_audio_types(Registry& registry) {
    AudioSource::register_type(registry);
    AudioListener::register_type(registry);
    Footsteps::register_type(registry);
    ImpactSound::register_type(registry);
    CollisionSound::register_type(registry);
}

}  // namespace horda
