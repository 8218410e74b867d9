#pragma once
// Plain records nested in level data: a struct with fields of its own, stored as a
// JSON object inside a component's field (most often a list of them, such as a
// wall's styles). A record type lists its fields once, by member pointer:
//
//   struct AssetSelector {
//       std::vector<int> includeAssets;
//       std::string selectionName;
//       static void register_record(horda::RecordFields<AssetSelector>& r) {
//           r.field("includeAssets", &AssetSelector::includeAssets)
//               .field("selectionName", &AssetSelector::selectionName);
//       }
//   };
//
// Then it is a field type like any other: `{"includeAssets": [0, 2], "selectionName": "A"}`.
// Keys it does not list are refused (naming the key, e.g. "selector[1].name"); keys left
// out keep the record's defaults; "comment" is ignored. Shown as {includeAssets: [0, 2], selectionName: A}.
#include <string>
#include <vector>

#include "platform/core/FieldTraits.h"

namespace horda {

template <class R>
class RecordFields {
public:
    struct Entry {
        std::string name;
        std::function<void(R&, const Json&, LoadContext&)> read;
        std::function<std::string(const R&)> text;
        std::string (*type_name)() = nullptr;
    };

    template <class F>
    RecordFields& field(const char* name, F R::*member) {
        entries_.push_back(Entry{
            name,
            [member](R& r, const Json& j, LoadContext& ctx) { FieldTraits<F>::read(j, r.*member, ctx); },
            [member](const R& r) { return FieldTraits<F>::text(r.*member); }, &field_type_name<F>});
        return *this;
    }
    const std::vector<Entry>& entries() const { return entries_; }

    // The record type's field list, built once.
    static const RecordFields& of() {
        static const RecordFields fields = [] {
            RecordFields f;
            R::register_record(f);
            return f;
        }();
        return fields;
    }

private:
    std::vector<Entry> entries_;
};

template <class R>
concept PlainRecord = requires(RecordFields<R>& f) {
    R::register_record(f);
};

template <PlainRecord R>
struct FieldTraits<R> {
    static void read(const Json& j, R& v, LoadContext& ctx) {
        if (!j.is_object()) ctx.fail("expected an object of fields");
        const auto& entries = RecordFields<R>::of().entries();
        const std::string key = ctx.key;
        // Read in place (references resolve later into these very members).
        v = R{};
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "comment") continue;
            ctx.key = key + "." + it.key();
            const typename RecordFields<R>::Entry* entry = nullptr;
            for (const auto& e : entries)
                if (e.name == it.key()) entry = &e;
            if (!entry) ctx.fail("unknown field of the record");
            entry->read(v, *it, ctx);
        }
        ctx.key = key;
    }
    // "{name: type, ...}"
    static std::string type_name() {
        std::string s = "{";
        const auto& entries = RecordFields<R>::of().entries();
        for (size_t i = 0; i < entries.size(); ++i)
            s += (i ? ", " : "") + entries[i].name + ": " + entries[i].type_name();
        return s + "}";
    }
    static std::string text(const R& v) {
        std::string s = "{";
        const auto& entries = RecordFields<R>::of().entries();
        for (size_t i = 0; i < entries.size(); ++i) {
            if (i) s += ", ";
            s += entries[i].name + ": " + entries[i].text(v);
        }
        return s + "}";
    }
};

}  // namespace horda
