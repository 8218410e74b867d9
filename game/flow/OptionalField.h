#pragma once
// Level data and console values for optional fields: null is the absent value.
#include <optional>

#include "platform/core/FieldTraits.h"

template <class T>
struct horda::FieldTraits<std::optional<T>> {
    static std::string type_name() { return field_type_name<T>() + " or null"; }
    static void read(const Json& j, std::optional<T>& v, LoadContext& ctx) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        T value{};
        FieldTraits<T>::read(j, value, ctx);
        v = std::move(value);
    }
    static std::string text(const std::optional<T>& v) { return v ? FieldTraits<T>::text(*v) : "null"; }
};
