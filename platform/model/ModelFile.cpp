/*
 * Turns the bytes of a .glb file into a Model, or into a reason why not. ModelFile::parse wraps
 * parse_checked, which checks size and JSON nesting, lets tinygltf parse from memory with outside
 * files refused, and passes the result to read_model. That builds skeleton, materials, skins,
 * meshes and clips in this order, since later steps use the joint numbering and lists of earlier
 * ones, and then bakes the clips. Vertex, skin and key data come through one AccessorReader, which
 * checks bounds and counts the values read. Helpers report failure by throwing Refused.
 */
#include "platform/model/ModelFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <new>

#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <tiny_gltf.h>
#pragma GCC diagnostic pop

namespace horda {

namespace {

// Thrown by the helpers below and caught in ModelFile::parse, where why becomes the caller's error
// text. It does not derive from std::exception, so it needs a catch of its own there.
struct Refused {
    std::string why;
};

// The file's space is right-handed; ours is left-handed: mirror along X.
Vec3 mirror(const Vec3& v) { return {-v.x, v.y, v.z}; }
// A mirror along X keeps turns about X and reverses those about Y and Z: a quarter turn about Y,
// (w 0.707, y 0.707), becomes (w 0.707, y -0.707). The constructor takes w first.
Quat mirror(const Quat& q) { return Quat(q.w, q.x, -q.y, -q.z); }
// The mirror is its own inverse, so s * m * s is the same transform expressed in the mirrored
// space. Products stay consistent: mirror(a) * mirror(b) equals mirror(a * b), which lets node and
// inverse bind matrices be mirrored separately.
Mat4 mirror(const Mat4& m) {
    const Mat4 s = glm::scale(Mat4(1), Vec3(-1, 1, 1));
    return s * m * s;
}

// Every external file is refused: models carry their data inside.
bool no_file_exists(const std::string&, void*) { return false; }
// The path is handed back unchanged, so refuse_read can quote it as the file wrote it.
std::string keep_path(const std::string& path, void*) { return path; }
bool refuse_read(std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
    if (err) *err += "the model names an outside file (" + path + "); models carry their data inside\n";
    return false;
}
bool refuse_write(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "writing is not allowed\n";
    return false;
}
// Images are kept undecoded: textures come from the assets (see ModelFile.h).
bool skip_image(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
                void*) {
    // Reporting success lets the load go on; false would fail the whole model over an image nobody
    // decodes.
    return true;
}

// a + b and a * b, refused when they do not fit a size_t.
size_t checked_add(size_t a, size_t b, const char* what) {
    size_t r;
    // The builtin returns true when the exact result does not fit, so a wrapped value is never
    // returned.
    if (__builtin_add_overflow(a, b, &r))
        throw Refused{std::string(what) + ": reads past the end of its buffer"};
    return r;
}
size_t checked_mul(size_t a, size_t b, const char* what) {
    size_t r;
    if (__builtin_mul_overflow(a, b, &r))
        throw Refused{std::string(what) + ": reads past the end of its buffer"};
    return r;
}

// How an accessor's components are stored: one bit per component type, plain or
// normalised (integers scaled to 0..1 or -1..1).
constexpr unsigned kFloat = 1u << 0, kByte = 1u << 1, kUByte = 1u << 2, kShort = 1u << 3, kUShort = 1u << 4,
                   kByteNorm = 1u << 5, kUByteNorm = 1u << 6, kShortNorm = 1u << 7, kUShortNorm = 1u << 8;

// Gives the single bit that stands for this storage, to be tested against an Allowed mask.
// Normalised floats, 32-bit integers and unknown types give 0, which matches no mask and so is
// refused by floats().
unsigned encoding_of(const tinygltf::Accessor& a) {
    switch (a.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return a.normalized ? 0 : kFloat;
        case TINYGLTF_COMPONENT_TYPE_BYTE: return a.normalized ? kByteNorm : kByte;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return a.normalized ? kUByteNorm : kUByte;
        case TINYGLTF_COMPONENT_TYPE_SHORT: return a.normalized ? kShortNorm : kShort;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return a.normalized ? kUShortNorm : kUShort;
        default: return 0;
    }
}

std::string encoding_name(const tinygltf::Accessor& a) {
    std::string kind;
    switch (a.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: kind = "floats"; break;
        case TINYGLTF_COMPONENT_TYPE_BYTE: kind = "signed 8-bit integers"; break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: kind = "unsigned 8-bit integers"; break;
        case TINYGLTF_COMPONENT_TYPE_SHORT: kind = "signed 16-bit integers"; break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: kind = "unsigned 16-bit integers"; break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: kind = "unsigned 32-bit integers"; break;
        // An unknown type returns here, without the "normalized" prefix added below.
        default: return "component type " + std::to_string(a.componentType);
    }
    return (a.normalized ? "normalized " : "") + kind;
}

// What each use of an accessor may hold: core glTF, and with KHR_mesh_quantization
// (`quantized`) the integer vertex attributes it adds.
struct Allowed {
    // Masks of the encoding bits above. The quantized part counts only for files that declare the
    // extension; left at 0, the extension changes nothing for that use.
    unsigned core, quantized = 0;
};
constexpr unsigned kAnyInteger =
    kByte | kUByte | kShort | kUShort | kByteNorm | kUByteNorm | kShortNorm | kUShortNorm;
constexpr Allowed kFloats{kFloat};
constexpr Allowed kPositions{kFloat, kAnyInteger};
constexpr Allowed kDirections{kFloat, kByteNorm | kShortNorm};  // normals, tangents
// Normalised unsigned texture coordinates are core glTF, so only the remaining integer encodings
// wait for the extension.
constexpr Allowed kTexcoords{kFloat | kUByteNorm | kUShortNorm,
                             kByte | kUByte | kShort | kUShort | kByteNorm | kShortNorm};
constexpr Allowed kUnitValues{kFloat | kUByteNorm | kUShortNorm};  // colours, skin weights
constexpr Allowed kRotations{kFloat | kByteNorm | kUByteNorm | kShortNorm | kUShortNorm};

// Reads `count` elements of an accessor as floats (normalised integers scaled to 0..1),
// `components` per element, checking every byte read lies inside its buffer before
// anything is allocated, and keeping the values read for the whole file within
// ModelFile::kMaxValuesRead (the same accessor may be read by many nodes).
class AccessorReader {
public:
    // Keeps a reference, so the parsed file must outlive the reader. One reader serves the whole
    // file, because the running total in read_ lives in it.
    AccessorReader(const tinygltf::Model& m, bool quantized) : m_(m), quantized_(quantized) {}

