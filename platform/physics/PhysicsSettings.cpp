#include "platform/physics/PhysicsSettings.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace horda {

PhysicsSettings PhysicsSettings::from_json(const Json& j) {
    PhysicsSettings s;
    if (j.is_null()) return s;
    if (!j.is_object()) throw LoadError("settings.physics: expected an object");
    static const char* kKeys[] = {"gravity", "queriesHitTriggers"};
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (std::find(std::begin(kKeys), std::end(kKeys), it.key()) == std::end(kKeys))
            throw LoadError("settings.physics: unknown key '" + it.key() + "'");
    }
    if (auto g = j.find("gravity"); g != j.end()) {
        const bool ok = g->is_array() && g->size() == 3 &&
                        std::all_of(g->begin(), g->end(), [](const Json& x) { return x.is_number() && std::isfinite(x.get<float>()); });
        if (!ok) throw LoadError("settings.physics.gravity: expected [x, y, z]");
        s.gravity = Vec3((*g)[0].get<float>(), (*g)[1].get<float>(), (*g)[2].get<float>());
    }
    if (auto q = j.find("queriesHitTriggers"); q != j.end()) {
        if (!q->is_boolean()) throw LoadError("settings.physics.queriesHitTriggers: expected true or false");
        s.queries_hit_triggers = q->get<bool>();
    }
    return s;
}

}  // namespace horda
