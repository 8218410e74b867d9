/*
 * Keeps one description per registered type name and finds it again by name or by C++ type. The
 * builder templates obtain a TypeInfo through add() and then fill in its fields and operations,
 * while later lookups hand out const pointers to that same object. All of it lives in a single
 * instance created on first use.
 */
#include "platform/core/Registry.h"

#include <algorithm>

#include "platform/core/Component.h"

namespace horda {

// Scans in registration order and the first match wins. inherit() appends base entries without
// comparing names, so of two equal names only the earlier is found.
const FieldInfo* TypeInfo::find_field(const std::string& n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::find_op(const std::string& n) const {
    for (const auto& o : ops)
        if (o.name == n) return &o;
    return nullptr;
}

const StaticFieldInfo* TypeInfo::find_static(const std::string& n) const {
    for (const auto& s : statics)
        if (s.name == n) return &s;
    return nullptr;
}

// Compares the exact dynamic type, so an instance of a derived class does not count.
bool TypeInfo::is_instance(const Component& c) const { return std::type_index(typeid(c)) == type; }

Registry& Registry::instance() {
    static Registry r;
    return r;
}

TypeInfo& Registry::add(const std::string& name, std::type_index type) {
    if (auto it = by_name_.find(name); it != by_name_.end()) {
        // Registering twice replaces the description (keeps pointers stable).
        TypeInfo& info = *it->second;
        // The group stays the one the type first joined.
        info.fields.clear();
        info.ops.clear();
        info.statics.clear();
        info.type = type;
        by_type_[type] = &info;
        return info;
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    info->group = group_;
    // Taken before the move. The maps can keep it because growing types_ moves the unique_ptrs,
    // not the TypeInfo objects they own.
    TypeInfo* raw = info.get();
    types_.push_back(std::move(info));
    by_name_[name] = raw;
    by_type_[type] = raw;
    return *raw;
}

const TypeInfo* Registry::find(const std::string& name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::find(std::type_index type) const {
    auto it = by_type_.find(type);
    return it == by_type_.end() ? nullptr : it->second;
}

std::string Registry::name_of(std::type_index type) const {
    const TypeInfo* t = find(type);
    return t ? t->name : std::string(type.name());
}

std::vector<std::string> Registry::type_names() const {
    std::vector<std::string> out;
    for (const auto& t : types_) out.push_back(t->name);
    std::sort(out.begin(), out.end());
    return out;
}

bool Registry::once(const std::string& key) {
    if (std::find(once_keys_.begin(), once_keys_.end(), key) != once_keys_.end()) return false;
    once_keys_.push_back(key);
    return true;
}

void Registry::set_group(const std::string& group) {
    group_ = group;
    if (std::find(groups_.begin(), groups_.end(), group) == groups_.end()) groups_.push_back(group);
}

std::string registered_type_name(std::type_index t) { return Registry::instance().name_of(t); }

}  // namespace horda
