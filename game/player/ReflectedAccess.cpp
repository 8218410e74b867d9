/*
 * Finds components by registered type or field name, then reads, writes or calls them through
 * their type information, without needing the concrete class. The finders return null when nothing
 * matches and the accessors accept null, so the two can be chained with no check in between.
 * Fields are read as text, which the numeric getters then parse; writes hand JSON to the field's
 * own reader.
 */
#include "game/player/ReflectedAccess.h"

#include <charconv>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

using namespace horda;

namespace {
const TypeInfo* type_of(const Component& c) { return c.type_info(); }
}  // namespace

Component* ReflectedAccess::component_of(const SceneObject* obj, const std::string& type) {
    // Objects and components already marked for destruction count as absent, here and in the other
    // finders, so a caller is not handed something about to go away.
    if (!obj || obj->pending_destroy()) return nullptr;
    for (const auto& c : obj->components()) {
        if (c->pending_destroy()) continue;
        const TypeInfo* t = type_of(*c);
        if (t && t->name == type) return c.get();
    }
    return nullptr;
}

Component* ReflectedAccess::component_with_field(const SceneObject* obj, const std::string& field) {
    if (!obj || obj->pending_destroy()) return nullptr;
    for (const auto& c : obj->components()) {
        if (c->pending_destroy()) continue;
        if (has_field(c.get(), field)) return c.get();
    }
    return nullptr;
}

Component* ReflectedAccess::first_in_world(World& world, const std::string& type) {
    for (Component* c : world.components()) {
        if (!c || c->pending_destroy() || !c->created()) continue;
        if (!c->object().active_in_hierarchy()) continue;
        const TypeInfo* t = type_of(*c);
        if (t && t->name == type) return c;
    }
    return nullptr;
}

bool ReflectedAccess::has_field(const Component* c, const std::string& field) {
    const TypeInfo* t = c ? type_of(*c) : nullptr;
    return t && t->find_field(field);
}

bool ReflectedAccess::set_field(Component* c, const std::string& field, const Json& value) {
    const TypeInfo* t = c ? type_of(*c) : nullptr;
    const FieldInfo* f = t ? t->find_field(field) : nullptr;
    if (!f) {
        // A null component fails without a log line, since the world that owns the log is reached
        // through the component.
        if (c) c->world().log().error(c->describe() + ": no field '" + field + "'");
        return false;
    }
    // The reader may throw on a value it cannot accept. Catching that here turns bad data into a
    // logged false, so callers need only test the result.
    try {
        LoadContext ctx(c->world(), "game", nullptr, true);
        ctx.key = field;
        f->read(*c, value, ctx);
    } catch (const std::exception& e) {
        c->world().log().error(c->describe() + ": " + e.what());
        return false;
    }
    return true;
}

std::optional<std::string> ReflectedAccess::get_field(const Component* c, const std::string& field) {
    const TypeInfo* t = c ? type_of(*c) : nullptr;
    const FieldInfo* f = t ? t->find_field(field) : nullptr;
    if (!f) return std::nullopt;
    return f->text(*c);
}

std::optional<long long> ReflectedAccess::get_int(const Component* c, const std::string& field) {
    const auto text = get_field(c, field);
    if (!text) return std::nullopt;
    long long v = 0;
    const char* end = text->data() + text->size();
    const auto [p, ec] = std::from_chars(text->data(), end, v);
    // Parsing stops at the first character that does not fit, so p must have reached the end: "12"
    // gives 12, while "12.5" and "12 " give nullopt. A number too large for long long sets ec and
    // is refused too.
    if (ec != std::errc() || p != end) return std::nullopt;
    return v;
}

std::optional<double> ReflectedAccess::get_float(const Component* c, const std::string& field) {
    const auto text = get_field(c, field);
    if (!text) return std::nullopt;
    double v = 0;
    const char* end = text->data() + text->size();
    const auto [p, ec] = std::from_chars(text->data(), end, v);
    // The whole text must parse here as well. Since from_chars also reads "inf" and "nan", a
    // returned value is not necessarily finite.
    if (ec != std::errc() || p != end) return std::nullopt;
    return v;
}

bool ReflectedAccess::call(Component* c, const std::string& op, const Value& arg) {
    const TypeInfo* t = c ? type_of(*c) : nullptr;
    const OpInfo* o = t ? t->find_op(op) : nullptr;
    if (!o) {
        if (c) c->world().log().error(c->describe() + ": no operation '" + op + "'");
        return false;
    }
    // A true result means only that the operation exists and was called. Unlike in set_field, an
    // exception thrown inside it passes on to the caller.
    o->call(*c, arg);
    return true;
}

bool ReflectedAccess::set_text(const SceneObject* label, const std::string& text) {
    Component* c = component_with_field(label, "text");
    return c && set_field(c, "text", Json(text));
}

std::optional<std::string> ReflectedAccess::text_of(const SceneObject* label) {
    return get_field(component_with_field(label, "text"), "text");
}