    // The checks run from cheap to costly: element type, then encoding, then layout(), which
    // proves the range and charges the budget. Only after that is the output allocated, so a huge
    // count in a small file costs no memory.
    std::vector<float> floats(int index, int components, const char* what, const Allowed& allowed) const {
        const tinygltf::Accessor& a = accessor(index, what);
        if (tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type)) != components)
            throw Refused{std::string(what) + ": wrong element type"};
        const unsigned encoding = encoding_of(a);
        // When the encoding fails but lies in the quantized mask, the extension is what is
        // missing, and the message says so.
        if (!(encoding & (allowed.core | (quantized_ ? allowed.quantized : 0))))
            throw Refused{std::string(what) + ": " + encoding_name(a) + " are not allowed here" +
                          (encoding & allowed.quantized ? " without KHR_mesh_quantization" : "")};
        const auto [data, stride, size] = layout(a, components, what);
        std::vector<float> out(a.count * static_cast<size_t>(components));
        for (size_t i = 0; i < a.count; ++i)
            for (int c = 0; c < components; ++c)
                out[i * components + c] =
                    component(data + i * stride + c * size, a.componentType, a.normalized);
        return out;
    }
    // Used for indices and skin joints. It widens 8, 16 and 32-bit unsigned values to 32 bits, so
    // callers must check the range themselves before using a value as an index or narrowing it.
    std::vector<uint32_t> integers(int index, int components, const char* what) const {
        const tinygltf::Accessor& a = accessor(index, what);
        if (tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type)) != components)
            throw Refused{std::string(what) + ": wrong element type"};
        if (a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
            a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
            a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
            throw Refused{std::string(what) + ": expected unsigned integers"};
        const auto [data, stride, size] = layout(a, components, what);
        std::vector<uint32_t> out(a.count * static_cast<size_t>(components));
        for (size_t i = 0; i < a.count; ++i)
            for (int c = 0; c < components; ++c) {
                const unsigned char* p = data + i * stride + c * size;
                // The bytes may lie at any alignment, so wider values are copied out with memcpy
                // instead of being read through a cast pointer.
                uint32_t v = 0;
                if (size == 1) v = p[0];
                else if (size == 2) {
                    uint16_t s;
                    std::memcpy(&s, p, 2);
                    v = s;
                } else std::memcpy(&v, p, 4);
                out[i * components + c] = v;
            }
        return out;
    }
    // This and components() look only at the accessor's description: they do not go through
    // layout() and so take nothing from the value budget.
    size_t count(int index, const char* what) const { return accessor(index, what).count; }
    int components(int index, const char* what) const {
        return tinygltf::GetNumComponentsInType(static_cast<uint32_t>(accessor(index, what).type));
    }

