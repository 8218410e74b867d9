#pragma once
// A component the level editor (build/horda --edit) can select with a click on its box
// and restyle from a list of named choices. The editor writes back to the scene file
// only what a choice changes: the field `choice_field()` of this component and the
// active flags of objects.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace horda {

class EditorStyles {
public:
    virtual ~EditorStyles() = default;
    // The box a click selects: the unit box (edges -0.5..0.5) taken to world space.
    virtual Mat4 editor_box() const = 0;
    // The choices' names, in order (rebuilt from the component's own data).
    virtual std::vector<std::string> editor_choices() = 0;
    virtual int editor_choice() const = 0;
    // Applies choice `index` (0-based).
    virtual void editor_choose(int index) = 0;
    // The level-data field of the component that holds the choice.
    virtual std::string choice_field() const = 0;
};

}  // namespace horda
