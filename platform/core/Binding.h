#pragma once
// A call of a component operation bound in level data (buttons, UI events):
//   {"target": "/ControlJuego", "component": "ControlJuego", "op": "CambiarNivel", "arg": 1}
// Resolved when the scene loads, so a wrong name fails at load with file, object and key.
#include <string>

#include "platform/core/FieldTraits.h"
#include "platform/core/Value.h"

namespace horda {

struct OpInfo;

struct Binding {
    Ref<Component> target;
    const OpInfo* op = nullptr;
    Value arg;
    std::string description;  // "/Path Type.Op"

    // Calls the operation; an absent target does nothing, an inert one (its set-up
    // failed) logs an error instead. Errors are logged.
    void invoke() const;
};

template <>
struct FieldTraits<Binding> {
    static std::string type_name() { return "binding {target, component, op, arg}"; }
    static void read(const Json& j, Binding& v, LoadContext& ctx);
    static std::string text(const Binding& v) { return v.description; }
};

}  // namespace horda
