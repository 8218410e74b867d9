// libFuzzer target: the model reader (glTF binary through tinygltf). Any input is read or
// refused with a reason; an exception, a crash or a sanitizer report is a finding. An
// accepted model's indices lie inside its vertices and its skinned vertices name joints
// their skin has. Built by `make fuzz` (clang, ASan, UBSan); seeded with every committed
// model.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/model/ModelFile.h"

namespace {
[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "model file fuzz: %s\n", what.c_str());
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<unsigned char> bytes(data, data + size);
    std::string error;
    const auto model = horda::ModelFile::parse(bytes, "fuzz", error);
    if (!model) {
        if (error.empty()) fail("refused without a reason");
        if (error.size() > 1000) fail("a refusal of " + std::to_string(error.size()) + " characters");
        return 0;
    }
    for (const horda::ModelMesh& mesh : model->meshes) {
        if (mesh.node < 0 || mesh.node >= model->skeleton.size()) fail("a mesh on no node");
        for (const horda::ModelPrimitive& p : mesh.primitives) {
            for (const uint32_t i : p.mesh->indices)
                if (i >= p.mesh->positions.size()) fail("an index past the vertices");
            if (mesh.skin < 0) continue;
            const size_t joints = model->skins[static_cast<size_t>(mesh.skin)].joints.size();
            for (const auto& j : p.mesh->joints)
                if (j.x >= joints || j.y >= joints || j.z >= joints || j.w >= joints)
                    fail("a joint the skin lacks");
        }
    }
    return 0;
}
