#pragma once
// A plain settings struct read from a JSON object by registered keys, with the same
// field readers (and the same refusals) as component fields: unknown keys, wrong types,
// non-finite numbers and values outside a declared range fail with file and key.
//
//   SettingsRecord<PhysicsSettings>& r = SceneSettings::section<PhysicsSettings>("physics");
//   r.field("gravity", &PhysicsSettings::gravity)
//    .field("queriesHitTriggers", &PhysicsSettings::queries_hit_triggers);
//
// A group is a nested object whose keys fill members of the same struct; it may also
// be written true or false, which only sets its flag ("fog": false).
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/FieldTraits.h"

namespace horda {

template <class T>
class SettingsRecord {
public:
    template <class F>
    SettingsRecord& field(const char* name, F T::*member) {
        fields_.push_back(Field{
            name,
            [member](const Json& j, T& out, LoadContext& ctx) { FieldTraits<F>::read(j, out.*member, ctx); },
            FieldRange{}});
        return *this;
    }
    // A key whose presence also sets `given` (for settings that change nothing when absent).
    template <class F>
    SettingsRecord& field(const char* name, F T::*member, bool T::*given) {
        fields_.push_back(Field{name,
                                [member, given](const Json& j, T& out, LoadContext& ctx) {
                                    FieldTraits<F>::read(j, out.*member, ctx);
                                    out.*given = true;
                                },
                                FieldRange{}});
        return *this;
    }
    // Range of the key registered just before (inclusive); `above`/`below` are open bounds.
    SettingsRecord& range(double lo, double hi) { return bound(lo, false, hi, false); }
    SettingsRecord& above(double lo) {
        return bound(lo, true, std::numeric_limits<double>::infinity(), false);
    }
    SettingsRecord& below(double hi) {
        return bound(-std::numeric_limits<double>::infinity(), false, hi, true);
    }

    // A nested object `name` whose keys `fill` registers; its presence sets `flag`.
    SettingsRecord& group(const char* name, bool T::*flag, const std::function<void(SettingsRecord&)>& fill) {
        auto inner = std::make_shared<SettingsRecord>();
        fill(*inner);
        fields_.push_back(Field{name,
                                [inner, flag](const Json& j, T& out, LoadContext& ctx) {
                                    if (j.is_boolean()) {
                                        out.*flag = j.get<bool>();
                                        return;
                                    }
                                    if (!j.is_object()) ctx.fail("expected true, false or an object");
                                    out.*flag = true;
                                    inner->read_object(j, out, ctx);
                                },
                                FieldRange{}});
        return *this;
    }
    // A check across keys, run after they are read (e.g. "end" beyond "start").
    SettingsRecord& validate(std::function<void(const T&, LoadContext&)> check) {
        checks_.push_back(std::move(check));
        return *this;
    }

    bool has(const std::string& key) const { return find(key) != nullptr; }

    // Reads the object `j` (null: nothing) into `out`; ctx.key is the object's key path
    // ("settings.physics") and names each key below it.
    void read_object(const Json& j, T& out, LoadContext& ctx) const {
        if (j.is_null()) return;
        if (!j.is_object()) ctx.fail("expected an object");
        const std::string base = ctx.key;
        for (auto it = j.begin(); it != j.end(); ++it) {
            ctx.key = base.empty() ? it.key() : base + "." + it.key();
            read_key(it.key(), it.value(), out, ctx);
        }
        ctx.key = base;
        for (const auto& check : checks_) check(out, ctx);
    }
    // One key of the record (ctx.key already names it). "comment" is always allowed.
    void read_key(const std::string& key, const Json& value, T& out, LoadContext& ctx) const {
        if (key == "comment") return;
        const Field* f = find(key);
        if (!f) ctx.fail("unknown key '" + key + "'");
        f->range.check(value, ctx);
        f->read(value, out, ctx);
    }

private:
    struct Field {
        std::string name;
        std::function<void(const Json&, T&, LoadContext&)> read;
        FieldRange range;
    };
    const Field* find(const std::string& key) const {
        for (const Field& f : fields_)
            if (f.name == key) return &f;
        return nullptr;
    }
    SettingsRecord& bound(double lo, bool open_lo, double hi, bool open_hi) {
        if (fields_.empty()) throw std::logic_error("range: no key registered before it");
        fields_.back().range.narrow(lo, open_lo, hi, open_hi);
        return *this;
    }

    std::vector<Field> fields_;
    std::vector<std::function<void(const T&, LoadContext&)>> checks_;
};

}  // namespace horda
