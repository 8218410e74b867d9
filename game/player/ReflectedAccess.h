#pragma once
// Reaches partner components through the registry by their registered type name:
// fields read as text and written from JSON, operations called by name.
//
// This is a seam. It stands where the partner's class (the game controller, the
// carrier, the advert, the spawner, the weapon and zombie logic, and the UI label,
// button, audio source, world text and camera of the platform) is built on another
// branch and not yet part of this one. Level data stays the same when a seam is
// replaced by a typed reference: both are written as object paths.
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Value.h"

class ReflectedAccess {
public:
    // First live component on `obj` whose registered type is named `type`.
    static horda::Component* component_of(const horda::SceneObject* obj, const std::string& type);
    // First live component on `obj` whose registered type has a field `field`
    // (used for labels and world texts, whatever the toolkit calls their type).
    static horda::Component* component_with_field(const horda::SceneObject* obj, const std::string& field);
    // First live, created component of the type in the world (active objects only).
    static horda::Component* first_in_world(horda::World& world, const std::string& type);

    static bool has_field(const horda::Component* c, const std::string& field);
    // Writes a field as level data would; false (and an error in the log) when refused.
    static bool set_field(horda::Component* c, const std::string& field, const horda::Json& value);
    static std::optional<std::string> get_field(const horda::Component* c, const std::string& field);
    // A field read as an integer / float; nullopt when absent or not a number.
    static std::optional<long long> get_int(const horda::Component* c, const std::string& field);
    static std::optional<double> get_float(const horda::Component* c, const std::string& field);
    // Calls an operation; false (and an error in the log) when it does not exist.
    static bool call(horda::Component* c, const std::string& op, const horda::Value& arg = {});

    // The text of the first component carrying a "text" field on `label`; false when none.
    static bool set_text(const horda::SceneObject* label, const std::string& text);
    static std::optional<std::string> text_of(const horda::SceneObject* label);
};
