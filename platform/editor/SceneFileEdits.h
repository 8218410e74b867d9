#pragma once
// Writes the level editor's changes into a scene file's text, touching nothing else:
// the active flag of an object and a field of a component, found by object path.
//
// An object written in the file sets "active" in its entry and the field in its
// component entry. An object that a template placement copies sets, in the placement
// entry, "active" (the copy's root), "active_children": {"RELATIVE/PATH": bool} (objects
// inside the copy), and "override": {"Type": {"field": value}} (components of the copy's
// root; components deeper inside a template are edited in the template's own file).
//
// Objects are found by path, so two sibling entries with one name refuse an edit of
// either. A file that starts with a UTF-8 byte-order mark keeps it; lines added to a
// file with CRLF line ends end in CRLF (JsonText).
#include <string>
#include <vector>

#include "platform/core/FieldTraits.h"

namespace horda {

class Files;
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

// Replaces the scene file with `text` (atomically, Files::write_atomic): through a link
// to the file it names, keeping the file's mode. A read-only file (no owner write bit)
// is refused, not replaced. Returns "" or why nothing (or not all) was done, naming
// the file.
std::string write_scene_file(Files& files, const std::string& file, const std::string& text);

}  // namespace horda
