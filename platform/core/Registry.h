#pragma once
// Reflection: one registration function per component type lists its fields and
// operations by name from member pointers. The registry creates components by type
// name, sets fields from level data (JSON), reads them as text (console), and calls
// operations with 0 or 1 argument.
//
//   void Vida::register_type(Registry& r) {
//       r.component<Vida>("Vida")
//           .field("valor", &Vida::valor).range(0, 100000)
//           .op("RecibirDanio", &Vida::RecibirDanio);
//   }
//
// Every value is checked where it enters (FieldTraits): wrong types, non-finite numbers,
// integers out of range and values outside a field's declared range are refused with
// file, object path and key, so components can trust their fields.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/FieldTraits.h"
#include "platform/core/Value.h"

namespace horda {

class Component;

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const Json&, LoadContext&)> read;  // checks `range` first
    std::function<std::string(const Component&)> text;
    std::string (*type_name)() = nullptr;  // as level data writes it (reference)
    std::optional<FieldRange> range;
    // Set for fields naming files read into a shared cache (models, clips, controllers):
    // reads the value into a scratch copy, so a load without a thread can read those files
    // one by one in the frames before the scene is built.
    std::function<void(const Json&, LoadContext&)> preload;
    // The field names templates (one, or a list).
    bool names_templates = false;
};

struct StaticFieldInfo {
    std::string name;
    std::function<void(const Json&, LoadContext&)> read;
    std::function<std::string()> text;
    std::string (*type_name)() = nullptr;
};

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const Value&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;  // empty for static-only classes
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    std::vector<StaticFieldInfo> statics;
    std::string group;  // the group it was registered in (Registry::set_group)

    const FieldInfo* find_field(const std::string& n) const;
    const OpInfo* find_op(const std::string& n) const;
    const StaticFieldInfo* find_static(const std::string& n) const;
    bool is_instance(const Component& c) const;
};

namespace detail {
template <class A>
struct ArgOf;
template <>
struct ArgOf<int> {
    static constexpr ArgKind kind = ArgKind::Int;
};
template <>
struct ArgOf<float> {
    static constexpr ArgKind kind = ArgKind::Float;
};
template <>
struct ArgOf<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
};
template <>
struct ArgOf<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
};
}  // namespace detail

namespace detail {
template <class F>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {};

// FieldTraits<F>::kReadsFiles / kNamesTemplates, also for lists of such values.
template <class F>
constexpr bool reads_files() {
    if constexpr (IsVector<F>::value) return reads_files<typename F::value_type>();
    else if constexpr (requires { FieldTraits<F>::kReadsFiles; }) return FieldTraits<F>::kReadsFiles;
    else return false;
}
template <class F>
constexpr bool names_templates() {
    if constexpr (IsVector<F>::value) return names_templates<typename F::value_type>();
    else if constexpr (requires { FieldTraits<F>::kNamesTemplates; }) return FieldTraits<F>::kNamesTemplates;
    else return false;
}
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class C, class F>
    TypeBuilder& field(const char* name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        info_.fields.push_back(FieldInfo{
            name,
            [member](Component& c, const Json& j, LoadContext& ctx) {
                FieldTraits<F>::read(j, static_cast<C&>(static_cast<T&>(c)).*member, ctx);
            },
            [member](const Component& c) {
                return FieldTraits<F>::text(static_cast<const C&>(static_cast<const T&>(c)).*member);
            },
            &field_type_name<F>,
            std::nullopt,
            {},
            false});
        if constexpr (detail::reads_files<F>()) {
            info_.fields.back().preload = [](const Json& j, LoadContext& ctx) {
                F scratch{};
                FieldTraits<F>::read(j, scratch, ctx);
            };
        }
        info_.fields.back().names_templates = detail::names_templates<F>();
        last_read_ = info_.fields.back().read;
        return *this;
    }