private:
    struct Layout {
        const unsigned char* data;
        size_t stride, size;
    };
    const tinygltf::Accessor& accessor(int index, const char* what) const {
        // Indices come straight from the file, so every accessor access passes this range check.
        if (index < 0 || index >= static_cast<int>(m_.accessors.size()))
            throw Refused{std::string(what) + ": no such accessor"};
        const tinygltf::Accessor& a = m_.accessors[static_cast<size_t>(index)];
        if (a.sparse.isSparse) throw Refused{std::string(what) + ": sparse accessors are not supported"};
        return a;
    }
    Layout layout(const tinygltf::Accessor& a, int components, const char* what) const {
        const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
        // tinygltf answers -1 for a component type it does not know.
        if (size <= 0) throw Refused{std::string(what) + ": bad component type"};
        if (a.bufferView < 0 || a.bufferView >= static_cast<int>(m_.bufferViews.size()))
            throw Refused{std::string(what) + ": no buffer view"};
        const tinygltf::BufferView& v = m_.bufferViews[static_cast<size_t>(a.bufferView)];
        if (v.buffer < 0 || v.buffer >= static_cast<int>(m_.buffers.size()))
            throw Refused{std::string(what) + ": no buffer"};
        const std::vector<unsigned char>& b = m_.buffers[static_cast<size_t>(v.buffer)].data;
        const size_t element = static_cast<size_t>(size) * static_cast<size_t>(components);
        // A byteStride of 0 means tightly packed elements: for three floats the step is then 12
        // bytes.
        const size_t stride = v.byteStride ? v.byteStride : element;
        if (stride < element)
            throw Refused{std::string(what) + ": elements overlap (byteStride below their size)"};
        // Tested before any product with the count is formed; the plain multiplications here and
        // in the callers rely on this bound.
        if (a.count > ModelFile::kMaxAccessorCount)
            throw Refused{std::string(what) + ": " + std::to_string(a.count) + " elements (at most " +
                          std::to_string(ModelFile::kMaxAccessorCount) + ")"};
        // Every sum and product checked: a count near 2^64 / 3 must not wrap into range.
        const size_t needed =
            a.count == 0 ? 0 : checked_add(checked_mul(stride, a.count - 1, what), element, what);
        // The last element needs only its own bytes and not a whole stride: three elements of 12
        // bytes at stride 16 need 16 * 2 + 12 = 44 bytes, not 48. start is the position of the
        // first one in the buffer.
        const size_t start = checked_add(v.byteOffset, a.byteOffset, what);
        // Three separate claims are tested: the elements lie within the view, they lie within the
        // buffer's actual data, and the view itself does too. Comparing with b.size() matters
        // because the view's length is only what the file states.
        if (checked_add(a.byteOffset, needed, what) > v.byteLength ||
            checked_add(start, needed, what) > b.size() ||
            checked_add(v.byteOffset, v.byteLength, what) > b.size())
            throw Refused{std::string(what) + ": reads past the end of its buffer"};
        const size_t values = a.count * static_cast<size_t>(components);  // bounded by kMaxAccessorCount
        // Written as a subtraction, which cannot wrap: read_ grows only after this test and so
        // never passes the maximum.
        if (values > ModelFile::kMaxValuesRead - read_)
            throw Refused{std::string(what) + ": the file's accessors hold more than " +
                          std::to_string(ModelFile::kMaxValuesRead) + " values"};
        read_ += values;
        return {b.data() + start, stride, static_cast<size_t>(size)};
    }
    // Converts one stored component to float. Normalised unsigned bytes divide by 255, so 51
    // becomes 0.2. Signed ones divide by 127, where -128 would give -1.008, and the maximum with
    // -1 brings it back into range. Without normalisation the integer is kept as it is, so 51
    // stays 51.
    static float component(const unsigned char* p, int type, bool normalized) {
        switch (type) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float f;
                std::memcpy(&f, p, 4);
                return f;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? p[0] / 255.0f : p[0];
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t s;
                std::memcpy(&s, p, 2);
                return normalized ? s / 65535.0f : s;
            }
            case TINYGLTF_COMPONENT_TYPE_BYTE:
                return normalized ? std::max(static_cast<int8_t>(p[0]) / 127.0f, -1.0f)
                                  : static_cast<int8_t>(p[0]);
            case TINYGLTF_COMPONENT_TYPE_SHORT: {
                int16_t s;
                std::memcpy(&s, p, 2);
                return normalized ? std::max(s / 32767.0f, -1.0f) : s;
            }
            default: throw Refused{"unsupported component type"};
        }
    }
    const tinygltf::Model& m_;
    const bool quantized_;
    mutable size_t read_ = 0;  // values handed out so far
};

// A texture named in extras must stay inside the asset folders.
std::string texture_of(const tinygltf::Material& mat) {
    // No "texture" entry is normal and gives an empty path, which stands for a material without a
    // texture.
    if (!mat.extras.IsObject() || !mat.extras.Has("texture")) return {};
    const tinygltf::Value& t = mat.extras.Get("texture");
    if (!t.IsString()) throw Refused{"material '" + mat.name + "': \"texture\" must be a string"};
    std::string path = t.Get<std::string>();
    // Refuses absolute paths, backslashes and colons, so '/' is the only separator the loop below
    // has to consider.
    if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos ||
        path.find(':') != std::string::npos)
        throw Refused{"material '" + mat.name + "': texture '" + path + "' is not a path inside the assets"};
    // Walks the path segment by segment: "textures/../x.png" is refused at its second segment.
    // Only a segment that is exactly ".." counts, so a name such as "a..b.png" passes. When no
    // further '/' is found, end is the path's length and the next start ends the loop.
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        if (path.compare(start, end - start, "..") == 0)
            throw Refused{"material '" + mat.name + "': texture '" + path + "' leaves the assets"};
        start = end + 1;
    }
    return path;
}

// A number of the file's JSON as the float it is kept in: one that is not finite or lies
// beyond the float range is refused (converting it would be undefined).
float float_of(double v, const std::string& what) {
    // The comparison is made in double, before the cast: 1e39 is finite as a double but has no
    // float value. NaN and infinities fail the first test.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
        throw Refused{what + ": a number beyond the float range"};
    return static_cast<float>(v);
}
std::vector<float> floats_of(const std::vector<double>& v, const std::string& what) {
    std::vector<float> out;
    for (const double x : v) out.push_back(float_of(x, what));
    return out;
}

