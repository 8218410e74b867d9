#pragma once

namespace horda {

class VirtualAxes;

// A component that turns this frame's input (touches, on-screen controls) into virtual
// axes. It adds itself to the InputSystem when enabled and leaves when disabled; the
// system calls every feeder after the start steps and before any fixed or per-frame step,
// so the readers of the axes (the character controller, the weapon's bob) see this frame's
// fingers, whatever the order of objects in the level file.
class VirtualAxisFeeder {
public:
    virtual void feed_virtual_axes(VirtualAxes& axes) = 0;

protected:
    ~VirtualAxisFeeder() = default;
};

}  // namespace horda