    // The range of the field registered just before (inclusive bounds); `above` and
    // `below` give open bounds. The reader refuses values outside it.
    TypeBuilder& range(double lo, double hi) { return bound(lo, false, hi, false); }
    TypeBuilder& above(double lo) { return bound(lo, true, std::numeric_limits<double>::infinity(), false); }
    TypeBuilder& below(double hi) { return bound(-std::numeric_limits<double>::infinity(), false, hi, true); }

    template <class F>
    TypeBuilder& static_field(const char* name, F* ptr) {
        info_.statics.push_back(StaticFieldInfo{
            name, [ptr](const Json& j, LoadContext& ctx) { FieldTraits<F>::read(j, *ptr, ctx); },
            [ptr]() { return FieldTraits<F>::text(*ptr); }, &field_type_name<F>});
        return *this;
    }

    template <class C>
    TypeBuilder& op(const char* name, void (C::*fn)()) {
        info_.ops.push_back(OpInfo{name, ArgKind::None, [fn](Component& c, const Value&) {
                                       (static_cast<C&>(static_cast<T&>(c)).*fn)();
                                   }});
        return *this;
    }

    template <class C, class A>
    TypeBuilder& op(const char* name, void (C::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        info_.ops.push_back(OpInfo{name, detail::ArgOf<Arg>::kind, [fn](Component& c, const Value& v) {
                                       (static_cast<C&>(static_cast<T&>(c)).*fn)(std::get<Arg>(v));
                                   }});
        return *this;
    }

    // Copies the fields and operations of an already registered base type.
    TypeBuilder& inherit(const std::string& base_name);

private:
    TypeBuilder& bound(double lo, bool open_lo, double hi, bool open_hi) {
        if (info_.fields.empty() || !last_read_)
            throw std::logic_error("range: no field registered before it");
        FieldInfo& f = info_.fields.back();
        FieldRange r = f.range.value_or(FieldRange{});
        r.narrow(lo, open_lo, hi, open_hi);
        f.range = r;
        f.read = [r, raw = last_read_](Component& c, const Json& j, LoadContext& ctx) {
            r.check(j, ctx);
            raw(c, j, ctx);
        };
        return *this;
    }

    TypeInfo& info_;
    std::function<void(Component&, const Json&, LoadContext&)> last_read_;  // of the last field, unchecked
};

class Registry {
public:
    static Registry& instance();

    template <class T>
    TypeBuilder<T> component(const std::string& name) {
        TypeInfo& info = add(name, typeid(T));
        if constexpr (!std::is_abstract_v<T>) {
            info.create = [] { return std::unique_ptr<Component>(new T()); };
        }
        return TypeBuilder<T>(info);
    }
    // A class that only exposes static fields (console).
    template <class T>
    TypeBuilder<T> statics(const std::string& name) {
        return TypeBuilder<T>(add(name, typeid(T)));
    }

    const TypeInfo* find(const std::string& name) const;
    const TypeInfo* find(std::type_index type) const;
    // Name of the registered type, or a readable fallback.
    std::string name_of(std::type_index type) const;
    std::vector<std::string> type_names() const;

    // Registration functions run once per process.
    bool once(const std::string& key);
    // Types registered from now on belong to `group` ("platform", "game"): the level-data
    // reference lists each group apart. groups() names them in the order they began.
    void set_group(const std::string& group);
    const std::vector<std::string>& groups() const { return groups_; }

private:
    TypeInfo& add(const std::string& name, std::type_index type);
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> by_name_;
    std::unordered_map<std::type_index, TypeInfo*> by_type_;
    std::vector<std::string> once_keys_;
    std::string group_;
    std::vector<std::string> groups_;
};

template <class T>
TypeBuilder<T>& TypeBuilder<T>::inherit(const std::string& base_name) {
    const TypeInfo* base = Registry::instance().find(base_name);
    if (!base) throw std::logic_error("inherit: base type not registered: " + base_name);
    info_.fields.insert(info_.fields.end(), base->fields.begin(), base->fields.end());
    info_.ops.insert(info_.ops.end(), base->ops.begin(), base->ops.end());
    return *this;
}

}  // namespace horda