// Builds a node's local transform in the mirrored space. A full matrix takes precedence over
// separate parts; a part the file leaves out keeps JointTransform's default.
JointTransform node_transform(const tinygltf::Node& node) {
    JointTransform t;
    const std::string where = "node '" + node.name + "'";
    struct {
        std::vector<float> matrix, translation, rotation, scale;
    } n{floats_of(node.matrix, where), floats_of(node.translation, where), floats_of(node.rotation, where),
        floats_of(node.scale, where)};
    if (n.matrix.size() == 16) {
        Mat4 m;
        // glTF and glm both store matrices column by column, so the sixteen numbers copy across in
        // order.
        for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = n.matrix[static_cast<size_t>(i)];
        // Mirrored before it is taken apart, so translation and rotation come out mirrored already
        // and must not be mirrored again. Skew and perspective are required by decompose but not
        // kept.
        m = mirror(m);
        Vec3 skew;
        Vec4 perspective;
        glm::decompose(m, t.scale, t.rotation, t.translation, skew, perspective);
        return t;
    }
    if (n.translation.size() == 3)
        t.translation = mirror(Vec3(n.translation[0], n.translation[1], n.translation[2]));
    // The file stores x, y, z, w while the constructor wants w first. Normalising removes rounding
    // left by the file's decimals.
    if (n.rotation.size() == 4)
        t.rotation = glm::normalize(mirror(Quat(n.rotation[3], n.rotation[0], n.rotation[1], n.rotation[2])));
    // Scale is not mirrored: flipping X on both sides of a diagonal matrix leaves it unchanged.
    if (n.scale.size() == 3) t.scale = Vec3(n.scale[0], n.scale[1], n.scale[2]);
    return t;
}

std::shared_ptr<MeshData> read_primitive(const AccessorReader& r, const tinygltf::Primitive& p) {
    // A mode of -1, meaning none was set, is taken as triangles.
    if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1)
        throw Refused{"only triangle meshes are supported"};
    // Gives the accessor index of a vertex attribute, or -1 when the primitive lacks it.
    auto attr = [&](const char* name) {
        auto it = p.attributes.find(name);
        return it == p.attributes.end() ? -1 : it->second;
    };
    const int pos = attr("POSITION");
    if (pos < 0) throw Refused{"a mesh without POSITION"};
    auto mesh = std::make_shared<MeshData>();
    const std::vector<float> v = r.floats(pos, 3, "POSITION", kPositions);
    // The number of positions sets the vertex count; every other attribute and every index is
    // measured against it.
    const size_t n = v.size() / 3;
    for (size_t i = 0; i < n; ++i)
        mesh->positions.push_back(mirror(Vec3(v[i * 3], v[i * 3 + 1], v[i * 3 + 2])));
    // Called before an attribute is read, so the loops below can index n elements freely, and a
    // mismatch is refused without spending any of the value budget.
    auto same_count = [&](int index, const char* what) {
        if (r.count(index, what) != n) throw Refused{std::string(what) + ": not one per vertex"};
    };
    if (const int a = attr("NORMAL"); a >= 0) {
        same_count(a, "NORMAL");
        const auto f = r.floats(a, 3, "NORMAL", kDirections);
        for (size_t i = 0; i < n; ++i)
            mesh->normals.push_back(mirror(Vec3(f[i * 3], f[i * 3 + 1], f[i * 3 + 2])));
    }
    if (const int a = attr("TEXCOORD_0"); a >= 0) {
        same_count(a, "TEXCOORD_0");
        const auto f = r.floats(a, 2, "TEXCOORD_0", kTexcoords);
        for (size_t i = 0; i < n; ++i) mesh->uvs.push_back(Vec2(f[i * 2], f[i * 2 + 1]));
    }
    if (const int a = attr("TANGENT"); a >= 0) {
        same_count(a, "TANGENT");
        const auto f = r.floats(a, 4, "TANGENT", kDirections);
        // Mirroring flips the bitangent's handedness.
        for (size_t i = 0; i < n; ++i)
            mesh->tangents.push_back(Vec4(-f[i * 4], f[i * 4 + 1], f[i * 4 + 2], -f[i * 4 + 3]));
    }
    if (const int a = attr("COLOR_0"); a >= 0) {
        same_count(a, "COLOR_0");
        // Colours may have three or four components. Three get an alpha of 1; anything else is
        // asked for as four, and floats() refuses it if that does not fit.
        const int k = r.components(a, "COLOR_0") == 3 ? 3 : 4;
        const std::vector<float> f = r.floats(a, k, "COLOR_0", kUnitValues);
        for (size_t i = 0; i < n; ++i)
            mesh->colors.push_back({f[i * k], f[i * k + 1], f[i * k + 2], k == 4 ? f[i * k + 3] : 1.0f});
    }
    const int joints = attr("JOINTS_0"), weights = attr("WEIGHTS_0");
    // One without the other cannot be skinned, so half a pair is refused rather than dropped.
    if ((joints < 0) != (weights < 0)) throw Refused{"JOINTS_0 and WEIGHTS_0 come together"};
    if (joints >= 0) {
        same_count(joints, "JOINTS_0");
        same_count(weights, "WEIGHTS_0");
        const auto j = r.integers(joints, 4, "JOINTS_0");
        const auto w = r.floats(weights, 4, "WEIGHTS_0", kUnitValues);
        // Indices may be stored as 32 bits but are kept as 16. Without this check 65536 would
        // silently become joint 0 and pass the later test against the skin.
        for (const uint32_t joint : j)
            if (joint > 0xFFFF) throw Refused{"JOINTS_0: a joint index past 65535"};
        for (size_t i = 0; i < n; ++i) {
            mesh->joints.push_back(glm::u16vec4(j[i * 4], j[i * 4 + 1], j[i * 4 + 2], j[i * 4 + 3]));
            Vec4 wi(w[i * 4], w[i * 4 + 1], w[i * 4 + 2], w[i * 4 + 3]);
            // Weights are scaled to sum to 1, so (1, 1, 0, 0) becomes (0.5, 0.5, 0, 0). A vertex
            // whose weights sum to nothing is bound wholly to its first joint, which avoids a
            // division by zero.
            const float sum = wi.x + wi.y + wi.z + wi.w;
            mesh->weights.push_back(sum > 0 ? wi / sum : Vec4(1, 0, 0, 0));
        }
    }
    if (p.indices >= 0) {
        mesh->indices = r.integers(p.indices, 1, "indices");
        // Whole triples are required here, as the corner swap at the end works on three indices at
        // a time.
        if (mesh->indices.size() % 3) throw Refused{"indices do not make whole triangles"};
        for (uint32_t i : mesh->indices)
            if (i >= n) throw Refused{"an index past the last vertex"};
    } else {
        // Without indices each three vertices in turn form a triangle; numbering them 0, 1, 2 and
        // on gives every mesh an index list.
        if (n % 3) throw Refused{"vertices do not make whole triangles"};
        for (size_t i = 0; i < n; ++i) mesh->indices.push_back(static_cast<uint32_t>(i));
    }
    // The mirror turns the file's counter-clockwise fronts clockwise as seen from behind:
    // swapping two corners of each triangle makes them clockwise from the front, as ours are.
    for (size_t t = 0; t + 2 < mesh->indices.size(); t += 3)
        std::swap(mesh->indices[t + 1], mesh->indices[t + 2]);
    return mesh;
}

