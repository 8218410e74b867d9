/*
 * Keeps axis values by name; get() may add an entry at 0, which value_if_set() still treats as
 * absent until set() runs.
 */
#include "platform/input/VirtualAxes.h"

namespace horda {

void VirtualAxes::set(const std::string& name, float value) { axes_[name] = Axis{value, true}; }

float VirtualAxes::get(const std::string& name) { return axes_[name].value; }

std::optional<float> VirtualAxes::value_if_set(const std::string& name) const {
    const auto it = axes_.find(name);
    if (it == axes_.end() || !it->second.set) return std::nullopt;
    return it->second.value;
}

}  // namespace horda
