#pragma once
// Reads glTF 2.0 binary models (.glb) with tinygltf. Buffers must be inside the file
// (the binary chunk or data: URIs); a file naming other files is refused, so a model
// never makes the game read outside its assets. Images inside the file are not
// used: a material names its texture in its extras ({"texture": "textures/NAME.png"}),
// so models share textures through the renderer's texture cache.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Model.h"

namespace horda {

class ModelFile {
public:
    // The model, or null with `error` saying why (the caller adds the file name).
    static std::shared_ptr<const Model> parse(const std::vector<unsigned char>& bytes, const std::string& name,
                                              std::string& error);
};

}  // namespace horda