// The file's nodes ordered parents first; `order[k]` is the file index of joint k.
void read_skeleton(const tinygltf::Model& m, Model& out, std::vector<int>& joint_of_node) {
    const size_t count = m.nodes.size();
    // Children are turned into parent links, -1 marking a root. Filling them in also finds a node
    // listed under two parents, listed twice by one, or listed as its own child.
    std::vector<int> parent(count, -1);
    for (size_t i = 0; i < count; ++i)
        for (int c : m.nodes[i].children) {
            if (c < 0 || static_cast<size_t>(c) >= count) throw Refused{"a node's child does not exist"};
            if (parent[static_cast<size_t>(c)] >= 0 || static_cast<size_t>(c) == i)
                throw Refused{"node '" + m.nodes[static_cast<size_t>(c)].name + "' has two parents"};
            parent[static_cast<size_t>(c)] = static_cast<int>(i);
        }
    // Starts with the roots; the loop below then appends the children of each entry while the list
    // grows, which yields the tree level by level with every parent ahead of its children.
    std::vector<int> order;
    for (size_t i = 0; i < count; ++i)
        if (parent[i] < 0) order.push_back(static_cast<int>(i));
    for (size_t k = 0; k < order.size(); ++k)
        for (int c : m.nodes[static_cast<size_t>(order[k])].children) order.push_back(c);
    // Nodes on a cycle all have a parent, so none of them is a root and none is reached. With A
    // under B and B under A the list stays empty while count is 2.
    if (order.size() != count) throw Refused{"the node hierarchy has a cycle"};
    // The inverse of order, from file index to joint. If node 1 is the parent of node 0, order is
    // {1, 0}, so node 1 becomes joint 0 and node 0 becomes joint 1. Skins, meshes and clips name
    // nodes by file index and must go through this table.
    joint_of_node.assign(count, -1);
    for (size_t k = 0; k < order.size(); ++k)
        joint_of_node[static_cast<size_t>(order[k])] = static_cast<int>(k);
    for (int file_index : order) {
        const tinygltf::Node& n = m.nodes[static_cast<size_t>(file_index)];
        out.skeleton.names.push_back(n.name);
        const int p = parent[static_cast<size_t>(file_index)];
        // A parent's joint number is always lower than its child's, so one forward pass can
        // resolve the hierarchy.
        out.skeleton.parents.push_back(p < 0 ? -1 : joint_of_node[static_cast<size_t>(p)]);
        out.skeleton.rest.push_back(node_transform(n));
    }
}

// A duration as a message shows it: whole seconds, any size (never through an int).
std::string seconds_text(float seconds) {
    char buf[64];
    // Below 1e9 the text is whole seconds, so 75.4 shows as "75"; above, the short exponent form
    // keeps it small, as in "1e+12".
    std::snprintf(buf, sizeof buf, seconds < 1e9f ? "%.0f" : "%.3g", static_cast<double>(seconds));
    return buf;
}

