#pragma once
// The "attach" field of a ModelRenderer: {"CHILD": "JOINT", ...}. Each named child of
// the renderer's object follows that joint of the model as it is posed, keeping where
// it sits against the joint in the model's rest pose (so a head hit zone placed on the
// head at rest stays on the animated head). Checked once the file's objects exist: a
// child or joint that is not there refuses the scene.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/FieldTraits.h"

namespace horda {

class ModelRenderer;

struct ModelAttach {
    std::vector<std::pair<std::string, std::string>> points;  // child name, joint name
    ModelRenderer* owner = nullptr;                           // set by the renderer that holds the field
};

template <>
struct FieldTraits<ModelAttach> {
    static std::string type_name() { return "{\"CHILD\": \"JOINT\", ...}"; }
    static void read(const Json& j, ModelAttach& v, LoadContext& ctx);
    static std::string text(const ModelAttach& v);
};

}  // namespace horda
