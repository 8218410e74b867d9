#pragma once
// The states, parameters and transitions of an animator. Level data (inline in an
// Animator's "controller", or assets/animations/NAME.json):
//   {
//     "parameters": {"dead": "trigger", "Atacar": false},     -- booleans with their start value
//     "states": [{"name": "Idle", "clip": "weapon_idle"},      -- clip: "NAME" (assets/animations/NAME.json)
//                {"name": "Fire", "clip": {...}, "speed": 1}],  -- or an inline clip; speed >= 0
//     "default": "Idle",                                       -- default: the first state
//     "transitions": [
//       {"from": "Fire", "to": "Idle", "exit_time": 1, "duration": 0.1},
//       {"from": "*", "to": "Dead", "conditions": [{"trigger": "dead"}], "duration": 0.2},
//       {"from": "Idle", "to": "Run", "conditions": [{"bool": "correr", "equals": true}]}
//     ]
//   }
// "from": "*" is any state (never the state itself). "exit_time" is in normalised
// time (1 = the clip's end); a transition needs conditions, an exit time or both.
// "duration" is the fade in seconds (default 0.25).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace horda {

struct AnimatorParameter {
    std::string name;
    bool trigger = false;
    bool default_value = false;
};

struct AnimatorCondition {
    int parameter = -1;
    bool value = true;  // booleans: the value to equal; triggers: set
};

struct AnimatorTransition {
    int from = -1;  // -1: any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool has_exit_time = false;
    float exit_time = 1;
    float duration = 0.25f;
};

struct AnimatorStateInfo {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;
};

class AnimatorController {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorStateInfo> states;
    std::vector<AnimatorTransition> transitions;
    int default_state = 0;
    // Per state, the transitions it may take (indices), in the order they are tried:
    // those from any state first (none that leads to the state itself), then its own,
    // each in data order.
    std::vector<std::vector<int>> tried_from;

    // Finds clip files named by states; throws AnimationDataError.
    using ClipLoader = std::function<std::shared_ptr<const AnimationClip>(const std::string& name)>;
    static AnimatorController from_json(const Json& j, const ClipLoader& load_clip);

    int find_state(const std::string& name) const;
    int find_parameter(const std::string& name) const;
};

}  // namespace horda