void read_clips(const tinygltf::Model& m, const AccessorReader& r, const std::vector<int>& joint_of_node,
                Model& out) {
    // Each channel is resolved to a joint, its keys and values are checked against each other and
    // mirrored, and the clip's duration grows to the latest key of its channels.
    for (const tinygltf::Animation& a : m.animations) {
        if (a.channels.size() > ModelFile::kMaxChannels)
            throw Refused{"clip '" + a.name + "': " + std::to_string(a.channels.size()) +
                          " channels (at most " + std::to_string(ModelFile::kMaxChannels) + ")"};
        SkeletalClip clip;
        clip.name = a.name;
        const std::string where = "clip '" + a.name + "'";
        for (const tinygltf::AnimationChannel& ch : a.channels) {
            if (ch.target_path == "weights") continue;  // morph targets are not used
            if (ch.target_node < 0 || static_cast<size_t>(ch.target_node) >= m.nodes.size())
                throw Refused{where + ": a channel without a node"};
            if (ch.sampler < 0 || static_cast<size_t>(ch.sampler) >= a.samplers.size())
                throw Refused{where + ": a channel without a sampler"};
            const tinygltf::AnimationSampler& s = a.samplers[static_cast<size_t>(ch.sampler)];
            ClipChannel c;
            c.joint = joint_of_node[static_cast<size_t>(ch.target_node)];
            // Translation and scale have three numbers per key; rotation raises this to four
            // below.
            int comps = 3;
            if (ch.target_path == "translation") c.path = ClipChannel::Path::Translation;
            else if (ch.target_path == "scale") c.path = ClipChannel::Path::Scale;
            else if (ch.target_path == "rotation") {
                c.path = ClipChannel::Path::Rotation;
                comps = 4;
            } else throw Refused{where + ": unknown channel path '" + ch.target_path + "'"};
            // A cubic channel leaves c.interpolation alone, just as a linear one does; the flag
            // only steers which of the stored values are picked out. A sampler without an
            // interpolation is accepted as linear too.
            const bool cubic = s.interpolation == "CUBICSPLINE";
            if (s.interpolation == "STEP") c.interpolation = ClipChannel::Interpolation::Step;
            else if (s.interpolation != "LINEAR" && !cubic && !s.interpolation.empty())
                throw Refused{where + ": unknown interpolation '" + s.interpolation + "'"};
            c.times = r.floats(s.input, 1, "clip times", kFloats);
            if (c.times.empty()) throw Refused{where + ": a channel without keys"};
            // Written as a negated comparison so that NaN is refused along with negative times.
            // Equal neighbours are allowed.
            for (size_t i = 0; i < c.times.size(); ++i)
                if (!(c.times[i] >= 0) || (i && c.times[i] < c.times[i - 1]))
                    throw Refused{where + ": key times must not decrease"};
            const std::vector<float> v = r.floats(
                s.output, comps, "clip values", c.path == ClipChannel::Path::Rotation ? kRotations : kFloats);
            // Cubic splines are read by their key values (in, value, out per key), linearly.
            const size_t per_key = cubic ? 3 : 1;
            // Five rotation keys need 5 * 4 = 20 numbers, or 60 as a cubic spline. This exact
            // match is what keeps the pointer e below inside v.
            if (v.size() != c.times.size() * comps * per_key)
                throw Refused{where + ": not one value per key"};
            for (size_t i = 0; i < c.times.size(); ++i) {
                // Skips the in-tangent of a cubic key: for key 2 of a cubic translation the offset
                // is (2 * 3 + 1) * 3 = 21.
                const float* e = &v[(i * per_key + (cubic ? 1 : 0)) * comps];
                if (c.path == ClipChannel::Path::Rotation) {
                    // Reordered for the constructor, mirrored and normalised, then stored as x, y,
                    // z, w.
                    const Quat q = glm::normalize(mirror(Quat(e[3], e[0], e[1], e[2])));
                    c.values.push_back(Vec4(q.x, q.y, q.z, q.w));
                } else {
                    const Vec3 t(e[0], e[1], e[2]);
                    // Only translations are mirrored here; scale has no direction to flip, as in
                    // node_transform.
                    c.values.push_back(Vec4(c.path == ClipChannel::Path::Translation ? mirror(t) : t, 0));
                }
            }
            clip.duration = std::max(clip.duration, c.times.back());
            // Tested for each channel, which also catches an infinite key time, since that passes
            // the ordering test above. Baking later relies on the bound: 60 s makes 3601 frames at
            // most.
            if (clip.duration > Model::kMaxClipSeconds)
                throw Refused{where + ": lasts " + seconds_text(clip.duration) + " s (at most " +
                              seconds_text(Model::kMaxClipSeconds) + ")"};
            // A channel that holds one value throughout (baked clips key every joint's
            // scale and most translations on every frame) keeps one key: the same pose,
            // sampled without a search.
            if (std::all_of(c.values.begin(), c.values.end(),
                            [&](const Vec4& x) { return x == c.values[0]; })) {
                // Done after the duration was taken from the last key, so dropping keys does not
                // shorten the clip.
                c.times.resize(1);
                c.values.resize(1);
            }
            clip.channels.push_back(std::move(c));
        }
        clip.share_key_times();
        out.clips.push_back(std::move(clip));
    }
}

// Long texts from the file (a reader's message quoting it) cut to a line.
std::string shortened(std::string text) {
    while (!text.empty() && text.back() == '\n') text.pop_back();
    // Keeps the first 300 bytes and adds dots to show that something was cut.
    constexpr size_t kMax = 300;
    if (text.size() > kMax) text = text.substr(0, kMax) + "...";
    return text;
}

// The file's lists against their limits, before anything is built from them.
void check_counts(const tinygltf::Model& m) {
    auto at_most = [](size_t n, size_t limit, const char* what) {
        if (n > limit)
            throw Refused{std::to_string(n) + " " + what + " (at most " + std::to_string(limit) + ")"};
    };
    at_most(m.nodes.size(), ModelFile::kMaxNodes, "nodes");
    at_most(m.meshes.size(), ModelFile::kMaxMeshes, "meshes");
    at_most(m.materials.size(), ModelFile::kMaxMaterials, "materials");
    at_most(m.skins.size(), ModelFile::kMaxSkins, "skins");
    at_most(m.animations.size(), ModelFile::kMaxClips, "clips");
    at_most(m.accessors.size(), ModelFile::kMaxAccessors, "accessors");
    // Primitives are limited by their sum over all meshes, so many small meshes cannot add up past
    // it.
    size_t primitives = 0;
    for (const tinygltf::Mesh& mesh : m.meshes) primitives += mesh.primitives.size();
    at_most(primitives, ModelFile::kMaxPrimitives, "primitives");
}

