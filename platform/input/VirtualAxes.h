#pragma once
#include <optional>
#include <string>
#include <unordered_map>

namespace horda {

// Axes that game components set by name every frame (the touch look field, the
// on-screen stick) and that the character controller reads instead of the input
// manager's axes. Reading a name that was never known creates it with 0.
class VirtualAxes {
public:
    void set(const std::string& name, float value);
    // The value of the axis; an unknown name is created with 0.
    float get(const std::string& name);
    // The value when some component set the axis since the last clear(); nothing otherwise.
    std::optional<float> value_if_set(const std::string& name) const;
    bool exists(const std::string& name) const { return axes_.count(name) > 0; }
    size_t size() const { return axes_.size(); }
    // Forgets every axis (a scene is unloading: its setters are gone).
    void clear() { axes_.clear(); }

private:
    struct Axis {
        float value = 0;
        bool set = false;
    };
    std::unordered_map<std::string, Axis> axes_;
};

}  // namespace horda
