#pragma once
// Writes the level editor's changes into a scene file's text, touching nothing else:
// the active flag of an object and a field of a component, found by object path.
//
// An object written in the file sets "active" in its entry and the field in its
// component entry. An object that a template placement copies sets, in the placement
// entry, "active" (the copy's root), "active_children": {"RELATIVE/PATH": bool} (objects
// inside the copy), and "override": {"Type": {"field": value}} (components of the copy's
// root; components deeper inside a template are edited in the template's own file).
#include <string>
#include <vector>

#include "platform/core/FieldTraits.h"

namespace horda {

class PrefabLibrary;

struct SceneChange {
    std::string object_path;  // "/A/B" as the console writes it
    std::string component;    // empty: the object's active flag
    std::string field;
    Json value;
};

// The file's new text. Throws LoadError naming the object when a change has no place
// in the file, or when the new text would not read back as the old one plus the changes.
std::string apply_scene_changes(const std::string& text, const std::string& file,
                                const std::vector<SceneChange>& changes, PrefabLibrary& prefabs);

}  // namespace horda
