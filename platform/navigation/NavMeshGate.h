#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace horda {

class Registry;

// A doorway in the navmesh: the walkable surface inside its box (in its object's space,
// turned about the vertical axis only) becomes polygons of their own, which agents walk
// only while the gate is open. Put it on the doorway (not on the door leaf that turns),
// and keep the door leaf's collider out of the navmesh geometry: the closed gate is what
// stops the agents. Closing a gate with agents on it moves them to the nearest open
// surface; their paths through it are searched again.
//
// Level data keys (defaults): "center" [0, 0, 0], "size" [1, 2, 1], "open" true.
// The box is read when the navmesh is built (scene load or rebuild); `open` at any time
// through set_open.
class NavMeshGate : public Component {
public:
    static void register_type(Registry& r);

    Vec3 center{0};
    Vec3 size{1, 2, 1};

    bool open() const { return open_; }
    void set_open(bool open);
    // The op "set_open" for bindings and the console.
    void SetOpen(bool open) { set_open(open); }

    // ---- Navigation side ----
    int gate_index = -1;  // in the current navmesh, or -1

private:
    bool open_ = true;
};

}  // namespace horda
