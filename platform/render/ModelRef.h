#pragma once
// The "model" field of a ModelRenderer: a model name, read when the level data is
// read (a missing or refused file refuses the scene with the file and the reason).
#include <memory>
#include <string>

#include "platform/core/FieldTraits.h"
#include "platform/model/Model.h"

namespace horda {

struct ModelRef {
    std::string name;
    std::shared_ptr<const Model> model;
};

template <>
struct FieldTraits<ModelRef> {
    static std::string type_name() { return "model name or null"; }
    static constexpr bool kReadsFiles = true;  // cached: a load may read it ahead
    static void read(const Json& j, ModelRef& v, LoadContext& ctx);
    static std::string text(const ModelRef& v) { return v.name.empty() ? "null" : v.name; }
};

}  // namespace horda