// The glTF extensions this reader knows: a file requiring any other is refused.
constexpr const char* kMeshQuantization = "KHR_mesh_quantization";

bool declares(const std::vector<std::string>& names, const char* extension) {
    return std::find(names.begin(), names.end(), extension) != names.end();
}

void read_model(const tinygltf::Model& m, Model& out) {
    // Refused before any data is read: a required extension means the file cannot be understood
    // properly without it.
    for (const std::string& e : m.extensionsRequired)
        if (e != kMeshQuantization)
            throw Refused{"it requires the glTF extension '" + shortened(e) +
                          "', which the game does not read"};
    check_counts(m);
    // Listing the extension as used is enough to admit quantized attributes; it need not be
    // required. The reader is shared by skins, meshes and clips, so the value budget covers them
    // together.
    const AccessorReader r(m, declares(m.extensionsRequired, kMeshQuantization) ||
                                  declares(m.extensionsUsed, kMeshQuantization));
    std::vector<int> joint_of_node;
    read_skeleton(m, out, joint_of_node);
    for (const tinygltf::Material& mat : m.materials) {
        ModelMaterial mm;
        mm.name = mat.name;
        const auto& pbr = mat.pbrMetallicRoughness;
        const std::string where = "material '" + mat.name + "'";
        const std::vector<float> base = floats_of(pbr.baseColorFactor, where),
                                 glow = floats_of(mat.emissiveFactor, where);
        // Factors are taken only when they have the expected length; otherwise the ModelMaterial's
        // own value stands.
        if (base.size() == 4) mm.base_color = {base[0], base[1], base[2], base[3]};
        if (glow.size() == 3) mm.emissive = {glow[0], glow[1], glow[2], 1};
        mm.metallic = float_of(pbr.metallicFactor, where);
        mm.roughness = float_of(pbr.roughnessFactor, where);
        mm.texture = texture_of(mat);
        out.materials.push_back(std::move(mm));
    }
    for (const tinygltf::Skin& s : m.skins) {
        if (s.joints.empty()) throw Refused{"skin '" + s.name + "' has no joints"};
        if (static_cast<int>(s.joints.size()) > Model::kMaxJoints)
            throw Refused{"skin '" + s.name + "' has " + std::to_string(s.joints.size()) +
                          " joints (at most " + std::to_string(Model::kMaxJoints) + ")"};
        ModelSkin skin;
        for (int j : s.joints) {
            if (j < 0 || static_cast<size_t>(j) >= m.nodes.size())
                throw Refused{"a skin joint does not exist"};
            // Translated from the file's node index to the joint number. The order within the skin
            // is kept, because vertices refer to joints by their place in this list.
            skin.joints.push_back(joint_of_node[static_cast<size_t>(j)]);
        }
        if (s.inverseBindMatrices >= 0) {
            const std::vector<float> f =
                r.floats(s.inverseBindMatrices, 16, "inverse bind matrices", kFloats);
            if (f.size() != skin.joints.size() * 16) throw Refused{"not one inverse bind matrix per joint"};
            for (size_t i = 0; i < skin.joints.size(); ++i)
                skin.inverse_bind.push_back(mirror(glm::make_mat4(&f[i * 16])));
        } else {
            // glTF lets the matrices be left out, which means identity for every joint.
            skin.inverse_bind.assign(skin.joints.size(), Mat4(1));
        }
        out.skins.push_back(std::move(skin));
    }
    // Makes one ModelMesh for each node that carries a mesh. A mesh used by two nodes is read
    // twice and charged to the value budget both times.
    for (size_t i = 0; i < m.nodes.size(); ++i) {
        const tinygltf::Node& n = m.nodes[i];
        if (n.mesh < 0) continue;
        if (static_cast<size_t>(n.mesh) >= m.meshes.size())
            throw Refused{"node '" + n.name + "': no such mesh"};
        if (n.skin < -1 || n.skin >= static_cast<int>(m.skins.size()))
            throw Refused{"node '" + n.name + "': no such skin"};
        ModelMesh mesh;
        mesh.node = joint_of_node[i];
        mesh.skin = n.skin;
        for (const tinygltf::Primitive& p : m.meshes[static_cast<size_t>(n.mesh)].primitives) {
            // Materials keep the file's order, so the index needs no translation, only this range
            // check; -1 stands for none.
            if (p.material < -1 || p.material >= static_cast<int>(out.materials.size()))
                throw Refused{"a primitive without its material"};
            auto data = read_primitive(r, p);
            if (n.skin >= 0) {
                if (data->joints.empty())
                    throw Refused{"node '" + n.name + "': a skinned mesh without joints"};
                // A vertex's joint numbers count within its skin, not the skeleton: a skin of 20
                // joints allows 0 to 19. All four are checked, even those with zero weight, as
                // skinning may look them up regardless.
                const size_t joints = out.skins[static_cast<size_t>(n.skin)].joints.size();
                for (const auto& j : data->joints)
                    if (j.x >= joints || j.y >= joints || j.z >= joints || j.w >= joints)
                        throw Refused{"node '" + n.name + "': a vertex names a joint its skin lacks"};
            }
            mesh.primitives.push_back({std::move(data), p.material});
        }
        out.meshes.push_back(std::move(mesh));
    }
    // Comes after meshes and skins because the size estimate below counts the bones of every
    // skinned mesh.
    read_clips(m, r, joint_of_node, out);
    // The memory is added up from the durations alone, so an oversized set of clips is refused
    // before bake_clips allocates anything. The shift by 20 turns bytes into megabytes for the
    // message.
    size_t baked = 0;
    for (const SkeletalClip& clip : out.clips) baked += BakedClip::bytes_for(out, clip.duration);
    if (baked > Model::kMaxBakedBytes)
        throw Refused{"its clips would take " + std::to_string(baked >> 20) + " MB baked (at most " +
                      std::to_string(Model::kMaxBakedBytes >> 20) + ")"};
    out.bake_clips();
    // Measures the farthest vertex from the origin with each mesh placed by its node in the rest
    // pose. A vertex at (3, 4, 0) under an identity node gives a reach of 5. Skin weights play no
    // part here.
    std::vector<Mat4> at_rest;
    out.skeleton.model_matrices(out.skeleton.rest, at_rest);
    for (const ModelMesh& mesh : out.meshes)
        for (const ModelPrimitive& p : mesh.primitives)
            for (const Vec3& v : p.mesh->positions)
                out.reach = std::max(out.reach,
                                     glm::length(Vec3(at_rest[static_cast<size_t>(mesh.node)] * Vec4(v, 1))));
}

