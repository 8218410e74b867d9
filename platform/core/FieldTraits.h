#pragma once
// How a field type is read from level data (JSON) and shown as text (console).
// Specialise FieldTraits<T> next to a type to make it a field type:
//   static void read(const Json&, T&, LoadContext&);   // throws LoadError
//   static std::string text(const T&);
//   static std::string type_name();                     // how level data writes it (reference)
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Format.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace horda {

using Json = nlohmann::json;
class World;
class Component;

// A refused scene file, template or value; the message names file, object and key.
class LoadError : public std::runtime_error {
public:
    explicit LoadError(const std::string& m) : std::runtime_error(m) {}
};

// A limit of level data passed (objects built, templates inside templates): the message
// is complete where it is thrown and travels up through the templates unchanged.
class LoadLimitError : public LoadError {
public:
    using LoadError::LoadError;
};

// What one build (a scene, a template's check, a copy made at run time) has made so far,
// shared by every context nested in it, a template checked while it is read included.
struct BuildTally {
    size_t objects = 0;
    std::vector<std::string> templates;  // the templates being read, outermost first
    std::string chain_start;             // where the outermost of them is placed
};

// What a field reader may need: the world, the file being read, deferred reference
// resolution. At run time (console `set`) references resolve at once.
class LoadContext {
public:
    LoadContext(World& world, std::string file, SceneObject* root, bool live)
        : world_(world), file_(std::move(file)), root_(root), live_(live) {}

    World& world() const { return world_; }
    const std::string& file() const { return file_; }
    std::string object_path;
    std::string key;
    // When building a scene, its root objects: absolute paths resolve among them first.
    const std::vector<SceneObject*>* scene_roots = nullptr;

    // Paths: "/A/B" is absolute in the scene; any other path is relative to the root of
    // the file being read ("" or "." is the root itself). Throws LoadError when absent.
    SceneObject* resolve(const std::string& path) const;
    // Runs `fixup` after every object of the file exists (at once when live). A fixup for an
    // absolute path waits in the outermost context, until every object of the scene exists.
    void defer(std::function<void()> fixup, const std::string& path = std::string());
    void run_deferred();
    // A context for a template placed while reading this one; it lives as long as this one.
    LoadContext& nest(std::string file);
    // Checking a template on its own: absolute paths name the scene it will be placed in.
    bool unchecked_absolute = false;
    void set_root(SceneObject* root) { root_ = root; }
    SceneObject* root() const { return root_; }
    [[noreturn]] void fail(const std::string& what) const;
    std::string where() const;
    // The tally of the build this context belongs to.
    BuildTally& tally() { return outer_ ? outer_->tally() : counted_in_ ? *counted_in_ : own_tally_; }
    // A build started while reading `outer` (a template checked there) counts in its tally.
    void count_in(LoadContext& outer) { counted_in_ = &outer.tally(); }

private:
    struct Pending {
        LoadContext* owner;
        std::string object_path, key;
        std::function<void()> fn;
    };
    World& world_;
    std::string file_;
    SceneObject* root_;
    bool live_;
    LoadContext* outer_ = nullptr;
    std::vector<Pending> pending_;
    std::vector<std::unique_ptr<LoadContext>> nested_;
    BuildTally own_tally_;
    BuildTally* counted_in_ = nullptr;
};

std::string registered_type_name(std::type_index t);

// Numbers as level data may hold them: finite, and for a 32-bit float within its range
// (1e39 would read as infinity). Both fail through `ctx` with the usual message.
double finite_number(const Json& j, LoadContext& ctx);
float float_number(const Json& j, LoadContext& ctx);

// The range a registered field declares (`.range(lo, hi)`, `.above(lo)`, `.below(hi)`),
// checked by the reader before the value is stored. Applies to a number and to every
// number of a list (vectors, colours, lists of numbers); other values are left to the
// field's own reader.
struct FieldRange {
    double lo = -std::numeric_limits<double>::infinity();
    double hi = std::numeric_limits<double>::infinity();
    bool open_lo = false, open_hi = false;  // the bound itself is outside

    // Keeps the tighter of each bound.
    void narrow(double new_lo, bool new_open_lo, double new_hi, bool new_open_hi) {
        if (new_lo > lo || (new_lo == lo && new_open_lo)) lo = new_lo, open_lo = new_open_lo;
        if (new_hi < hi || (new_hi == hi && new_open_hi)) hi = new_hi, open_hi = new_open_hi;
    }
    bool contains(double x) const { return (open_lo ? x > lo : x >= lo) && (open_hi ? x < hi : x <= hi); }
    // "from 0 to 100", "above 0", "above 0 and below 90", "at most 5"
    std::string describe() const;
    void check(const Json& j, LoadContext& ctx) const;
};

template <class T, class Enable = void>
struct FieldTraits;

template <>
struct FieldTraits<bool> {
    static std::string type_name() { return "bool"; }
    static void read(const Json& j, bool& v, LoadContext& ctx) {
        if (!j.is_boolean()) ctx.fail("expected true or false");
        v = j.get<bool>();
    }
    static std::string text(bool v) { return format_bool(v); }
};

template <>
struct FieldTraits<int> {
    static constexpr const char* kIntRange = "integer out of range (-2147483648 to 2147483647)";
    static std::string type_name() { return "int"; }
    static void read(const Json& j, int& v, LoadContext& ctx) {
        if (j.is_number_unsigned() &&
            j.get<unsigned long long>() > static_cast<unsigned long long>(INT32_MAX))
            ctx.fail(kIntRange);
        if (j.is_number_integer()) {
            const auto x = j.get<long long>();
            if (x < INT32_MIN || x > INT32_MAX) ctx.fail(kIntRange);
            v = static_cast<int>(x);
            return;
        }
        if (!j.is_number_float()) ctx.fail("expected an integer");
        // A whole number written as a float (3.0, 1e3) is an integer; one beyond the
        // int range must not reach the cast, which would be undefined.
        const double x = finite_number(j, ctx);
        if (x != std::floor(x)) ctx.fail("expected an integer");
        if (x < INT32_MIN || x > INT32_MAX) ctx.fail(kIntRange);
        v = static_cast<int>(x);
    }
    static std::string text(int v) { return format_int(v); }
};

template <>
struct FieldTraits<float> {
    static std::string type_name() { return "float"; }
    static void read(const Json& j, float& v, LoadContext& ctx) { v = float_number(j, ctx); }
    static std::string text(float v) { return format_float(v); }
};

template <>
struct FieldTraits<std::string> {
    static std::string type_name() { return "string"; }
    static void read(const Json& j, std::string& v, LoadContext& ctx) {
        if (!j.is_string()) ctx.fail("expected a string");
        v = j.get<std::string>();
    }
    static std::string text(const std::string& v) { return v; }
};

template <>
struct FieldTraits<Vec2> {
    static std::string type_name() { return "[x, y]"; }
    static void read(const Json& j, Vec2& v, LoadContext& ctx);
    static std::string text(const Vec2& v);
};
template <>
struct FieldTraits<Vec3> {
    static std::string type_name() { return "[x, y, z]"; }
    static void read(const Json& j, Vec3& v, LoadContext& ctx);
    static std::string text(const Vec3& v);
};
// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldTraits<Color> {
    static std::string type_name() { return "colour [r, g, b(, a)] or \"#rrggbb(aa)\""; }
    static void read(const Json& j, Color& v, LoadContext& ctx);
    static std::string text(const Color& v);
};

