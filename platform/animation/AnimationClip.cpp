/*
 * Turns a clip's JSON into checked keys and events, and answers what playback asks of them: a
 * track's value at a time, the clip time for a play time, and the events passed in a step.
 * Checking is strict and happens once, in from_json, which throws at the first problem and names
 * its place in the data. The sampling code relies on this and does not check again: a track has at
 * least one key, key times increase, and events are sorted by time.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace horda {

namespace {

// The most passes of a looping clip's events one frame may fire (a very short clip
// and a long frame would otherwise flood the frame).
constexpr long long kMaxPassesPerStep = 64;

// Does not return, so the callers below may go on as if the tested condition holds.
[[noreturn]] void refuse(const std::string& where, const std::string& what) {
    throw AnimationDataError(where + ": " + what);
}

Vec3 read_vec3(const Json& j, const std::string& where) {
    // The size is tested before the elements are indexed, so a short list is refused and not read
    // past its end.
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
        refuse(where, "expected [x, y, z]");
    return Vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
}

AnimationTrack read_track(const std::string& part, TrackProperty property, const Json& j,
                          const std::string& where) {
    // An empty list is refused because sample reads the first and last key without a test.
    if (!j.is_array() || j.empty()) refuse(where, "expected a list of keys [time, [x, y, z]]");
    AnimationTrack track;
    track.part = part;
    track.property = property;
    for (size_t i = 0; i < j.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        const Json& k = j[i];
        if (!k.is_array() || k.size() != 2 || !k[0].is_number()) refuse(at, "expected [time, [x, y, z]]");
        const float t = k[0].get<float>();
        if (t < 0) refuse(at, "negative key time");
        // Equal times are refused too, since sample divides by the gap between neighbouring keys.
        // The comparison uses the float values, so two times that round to the same float count as
        // equal.
        if (!track.keys.empty() && t <= track.keys.back().time) refuse(at, "key times must increase");
        track.keys.push_back(Keyframe{t, read_vec3(k[1], at)});
    }
    return track;
}

}  // namespace

Vec3 AnimationTrack::sample(float t) const {
    // These two returns hold the end values, and they also guarantee that the search below finds a
    // key with another one before it.
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    const auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                       [](float time, const Keyframe& k) { return time < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    // Share of the way from a to b, between 0 and 1. With keys at 0 and 0.5 s, t = 0.125 gives
    // 0.25, a quarter of the way.
    const float u = (t - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * u;
}

AnimationClip AnimationClip::from_json(const Json& j, const std::string& name) {
    if (!j.is_object()) refuse(name, "a clip is an object with \"parts\" and \"events\"");
    AnimationClip clip;
    clip.name = name;
    // Unknown keys are refused so that a misspelt one does not silently leave a default in place.
    // \"comment\" is accepted and ignored.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key != "length" && key != "loop" && key != "parts" && key != "events" && key != "model_clip" &&
            key != "ground_speed" && key != "comment")
            refuse(key, "unknown key of a clip (length, loop, parts, events, model_clip, ground_speed)");
    }
    // Latest time among keys and events, which becomes the length when the data gives none.
    float last_key = 0;
    if (auto it = j.find("parts"); it != j.end()) {
        if (!it->is_object()) refuse("parts", "expected {\"PART\": {\"position\": [...], ...}}");
        for (auto p = it->begin(); p != it->end(); ++p) {
            const std::string where = "parts." + (p.key().empty() ? std::string("\"\"") : p.key());
            if (!p->is_object()) refuse(where, "expected {\"position\"|\"rotation\"|\"scale\": keys}");
            for (auto prop = p->begin(); prop != p->end(); ++prop) {
                // Has no initial value: the last branch below throws, so read_track receives a
                // property that was set.
                TrackProperty property;
                if (prop.key() == "position") property = TrackProperty::Position;
                else if (prop.key() == "rotation") property = TrackProperty::Rotation;
                else if (prop.key() == "scale") property = TrackProperty::Scale;
                else refuse(where + "." + prop.key(), "unknown property (position, rotation, scale)");
                clip.tracks.push_back(read_track(p.key(), property, *prop, where + "." + prop.key()));
                last_key = std::max(last_key, clip.tracks.back().keys.back().time);
            }
        }
    }
    if (auto it = j.find("events"); it != j.end()) {
        if (!it->is_array()) refuse("events", "expected a list of {\"time\", \"op\"(, \"arg\")}");
        for (size_t i = 0; i < it->size(); ++i) {
            const std::string where = "events[" + std::to_string(i) + "]";
            const Json& e = (*it)[i];
            if (!e.is_object()) refuse(where, "expected {\"time\": seconds, \"op\": \"Name\"}");
            for (auto k = e.begin(); k != e.end(); ++k)
                if (k.key() != "time" && k.key() != "op" && k.key() != "arg")
                    refuse(where + "." + k.key(), "unknown key");
            auto t = e.find("time");
            auto op = e.find("op");
            // The test for a missing entry comes first, as the iterator may not be read otherwise.
            if (t == e.end() || !t->is_number() || t->get<float>() < 0)
                refuse(where + ".time", "expected seconds >= 0");
            if (op == e.end() || !op->is_string() || op->get<std::string>().empty())
                refuse(where + ".op", "expected an operation name");
            AnimationEvent ev{t->get<float>(), op->get<std::string>(), Json()};
            if (auto a = e.find("arg"); a != e.end()) {
                // An explicit null is refused as well, because a null argument stands for an
                // operation without one.
                if (!a->is_number() && !a->is_boolean() && !a->is_string())
                    refuse(where + ".arg", "expected a number, true/false or a string");
                ev.argument = *a;
            }
            clip.events.push_back(std::move(ev));
        }
        // Stable, so events at the same time keep the order in which the data lists them.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        if (!clip.events.empty()) last_key = std::max(last_key, clip.events.back().time);
    }
    clip.length = last_key;
    if (auto it = j.find("length"); it != j.end()) {
        if (!it->is_number() || it->get<float>() < 0) refuse("length", "expected seconds >= 0");
        // A given length may be shorter than the tracks: with length 0.5 a key at 1.0 is accepted,
        // and local_time does not reach it. An event at 0.6 is refused, since it could not fire at
        // its place in the clip.
        clip.length = it->get<float>();
        for (const AnimationEvent& e : clip.events)
            if (e.time > clip.length) refuse("events", "event '" + e.op + "' lies after the clip's length");
    }
    if (auto it = j.find("loop"); it != j.end()) {
        if (!it->is_boolean()) refuse("loop", "expected true or false");
        clip.loop = it->get<bool>();
    }
    if (auto it = j.find("model_clip"); it != j.end()) {
        if (!it->is_string() || it->get<std::string>().empty()) refuse("model_clip", "expected a clip name");
        // Keys and events say nothing about how long the model's clip runs, so the default length
        // would be wrong here.
        if (!j.contains("length"))
            refuse("model_clip", "a clip that plays a model's clip gives its \"length\"");
        clip.model_clip = it->get<std::string>();
    }
    if (auto it = j.find("ground_speed"); it != j.end()) {
        if (!it->is_number() || it->get<float>() < 0)
            refuse("ground_speed", "expected metres per second >= 0");
        clip.ground_speed = it->get<float>();
    }
    return clip;
}

float AnimationClip::local_time(double play_time) const {
    // Covers clips whose only keys lie at 0, and keeps fmod below from dividing by zero.
    if (length <= 0) return 0;
    if (!loop) return static_cast<float>(std::clamp(play_time, 0.0, double(length)));
    // At a multiple of the length the clip is back at its start: with length 1, play time 2.25
    // gives 0.25 and 1.0 gives 0, where a clip without loop would hold at 1.0.
    const double t = std::fmod(std::max(play_time, 0.0), double(length));
    return static_cast<float>(t);
}

void AnimationClip::passed_events(double from, double to, std::vector<std::pair<double, size_t>>& out) const {
    // A step that stands still or goes backwards passes nothing.
    if (events.empty() || to <= from) return;
    // The caller's vector may already hold entries; they keep their place, and the sort at the end
    // covers what this call adds.
    const size_t first_out = out.size();
    if (!loop || length <= 0) {
        // A clip played once passes each event at most once; time holds at its end.
        for (size_t i = 0; i < events.size(); ++i) {
            const double t = events[i].time;
            // The start is excluded and the end included, so steps that join, such as 0 to 0.1 and
            // 0.1 to 0.2, fire an event at 0.1 once. An event at time 0 therefore needs a step
            // that starts below 0.
            if (t > from && t <= to) out.emplace_back(t, i);
        }
        return;
    }
    const double L = length;
    for (size_t i = 0; i < events.size(); ++i) {
        const double e = events[i].time;
        // Occurrences e + k·L inside (from, to], k >= 0, the last ones when there are too
        // many; counted in double, as k may pass what a long long holds when L is tiny.
        const double k_last = std::floor((to - e) / L);
        // Adding 1 after the floor leaves out an occurrence exactly at the start of the step: from
        // = 1.25 gives 2. The lower bound of 0 drops passes before play began, as for from = -1,
        // which would give -1.
        const double k_first = std::max(std::floor((from - e) / L) + 1, 0.0);
        if (k_first > k_last) continue;
        // Limited before the cast, so the value fits a long long. The limit applies to one event,
        // so a clip with three events can add up to 192 entries.
        const auto count = static_cast<long long>(std::min(k_last - k_first + 1, double(kMaxPassesPerStep)));
        const double last = e + k_last * L;
        // Counts n down so that the times of this event rise.
        for (long long n = count - 1; n >= 0; --n) out.emplace_back(last - double(n) * L, i);
    }
    // The loop above lists one event after the other; sorting merges them by time, and occurrences
    // at equal times stay in the clip's event order.
    std::stable_sort(out.begin() + static_cast<long>(first_out), out.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

}  // namespace horda
