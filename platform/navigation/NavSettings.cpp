#include "platform/navigation/NavSettings.h"

#include <cmath>

namespace horda {

namespace {
float positive(const Json& j, const char* key, float fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number() || !(it->get<float>() > 0))
        throw LoadError(std::string("settings.navigation.") + key + ": expected a positive number");
    return it->get<float>();
}
}  // namespace

NavSettings NavSettings::from_json(const Json& j) {
    NavSettings s;
    if (j.is_null()) return s;
    if (!j.is_object()) throw LoadError("settings.navigation: expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        static const char* kKeys[] = {"agentRadius", "agentHeight", "agentClimb", "agentSlope",
                                      "cellSize",    "cellHeight",  "maxAgents"};
        if (std::find(std::begin(kKeys), std::end(kKeys), it.key()) == std::end(kKeys))
            throw LoadError("settings.navigation: unknown key '" + it.key() + "'");
    }
    s.agent_radius = positive(j, "agentRadius", s.agent_radius);
    s.agent_height = positive(j, "agentHeight", s.agent_height);
    s.agent_climb = positive(j, "agentClimb", s.agent_climb);
    s.agent_slope = positive(j, "agentSlope", s.agent_slope);
    s.cell_size = positive(j, "cellSize", s.cell_size);
    s.cell_height = positive(j, "cellHeight", s.cell_height);
    if (auto it = j.find("maxAgents"); it != j.end()) {
        // Every agent has its slot (and path) allocated when the crowd is made.
        if (!it->is_number() || it->get<double>() != std::floor(it->get<double>()) || it->get<double>() < 1 ||
            it->get<double>() > kMaxAgentsLimit)
            throw LoadError("settings.navigation.maxAgents: expected a whole number from 1 to " +
                            std::to_string(kMaxAgentsLimit));
        s.max_agents = it->get<int>();
    }
    if (s.agent_slope >= 90) throw LoadError("settings.navigation.agentSlope: must be below 90");
    return s;
}

}  // namespace horda
