/*
 * Turns JSON into a checked controller whose transitions and conditions refer to states and
 * parameters by index. Parameters are read first, then states, then the default and the
 * transitions, because the later sections look up names from the earlier ones. The first problem
 * throws AnimationDataError with the path of the offending value, so a caller gets a complete
 * controller or none. The last step works out, per state, which transitions to try and in what
 * order.
 */
#include "platform/animation/AnimatorController.h"

namespace horda {

namespace {

[[noreturn]] void refuse(const std::string& where, const std::string& what) {
    throw AnimationDataError(where + ": " + what);
}

// Catches misspelt optional keys, which would otherwise quietly leave a default in place. With
// where "states[2]" a stray "sped" is reported as "states[2].sped"; at the top level, where is
// empty and the dot is left out. "comment" is accepted in every object. Callers must have checked
// that j is an object, as only objects have keys.
void check_keys(const Json& j, std::initializer_list<const char*> allowed, const std::string& where) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = it.key() == "comment";
        for (const char* a : allowed) ok = ok || it.key() == a;
        if (!ok) refuse(where + (where.empty() ? "" : ".") + it.key(), "unknown key");
    }
}

}  // namespace

// Exact, case-sensitive match. from_json refuses a second state of the same name, so the first hit
// is the only one.
int AnimatorController::find_state(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::find_parameter(const std::string& name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// load_clip is called only for clips given by name; an inline clip is parsed here and takes its
// state's name.
AnimatorController AnimatorController::from_json(const Json& j, const ClipLoader& load_clip) {
    if (!j.is_object()) refuse("controller", "expected an object with \"states\"");
    check_keys(j, {"parameters", "states", "default", "transitions"}, "");
    AnimatorController c;

    if (auto it = j.find("parameters"); it != j.end()) {
        if (!it->is_object()) refuse("parameters", "expected {\"name\": \"trigger\" | true | false}");
        for (auto p = it->begin(); p != it->end(); ++p) {
            AnimatorParameter param{p.key(), false, false};
            // A boolean brings its start value; a trigger keeps default_value false.
            if (p->is_boolean()) param.default_value = p->get<bool>();
            else if (p->is_string() && p->get<std::string>() == "trigger") param.trigger = true;
            else refuse("parameters." + p.key(), "expected \"trigger\", true or false");
            c.parameters.push_back(param);
        }
    }

    auto states = j.find("states");
    // At least one state is required because default_state starts as 0 and must be a valid index
    // even when "default" is absent.
    if (states == j.end() || !states->is_array() || states->empty())
        refuse("states", "expected a list of states");
    for (size_t i = 0; i < states->size(); ++i) {
        const std::string where = "states[" + std::to_string(i) + "]";
        const Json& s = (*states)[i];
        if (!s.is_object()) refuse(where, "expected {\"name\", \"clip\"(, \"speed\")}");
        check_keys(s, {"name", "clip", "speed"}, where);
        AnimatorStateInfo state;
        auto name = s.find("name");
        if (name == s.end() || !name->is_string() || name->get<std::string>().empty())
            refuse(where + ".name", "expected a state name");
        state.name = name->get<std::string>();
        // The state is not in the list yet, so this compares it with the earlier ones only. A
        // duplicate could never be reached by name.
        if (c.find_state(state.name) >= 0) refuse(where + ".name", "a second state '" + state.name + "'");
        if (auto clip = s.find("clip"); clip != s.end()) {
            // Errors from the loader or the inline parser know nothing of this controller, so they
            // are thrown again with the state's path in front, such as "states[1].clip: ...". A
            // missing or null clip is allowed and leaves a state without animation.
            try {
                if (clip->is_string()) state.clip = load_clip(clip->get<std::string>());
                else if (clip->is_object())
                    state.clip =
                        std::make_shared<const AnimationClip>(AnimationClip::from_json(*clip, state.name));
                else if (!clip->is_null()) refuse("", "expected a clip name, an inline clip or null");
            } catch (const AnimationDataError& e) {
                refuse(where + ".clip", e.what());
            }
        }
        if (auto speed = s.find("speed"); speed != s.end()) {
            // 0 is allowed and holds the state at its start; conditions can still lead out of it.
            if (!speed->is_number() || speed->get<float>() < 0)
                refuse(where + ".speed", "expected a number >= 0");
            state.speed = speed->get<float>();
        }
        c.states.push_back(std::move(state));
    }

    if (auto it = j.find("default"); it != j.end()) {
        if (!it->is_string() || c.find_state(it->get<std::string>()) < 0)
            refuse("default", "expected the name of a state");
        c.default_state = c.find_state(it->get<std::string>());
    }

    if (auto it = j.find("transitions"); it != j.end()) {
        if (!it->is_array()) refuse("transitions", "expected a list of transitions");
        for (size_t i = 0; i < it->size(); ++i) {
            const std::string where = "transitions[" + std::to_string(i) + "]";
            const Json& t = (*it)[i];
            if (!t.is_object()) refuse(where, "expected {\"from\", \"to\", ...}");
            check_keys(t, {"from", "to", "conditions", "exit_time", "duration"}, where);
            AnimatorTransition tr;
            auto from = t.find("from");
            auto to = t.find("to");
            if (from == t.end() || !from->is_string())
                refuse(where + ".from", "expected a state name or \"*\"");
            // "*" leaves from at -1, the mark for any state. It is tested before the look-up, so a
            // state that is itself named "*" cannot be given as a source.
            if (from->get<std::string>() != "*") {
                tr.from = c.find_state(from->get<std::string>());
                if (tr.from < 0) refuse(where + ".from", "no state '" + from->get<std::string>() + "'");
            }
            if (to == t.end() || !to->is_string() || c.find_state(to->get<std::string>()) < 0)
                refuse(where + ".to", "expected the name of a state");
            tr.to = c.find_state(to->get<std::string>());
            if (auto conds = t.find("conditions"); conds != t.end()) {
                if (!conds->is_array()) refuse(where + ".conditions", "expected a list");
                for (size_t k = 0; k < conds->size(); ++k) {
                    const std::string at = where + ".conditions[" + std::to_string(k) + "]";
                    const Json& cj = (*conds)[k];
                    if (!cj.is_object())
                        refuse(at, "expected {\"trigger\": NAME} or {\"bool\": NAME, \"equals\": v}");
                    check_keys(cj, {"trigger", "bool", "equals"}, at);
                    AnimatorCondition cond;
                    const bool is_trigger = cj.contains("trigger");
                    // A missing "bool" yields a null value, which the string check below refuses
                    // along with wrong types. When both keys are present, "trigger" decides and
                    // "bool" is not looked at.
                    const Json& pname = is_trigger ? cj["trigger"] : cj.value("bool", Json());
                    if (!pname.is_string())
                        refuse(at, "expected {\"trigger\": NAME} or {\"bool\": NAME, \"equals\": v}");
                    cond.parameter = c.find_parameter(pname.get<std::string>());
                    if (cond.parameter < 0) refuse(at, "no parameter '" + pname.get<std::string>() + "'");
                    // The key must agree with the declared kind: {"bool": "dead"} on a trigger is
                    // refused with "parameter 'dead' is a trigger".
                    if (c.parameters[cond.parameter].trigger != is_trigger)
                        refuse(at, "parameter '" + pname.get<std::string>() + "' is a " +
                                       (is_trigger ? "boolean" : "trigger"));
                    if (auto eq = cj.find("equals"); eq != cj.end()) {
                        // "equals" has no meaning on a trigger. Left out on a boolean, the
                        // condition waits for true.
                        if (is_trigger || !eq->is_boolean())
                            refuse(at + ".equals", "expected true or false on a boolean");
                        cond.value = eq->get<bool>();
                    }
                    tr.conditions.push_back(cond);
                }
            }
            if (auto e = t.find("exit_time"); e != t.end()) {
                if (!e->is_number() || e->get<float>() < 0)
                    refuse(where + ".exit_time", "expected a number >= 0");
                // The flag is needed because exit_time has a default of 1, which alone could not
                // tell an absent key from a given one.
                tr.has_exit_time = true;
                tr.exit_time = e->get<float>();
            }
            if (auto d = t.find("duration"); d != t.end()) {
                if (!d->is_number() || d->get<float>() < 0)
                    refuse(where + ".duration", "expected seconds >= 0");
                tr.duration = d->get<float>();
            }
            // With neither, nothing would hold the transition back and its source state would be
            // left at once.
            if (tr.conditions.empty() && !tr.has_exit_time)
                refuse(where, "a transition needs conditions or an exit time");
            // An exit time alone would apply to every state but the target, pulling each of them
            // there as it finishes.
            if (tr.from < 0 && tr.conditions.empty())
                refuse(where, "a transition from any state needs conditions");
            c.transitions.push_back(std::move(tr));
        }
    }
    // Example: states Idle 0, Run 1, Dead 2 and transitions 0 Idle to Run, 1 "*" to Dead, 2 Run to
    // Idle. Idle gets {1, 0}, Run gets {1, 2} and Dead gets an empty list. The entries index
    // transitions, so changing that list later means building this one again.
    c.tried_from.assign(c.states.size(), {});
    for (int s = 0; s < static_cast<int>(c.states.size()); ++s) {
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < static_cast<int>(c.transitions.size()); ++i) {
                const AnimatorTransition& t = c.transitions[static_cast<size_t>(i)];
                const bool any = t.from < 0;
                // The first pass takes transitions from any state except those leading back to s;
                // the second takes the state's own. A transition that names the same state as
                // "from" and "to" is kept, so a state can restart itself on purpose.
                if (pass == 0 ? any && t.to != s : t.from == s)
                    c.tried_from[static_cast<size_t>(s)].push_back(i);
            }
        }
    }
    return c;
}

}  // namespace horda
