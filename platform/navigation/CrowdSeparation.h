#pragma once
// Keeps a crowd's agents from packing into each other. DetourCrowd moves an overlapping
// agent by the average of its neighbours' pushes, so in a crowd closing on one point
// (a horde on the player) the pushes from every side cancel and the agents keep
// sliding inwards: at 1000 zombies, dozens stood inside each other. Before each crowd
// update this pushes every pair of walking agents closer than their two radii apart by
// their whole overlap, one pair after the other, along the ground; DetourCrowd's update
// then moves each agent's path to where it ended, on the mesh.
#include <cstdint>
#include <vector>

class dtCrowd;

namespace horda {

class CrowdSeparation {
public:
    // Pushes overlapping agents of `crowd` apart; keeps its buffers for the next call.
    void separate(dtCrowd& crowd);

private:
    struct Member {
        float* pos;  // the agent's position (DetourCrowd's npos)
        float radius;
        uint32_t cell;
    };
    std::vector<Member> members_;
    std::vector<uint32_t> starts_;  // per hashed cell: first member in `order_`
    std::vector<uint32_t> order_;   // members sorted by cell
    std::vector<uint32_t> next_;    // filling `order_`
};

}  // namespace horda
