/*
 * Ties a controller's states to one object and the parts below it, then turns play time into local
 * transforms, a model pose and operation calls. bind() resolves part paths, event operations and
 * model clips into tables indexed by state, and creates playback_ last, so a null playback_ means
 * nothing is bound and the other methods do nothing or return a neutral value. advance() works in
 * a fixed order: playback, parts, model, events. Events go last because an operation may call back
 * into this animator or bind it anew.
 */
#include "platform/animation/Animator.h"

#include <map>

#include "platform/animation/AnimationSystem.h"
#include "platform/core/Format.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/render/ModelRenderer.h"

namespace horda {

namespace {

// The event's argument as the operation's argument kind, or an error.
std::string convert_argument(const AnimationEvent& e, const OpInfo& op, Value& out) {
    // Returns "" on success, else the end of a sentence that bind() completes with the component
    // and operation name. The match is strict except that Float also takes whole numbers: 2
    // becomes 2.0f, while 2.5 for an Int operation is refused.
    const Json& a = e.argument;
    switch (op.arg) {
        case ArgKind::None:
            if (!a.is_null()) return "takes no argument";
            out = std::monostate{};
            return {};
        case ArgKind::Int:
            if (!a.is_number_integer()) return "takes an integer argument";
            out = a.get<int>();
            return {};
        case ArgKind::Float:
            if (!a.is_number()) return "takes a number argument";
            out = a.get<float>();
            return {};
        case ArgKind::Bool:
            if (!a.is_boolean()) return "takes a true/false argument";
            out = a.get<bool>();
            return {};
        case ArgKind::String:
            if (!a.is_string()) return "takes a string argument";
            out = a.get<std::string>();
            return {};
    }
    return "has an unknown argument kind";
}

}  // namespace

// The back pointer lets the reader of the "controller" field reach bind() on this animator.
Animator::Animator() { controller.owner = this; }

// The old binding is dropped before anything is checked, so a failing bind leaves the animator
// without playback, not with its former controller. Tables may then be half filled, but advance()
// stops at the null playback_ before it reads them.
std::string Animator::bind(std::shared_ptr<const AnimatorController> c) {
    // Counted even for a null or failing controller, since both also end the events that advance()
    // is in the middle of firing.
    ++bindings_;
    playback_.reset();
    parts_.clear();
    track_parts_.clear();
    events_.clear();
    model_clips_.clear();
    controller.controller = c;
    if (!c) return {};
    SceneObject& self = object();
    ModelRenderer* model = self.get_component<ModelRenderer>();
    if (!model) model = self.get_component_in_children<ModelRenderer>(true);
    // A renderer without a loaded model counts as none; the states' model_clip names are then
    // skipped and not refused.
    model_ = model && model->model.model ? model : nullptr;
    std::map<std::string, int> part_index;
    for (const AnimatorStateInfo& state : c->states) {
        std::vector<int> tracks;
        std::vector<std::vector<EventTarget>> events;
        const std::string where = "state '" + state.name + "'";
        if (state.clip) {
            for (const AnimationTrack& t : state.clip->tracks) {
                // Parts are shared by all states, so a fade blends two states on the same entry.
                // The index is taken before the push_back below fills it: tracks for paths A, B, A
                // get 0, 1, 0 and parts_ holds two entries.
                auto [it, added] = part_index.emplace(t.part, static_cast<int>(parts_.size()));
                if (added) {
                    SceneObject* o = self.find_descendant_path(t.part);
                    if (!o)
                        return where + ": clip '" + state.clip->name + "': no part '" + t.part +
                               "' below this object";
                    // The transform at bind time becomes the rest pose, which apply_pose() uses
                    // for a fade side that has no track for a property.
                    parts_.push_back(Part{o, o->local_position(), o->local_rotation(), o->local_scale()});
                }
                tracks.push_back(it->second);
            }
            for (const AnimationEvent& e : state.clip->events) {
                const std::string what = where + ": event '" + e.op + "' at " + format_float(e.time) + " s";
                std::vector<EventTarget> targets;
                // One event may reach several components, and each converts the argument by itself
                // because their operations may take different kinds. One bad conversion refuses
                // the whole bind.
                for (const auto& comp : self.components()) {
                    const TypeInfo* type = comp->type_info();
                    const OpInfo* op = type ? type->find_op(e.op) : nullptr;
                    if (!op) continue;
                    Value arg;
                    const std::string bad = convert_argument(e, *op, arg);
                    if (!bad.empty()) return what + ": " + type->name + "." + e.op + " " + bad;
                    targets.push_back(EventTarget{comp.get(), op, arg});
                }
                if (targets.empty())
                    return what + ": no component of this object has an operation '" + e.op + "'";
                events.push_back(std::move(targets));
            }
        }
        int model_clip = -1;
        if (state.clip && !state.clip->model_clip.empty() && model_) {
            model_clip = model_->model.model->find_clip(state.clip->model_clip);
            if (model_clip < 0)
                return where + ": clip '" + state.clip->name + "': the model '" + model_->model.name +
                       "' has no clip '" + state.clip->model_clip + "'";
        }
        // Pushed for states without a clip too (-1 and empty lists), so that all three tables keep
        // the same indices as the controller's states.
        model_clips_.push_back(model_clip);
        track_parts_.push_back(std::move(tracks));
        events_.push_back(std::move(events));
    }
    playback_ = std::make_unique<AnimatorPlayback>(c);
    return {};
}

void Animator::on_create() {
    if (AnimationSystem* s = world().system<AnimationSystem>()) s->add(*this);
}

// Enabling may come before the deferred bind, when there is no playback to reset yet.
void Animator::on_enable() {
    if (playback_) playback_->reset();
}

// Said once per name: game code may set a missing parameter every frame.
void Animator::warn(const std::string& what) const {
    if (warned_.insert(what).second) log(describe() + ": " + what);
}

// Without a controller the call is silently ignored; only a name the bound controller lacks is
// logged. The other parameter and state calls follow the same rule.
void Animator::set_trigger(const std::string& name) {
    if (playback_ && !playback_->set_trigger(name)) warn("no trigger parameter '" + name + "'");
}

void Animator::reset_trigger(const std::string& name) {
    if (playback_ && !playback_->reset_trigger(name)) warn("no trigger parameter '" + name + "'");
}

void Animator::set_bool(const std::string& name, bool value) {
    if (playback_ && !playback_->set_bool(name, value)) warn("no boolean parameter '" + name + "'");
}

bool Animator::get_bool(const std::string& name) const {
    if (!playback_) return false;
    const auto v = playback_->get_bool(name);
    if (!v) warn("no boolean parameter '" + name + "'");
    return v.value_or(false);
}

void Animator::cross_fade(const std::string& state, float seconds) {
    if (playback_ && !playback_->cross_fade(state, seconds)) warn("no state '" + state + "'");
}

void Animator::play(const std::string& state) { cross_fade(state, 0); }

std::string Animator::current_state() const {
    return playback_ ? playback_->current_state_name() : std::string();
}

bool Animator::in_transition() const { return playback_ && playback_->in_transition(); }

float Animator::normalized_time() const { return playback_ ? playback_->normalized_time() : 0.0f; }

// Leaves out the animator's own speed, so callers must multiply by it themselves. A clip
// ground_speed of 1.5 in a state with speed 2 gives 3.
float Animator::ground_speed() const {
    if (!playback_) return 0;
    const AnimatorStateInfo& s =
        playback_->controller().states[static_cast<size_t>(playback_->current().state)];
    return s.clip ? s.clip->ground_speed * s.speed : 0.0f;
}

void Animator::advance(float dt) {
    if (!playback_) return;
    fired_.clear();
    // A negative speed counts as 0, so playback never runs backwards.
    playback_->advance(dt * std::max(speed, 0.0f), fired_);
    // Tests the frame time and not the scaled time: at speed 0 the held pose is still written each
    // frame, while a frame time of 0 writes nothing.
    if (dt > 0) {
        if (!parts_.empty()) apply_pose();  // a model's clips alone (a zombie) move no part
        pose_model();
    }
    if (fired_.empty()) return;
    // Copied: an event's operation may advance or rebind this animator.
    const std::vector<AnimatorPlayback::FiredEvent> fired = fired_;
    // The fired entries are indices into the events_ of this binding; after a rebind they could
    // point at other events or past the end.
    const unsigned binding = bindings_;
    for (const auto& e : fired) {
        // An operation that rebound this animator ended the old controller's events.
        if (bindings_ != binding) break;
        fire(e);
    }
}

void Animator::fire(const AnimatorPlayback::FiredEvent& e) {
    // Copied: an operation may rebind this animator.
    const std::vector<EventTarget> targets = events_[e.state][e.event];
    // An operation may destroy a component that comes later in the list, so each target is checked
    // just before its own call.
    for (const EventTarget& t : targets) {
        Component* c = t.component.get();
        if (!c || c->inert() || c->pending_destroy()) continue;
        world().guard(*c, false, [&] { t.op->call(*c, t.argument); });
    }
}

void Animator::sample_layer(const AnimatorPlayback::Layer& layer, std::vector<Sampled>& out) const {
    // Starts with nothing set, so a layer with state -1 or a state without a clip contributes no
    // values. If two tracks drive the same property of a part, the later one wins.
    out.assign(parts_.size(), Sampled{});
    if (layer.state < 0) return;
    const AnimationClip* clip = playback_->controller().states[layer.state].clip.get();
    if (!clip) return;
    const float t = clip->local_time(layer.time);
    for (size_t k = 0; k < clip->tracks.size(); ++k) {
        const int p = static_cast<int>(clip->tracks[k].property);
        Sampled& s = out[track_parts_[layer.state][k]];
        s.set[p] = true;
        s.value[p] = clip->tracks[k].sample(t);
    }
}

// Blends from the source state to the current one by the fade weight. A property that only one
// side animates fades to or from rest: position 2 in the old state, rest 0 and weight 0.25 give
// 1.5. A property that neither side sets is not written, so other code may move it.
void Animator::apply_pose() {
    std::vector<Sampled>& now = now_;
    std::vector<Sampled>& before = before_;
    sample_layer(playback_->current(), now);
    sample_layer(playback_->source(), before);
    const float w = playback_->fade_weight();
    for (size_t i = 0; i < parts_.size(); ++i) {
        SceneObject* o = parts_[i].object.get();
        if (!o) continue;
        const Part& rest = parts_[i];
        const Sampled& a = now[i];
        const Sampled& b = before[i];
        if (a.set[0] || b.set[0]) {
            const Vec3 pa = a.set[0] ? a.value[0] : rest.rest_position;
            const Vec3 pb = b.set[0] ? b.value[0] : rest.rest_position;
            o->set_local_position(lerp(pb, pa, w));
        }
        if (a.set[1] || b.set[1]) {
            const Quat qa = a.set[1] ? quat_from_euler(a.value[1]) : rest.rest_rotation;
            const Quat qb = b.set[1] ? quat_from_euler(b.value[1]) : rest.rest_rotation;
            // Outside a fade the source side is only the rest rotation, so the current rotation is
            // taken as it is.
            o->set_local_rotation(w >= 1 ? qa : slerp(qb, qa, w));
        }
        if (a.set[2] || b.set[2]) {
            const Vec3 sa = a.set[2] ? a.value[2] : rest.rest_scale;
            const Vec3 sb = b.set[2] ? b.value[2] : rest.rest_scale;
            o->set_local_scale(lerp(sb, sa, w));
        }
    }
}

void Animator::pose_model() {
    ModelRenderer* model = model_.get();
    if (!model) return;
    const AnimatorController& c = playback_->controller();
    // Yields the model clip's index and, as its time, the local time of the state's JSON clip, so
    // the model keeps step with that clip's tracks. A layer without a state gives -1 and 0.
    auto clip_time = [&](const AnimatorPlayback::Layer& layer, int& clip) {
        clip = layer.state >= 0 ? model_clips_[static_cast<size_t>(layer.state)] : -1;
        const AnimationClip* json =
            layer.state >= 0 ? c.states[static_cast<size_t>(layer.state)].clip.get() : nullptr;
        return json ? json->local_time(layer.time) : 0.0f;
    };
    int a = -1, b = -1;
    const float ta = clip_time(playback_->current(), a);
    const float tb = clip_time(playback_->source(), b);
    model->set_pose(a, ta, b, tb, playback_->fade_weight());
}

// The operations listed here can also be named by clip events, since bind() searches this
// component along with the object's others. An event can thus change the state while advance() is
// firing.
void Animator::register_type(Registry& r) {
    r.component<Animator>("Animator")
        .field("controller", &Animator::controller)
        .field("speed", &Animator::speed)
        .op("set_trigger", &Animator::set_trigger)
        .op("reset_trigger", &Animator::reset_trigger)
        .op("play", &Animator::play);
}

}  // namespace horda