// Enums: specialise EnumNames<E> with `static constexpr std::pair<E, const char*> values[]`.
template <class E>
struct EnumNames;

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string type_name() {
        std::string s = "one of";
        const char* sep = " ";
        for (const auto& [value, name] : EnumNames<E>::values) s += sep + std::string(name), sep = ", ";
        return s;
    }
    static void read(const Json& j, E& v, LoadContext& ctx) {
        if (j.is_string()) {
            for (const auto& [value, name] : EnumNames<E>::values) {
                if (j.get<std::string>() == name) {
                    v = value;
                    return;
                }
            }
            ctx.fail("unknown value '" + j.get<std::string>() + "'");
        }
        if (j.is_number_integer()) {
            for (const auto& [value, name] : EnumNames<E>::values) {
                if (static_cast<long long>(value) == j.get<long long>()) {
                    v = value;
                    return;
                }
            }
        }
        ctx.fail("expected one of the enumeration's names");
    }
    static std::string text(E v) {
        for (const auto& [value, name] : EnumNames<E>::values)
            if (value == v) return name;
        return format_int(static_cast<long long>(v));
    }
};

// References to scene objects and components, written as object paths (null allowed).
template <>
struct FieldTraits<Ref<SceneObject>> {
    static std::string type_name() { return "object path or null"; }
    static void read(const Json& j, Ref<SceneObject>& v, LoadContext& ctx) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        if (!j.is_string()) ctx.fail("expected an object path or null");
        const std::string path = j.get<std::string>();
        ctx.defer([&v, path, &ctx] { v = ctx.resolve(path); }, path);
    }
    static std::string text(const Ref<SceneObject>& v) { return v ? v->path() : "null"; }
};

template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static std::string type_name() {
        return "path of an object with " + registered_type_name(typeid(T)) + ", or null";
    }
    static void read(const Json& j, Ref<T>& v, LoadContext& ctx) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        if (!j.is_string()) ctx.fail("expected an object path or null");
        const std::string path = j.get<std::string>();
        ctx.defer(
            [&v, path, &ctx] {
                SceneObject* o = ctx.resolve(path);
                T* c = o->get_component<T>();
                if (!c) ctx.fail("object '" + path + "' has no " + registered_type_name(typeid(T)));
                v = c;
            },
            path);
    }
    static std::string text(const Ref<T>& v) { return v ? v->object().path() : "null"; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static std::string type_name();
    static void read(const Json& j, std::vector<T>& v, LoadContext& ctx) {
        if (!j.is_array()) ctx.fail("expected a list");
        v.clear();
        v.resize(j.size());
        const std::string key = ctx.key;
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.key = key + "[" + std::to_string(i) + "]";
            FieldTraits<T>::read(j[i], v[i], ctx);
        }
        ctx.key = key;
    }
    static std::string text(const std::vector<T>& v) {
        std::string s = "[";
        for (size_t i = 0; i < v.size(); ++i) {
            if (i) s += ", ";
            if constexpr (std::is_same_v<T, bool>) s += format_bool(v[i]);
            else s += FieldTraits<T>::text(v[i]);
        }
        return s + "]";
    }
};

// The name of a field type for the level-data reference; a type whose traits give none
// is shown as "value".
template <class F>
std::string field_type_name() {
    if constexpr (requires { FieldTraits<F>::type_name(); }) return FieldTraits<F>::type_name();
    else return "value";
}

template <class T>
std::string FieldTraits<std::vector<T>>::type_name() {
    return "list of " + field_type_name<T>();
}

}  // namespace horda
