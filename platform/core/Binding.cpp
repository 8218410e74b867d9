/*
 * Reads a binding from level JSON and later calls the operation it names on a component. The type,
 * operation and argument are checked and stored while reading; the target object is looked up in a
 * deferred step, which fills in the pointer that invoke() needs.
 */
#include "platform/core/Binding.h"

#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace horda {

// A binding without a live target or an operation does nothing, silently; a component whose set-up
// failed is not called either, but that is logged.
void Binding::invoke() const {
    Component* c = target.get();
    if (!c || !op) return;
    if (c->inert()) {
        c->world().log().error(c->describe() + ": '" + op->name + "' not called: its set-up failed");
        return;
    }
    c->world().guard(*c, false, [&] { op->call(*c, arg); });
}

void FieldTraits<Binding>::read(const Json& j, Binding& v, LoadContext& ctx) {
    if (!j.is_object()) ctx.fail("expected {\"target\", \"component\", \"op\", \"arg\"}");
    // Unknown keys are refused, so a misspelt "arg" is reported under its own name.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k != "target" && k != "component" && k != "op" && k != "arg")
            ctx.fail("unknown binding key '" + k + "'");
    }
    auto str = [&](const char* key) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_string())
            ctx.fail(std::string("binding needs a string \"") + key + "\"");
        return it->get<std::string>();
    };
    const std::string target = str("target");
    const std::string component = str("component");
    const std::string op_name = str("op");
    const TypeInfo* type = Registry::instance().find(component);
    // The code below relies on ctx.fail() not returning: `type` and `op` are used without another
    // check.
    if (!type) ctx.fail("binding: unknown component type '" + component + "'");
    const OpInfo* op = type->find_op(op_name);
    if (!op) ctx.fail("binding: " + component + " has no operation '" + op_name + "'");
    v.op = op;
    v.description = target + " " + component + "." + op_name;
    auto arg = j.find("arg");
    switch (op->arg) {
        case ArgKind::None:
            // An explicit null counts as no argument.
            if (arg != j.end() && !arg->is_null()) ctx.fail("binding: " + op_name + " takes no argument");
            v.arg = std::monostate{};
            break;
        case ArgKind::Int: {
            if (arg == j.end()) ctx.fail("binding: " + op_name + " needs an int argument");
            int x = 0;
            FieldTraits<int>::read(*arg, x, ctx);
            v.arg = x;
            break;
        }
        case ArgKind::Float: {
            if (arg == j.end()) ctx.fail("binding: " + op_name + " needs a float argument");
            float x = 0;
            FieldTraits<float>::read(*arg, x, ctx);
            v.arg = x;
            break;
        }
        case ArgKind::Bool: {
            if (arg == j.end()) ctx.fail("binding: " + op_name + " needs a bool argument");
            bool x = false;
            FieldTraits<bool>::read(*arg, x, ctx);
            v.arg = x;
            break;
        }
        case ArgKind::String: {
            if (arg == j.end()) ctx.fail("binding: " + op_name + " needs a string argument");
            std::string x;
            FieldTraits<std::string>::read(*arg, x, ctx);
            v.arg = x;
            break;
        }
    }
    // The step holds `v` and `ctx` by reference, so both must stay alive and in place until it has
    // run; the strings are copied.
    ctx.defer(
        [&v, target, type, component, &ctx] {
            SceneObject* o = ctx.resolve(target);
            Component* found = nullptr;
            // The loop does not stop at a match: with several matching components on the object,
            // the last one becomes the target.
            for (const auto& c : o->components())
                if (type->is_instance(*c)) found = c.get();
            if (!found) ctx.fail("binding: object '" + target + "' has no " + component);
            v.target = found;
        },
        target);
}

}  // namespace horda
