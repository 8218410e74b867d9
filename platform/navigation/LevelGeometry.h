#pragma once
// Gathers the navmesh input of a level: the non-trigger colliders of objects marked
// with NavMeshStatic, and the doorways (NavMeshGate, one per object). Two readers that must agree: one over
// the live objects of a loaded scene, one over a parsed scene file (used off the main thread while the scene
// loads; its result is checked against the live one before use).
#include <optional>
#include <vector>

#include "platform/core/FieldTraits.h"
#include "platform/navigation/NavGeometry.h"

namespace horda {

class Scene;
class PrefabLibrary;

class NavMeshGate;

// `gates`, when given, receives the NavMeshGate components in the order of the gates.
NavGeometry gather_scene_geometry(const Scene& scene, std::vector<NavMeshGate*>* gates = nullptr);

// Null when the file holds something only the built objects can tell (a mesh taken
// from a renderer, a template that does not resolve, an unexpected value).
std::optional<NavGeometry> gather_file_geometry(const Json& scene_file, PrefabLibrary& prefabs);

}  // namespace horda
