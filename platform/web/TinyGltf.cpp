// The web build compiles tinygltf's implementation here (natively it is Debian's shared
// libtinygltf). Images go through the project's own stb implementations
// (GlTextureCache.cpp, PngFile.cpp), as the shared library's do.
#ifdef __EMSCRIPTEN__
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE_WRITE_IMPLEMENTATION
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#include <tiny_gltf.h>
#pragma clang diagnostic pop
#endif