// The JSON chunk's nesting, scanned before the glTF reader (whose reading of "extras"
// recurses once per level) sees it. Brackets inside strings do not count.
void check_json_chunk(const std::vector<unsigned char>& bytes) {
    // The first 12 bytes are the file header; the chunk's length is at 12, its type at 16 and its
    // text from 20 on. The caller has already made sure of 20 bytes, so neither this read nor the
    // subtraction below can go wrong.
    uint32_t length;
    std::memcpy(&length, bytes.data() + 12, 4);  // glTF binaries are little-endian, as are our targets
    if (length > bytes.size() - 20) throw Refused{"its JSON chunk runs past the end of the file"};
    if (length > ModelFile::kMaxJsonBytes)
        throw Refused{"its JSON chunk is " + std::to_string(length) + " bytes (at most " +
                      std::to_string(ModelFile::kMaxJsonBytes) + ")"};
    int depth = 0;
    // A backslash inside a string shields the next character, so in "a\"[" the quote does not end
    // the string and the bracket is not counted.
    bool in_string = false, escaped = false;
    for (size_t i = 20; i < 20 + size_t{length}; ++i) {
        const unsigned char c = bytes[i];
        if (in_string) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            // Objects and arrays share one depth, counted on opening, so the scan stops at the
            // first level too many.
            if (++depth > ModelFile::kMaxJsonDepth)
                throw Refused{"its JSON is nested more than " + std::to_string(ModelFile::kMaxJsonDepth) +
                              " levels deep"};
        } else if (c == ']' || c == '}') {
            // Unbalanced closers are not reported here; this scan only bounds the depth and leaves
            // the syntax to the glTF reader.
            --depth;
        }
    }
}

std::shared_ptr<const Model> parse_checked(const std::vector<unsigned char>& bytes, const std::string& name) {
    // The size is tested first, so the comparison and check_json_chunk can read the first 20
    // bytes.
    if (bytes.size() < 20 || std::memcmp(bytes.data(), "glTF", 4) != 0)
        throw Refused{"not a glTF binary file (.glb)"};
    if (bytes.size() > ModelFile::kMaxFileBytes)
        throw Refused{"the file is " + std::to_string(bytes.size()) + " bytes (at most " +
                      std::to_string(ModelFile::kMaxFileBytes) + ")"};
    // Must run before LoadBinaryFromMemory, whose recursion it limits.
    check_json_chunk(bytes);
    tinygltf::TinyGLTF loader;
    // Both callbacks have to be set before loading: they replace tinygltf's own file access and
    // image decoding.
    loader.SetFsCallbacks({&no_file_exists, &keep_path, &refuse_read, &refuse_write, nullptr});
    loader.SetImageLoader(&skip_image, nullptr);
    tinygltf::Model m;
    std::string err, warn;
    // The loader's errors become the reason, cut to a line; its warnings are collected but not
    // passed on.
    if (!loader.LoadBinaryFromMemory(&m, &err, &warn, bytes.data(), static_cast<unsigned int>(bytes.size()),
                                     ""))
        throw Refused{err.empty() ? "cannot be read as glTF" : shortened(err)};
    auto model = std::make_shared<Model>();
    model->name = name;
    read_model(m, *model);
    return model;
}

}  // namespace

// The only way into the reader. It returns the finished model, or nullptr with the reason in
// error; on success error is left as it was. A model refused halfway is released as the exception
// unwinds, so callers never see a partial one.
std::shared_ptr<const Model> ModelFile::parse(const std::vector<unsigned char>& bytes,
                                              const std::string& name, std::string& error) {
    // No exception leaves the reader: each becomes the reason.
    try {
        return parse_checked(bytes, name);
    } catch (const Refused& r) {
        error = r.why;
    } catch (const std::bad_alloc&) {
        // Caught ahead of std::exception, its base class, which would otherwise take it and report
        // the library's bare text.
        error = "too large to hold in memory";
    } catch (const std::exception& e) {
        error = shortened(e.what());
    }
    return nullptr;
}

}  // namespace horda
