#pragma once
// Reads glTF 2.0 binary models (.glb) with tinygltf. Buffers must be inside the file
// (the binary chunk or data: URIs); a file naming other files is refused, so a model
// never makes the game read outside its assets. Images inside the file are not
// used: a material names its texture in its extras ({"texture": "textures/NAME.png"}),
// so models share textures through the renderer's texture cache. Accessors may hold the
// component types glTF allows their use, and the integer vertex attributes of
// KHR_mesh_quantization, the one extension a file may require.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/model/Model.h"

namespace horda {

class ModelFile {
public:
    // What a file may hold; anything beyond is refused before it is allocated (the game's
    // own models, packed by tools/art/pack_models.py, hold at most 24 nodes, 7 clips of 13
    // channels and 5,208 elements an accessor, in files of at most 0.12 MB).
    static constexpr size_t kMaxFileBytes = size_t{16} << 20;
    static constexpr size_t kMaxJsonBytes = size_t{4} << 20;
    static constexpr int kMaxJsonDepth = 32;
    static constexpr size_t kMaxNodes = 1024;
    static constexpr size_t kMaxMeshes = 256;
    static constexpr size_t kMaxPrimitives = 1024;
    static constexpr size_t kMaxMaterials = 256;
    static constexpr size_t kMaxSkins = 16;
    static constexpr size_t kMaxClips = 64;
    static constexpr size_t kMaxChannels = 4096;  // per clip
    static constexpr size_t kMaxAccessors = 16384;
    static constexpr size_t kMaxAccessorCount = size_t{1} << 20;  // elements in one accessor
    // Values (floats or indices) read from all accessors together: 16 M, 64 MB as floats.
    static constexpr size_t kMaxValuesRead = size_t{16} << 20;

    // The model, or null with `error` saying why (the caller adds the file name). Nothing
    // is thrown: a file too large for memory is refused like any other.
    static std::shared_ptr<const Model> parse(const std::vector<unsigned char>& bytes,
                                              const std::string& name, std::string& error);
};

}  // namespace horda
