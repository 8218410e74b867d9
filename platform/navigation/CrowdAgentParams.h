#pragma once

namespace horda {

// How one crowd agent moves: its size and how fast it may go and speed up.
struct CrowdAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float max_speed = 3.5f;
    float max_acceleration = 8.0f;
    bool operator==(const CrowdAgentParams&) const = default;
};

}  // namespace horda
