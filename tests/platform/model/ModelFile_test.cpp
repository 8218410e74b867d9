// Reading glTF binary models: what a good file gives (mirrored into the game's
// left-handed space) and what a bad one is refused for.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/model/ModelFile.h"
#include "platform/model/Primitives.h"

namespace horda {
namespace {

// Lowest byte first, as glTF binaries store their words, whatever the order of the machine: 2
// becomes 02 00 00 00.
void put32(std::vector<unsigned char>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// A .glb of `json` and a binary chunk.
std::vector<unsigned char> glb(std::string json, std::vector<unsigned char> bin) {
    while (json.size() % 4) json += ' ';
    while (bin.size() % 4) bin.push_back(0);
    // Both chunks have been padded to a multiple of 4 bytes, as the format asks: JSON with spaces,
    // which a parser skips, and binary data with zeros. The lengths written below count the
    // padding.
    std::vector<unsigned char> out;
    put32(out, 0x46546C67);  // "glTF"
    put32(out, 2);
    // The total is the 12-byte header, then 8 bytes of length and type in front of each chunk.
    // With 100 bytes of JSON and 144 of data it is 12 + 8 + 100 + 8 + 144 = 272. An empty `bin`
    // leaves out its chunk and its 8 bytes.
    put32(out, static_cast<uint32_t>(12 + 8 + json.size() + (bin.empty() ? 0 : 8 + bin.size())));
    put32(out, static_cast<uint32_t>(json.size()));
    put32(out, 0x4E4F534A);  // JSON
    out.insert(out.end(), json.begin(), json.end());
    if (!bin.empty()) {
        put32(out, static_cast<uint32_t>(bin.size()));
        put32(out, 0x004E4942);  // BIN
        out.insert(out.end(), bin.begin(), bin.end());
    }
    return out;
}

// The file of `json` with its first `from` replaced by `to` (no change when `from` is empty).
std::vector<unsigned char> glb_with(std::string json, const std::string& from, const std::string& to,
                                    std::vector<unsigned char> bin) {
    // Only the first match is replaced, so a pattern found in several accessors changes the
    // earliest. A pattern that is not found fails the test; otherwise a good file would be parsed
    // in place of the broken one.
    if (!from.empty()) {
        const size_t at = json.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) json.replace(at, from.size(), to);
    }
    // Packed after the edit, so the chunk lengths fit the new text and a refusal comes from what
    // was patched, not from a damaged container.
    return glb(std::move(json), std::move(bin));
}

// Callers name `T` themselves, as it sets how many bytes a value takes: four values are 8 bytes as
// uint16_t and 16 as float.
template <class T>
void append(std::vector<unsigned char>& bin, std::initializer_list<T> values) {
    for (T v : values) {
        unsigned char b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        bin.insert(bin.end(), b, b + sizeof(T));
    }
}

// One triangle (positions at 0, indices at 36), two nodes, a skin of both and a clip
// turning the child with step keys. `patch` edits the JSON text before it is packed.
std::vector<unsigned char> triangle_model(const std::string& from = "", const std::string& to = "") {
    // The offsets noted here are repeated in the "bufferViews" of the JSON below, and the sizes
    // add up to its "byteLength": 36 + 8 + 12 + 48 + 8 + 32 = 144. Changing an array means
    // changing both.
    std::vector<unsigned char> bin;
    append<float>(bin, {1, 0, 0, 0, 1, 0, 0, 0, 1});                   // 36 bytes
    // A triangle has three indices; the fourth value only fills up to 44, so that what follows
    // starts on a multiple of 4.
    append<uint16_t>(bin, {0, 1, 2, 0});                               // 8 bytes, at 36
    // These are places in the skin's list of joints, not node numbers. The third vertex names
    // joints 1 and 0 and, with the weights below, hangs half on each.
    append<uint8_t>(bin, {0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0});        // joints, at 44
    append<float>(bin, {1, 0, 0, 0, 1, 0, 0, 0, 0.5f, 0.5f, 0, 0});    // weights, at 56
    append<float>(bin, {0, 1});                                        // times, at 104
    // Quaternions in the order x, y, z, w: no turn, then a quarter turn about Y, as the sine and
    // cosine of 45 degrees are both 0.7071.
    append<float>(bin, {0, 0, 0, 1, 0, 0.70710677f, 0, 0.70710677f});  // rotations, at 112
    // Accessors refer to the views by number, and the mesh, skin and clip refer to accessors and
    // nodes by number, so an entry added in the middle shifts the ones after it. The other tests
    // patch exact pieces of this text, spaces included.
    std::string json = R"({"asset": {"version": "2.0"},
      "buffers": [{"byteLength": 144}],
      "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 6},
                      {"buffer": 0, "byteOffset": 44, "byteLength": 12}, {"buffer": 0, "byteOffset": 56, "byteLength": 48},
                      {"buffer": 0, "byteOffset": 104, "byteLength": 8}, {"buffer": 0, "byteOffset": 112, "byteLength": 32}],
      "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"},
                    {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"},
                    {"bufferView": 2, "componentType": 5121, "count": 3, "type": "VEC4"},
                    {"bufferView": 3, "componentType": 5126, "count": 3, "type": "VEC4"},
                    {"bufferView": 4, "componentType": 5126, "count": 2, "type": "SCALAR"},
                    {"bufferView": 5, "componentType": 5126, "count": 2, "type": "VEC4"}],
      "materials": [{"name": "skin", "pbrMetallicRoughness": {"baseColorFactor": [0.5, 0.25, 1, 1]},
                     "extras": {"texture": "textures/skin.png"}}],
      "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "JOINTS_0": 2, "WEIGHTS_0": 3}, "indices": 1, "material": 0}]}],
      "skins": [{"joints": [1, 2]}],
      "nodes": [{"name": "Body", "mesh": 0, "skin": 0}, {"name": "root", "translation": [2, 0, 0], "children": [2]},
                {"name": "arm", "translation": [0, 1, 0]}],
      "animations": [{"name": "Wave", "samplers": [{"input": 4, "output": 5, "interpolation": "STEP"}],
                      "channels": [{"sampler": 0, "target": {"node": 2, "path": "rotation"}}]}],
      "scenes": [{"nodes": [0, 1]}]})";
    return glb_with(json, from, to, bin);
}

TEST(ModelFile, ReadsMeshSkinClipsAndMaterialInTheGamesSpace) {
    std::string error;
    const auto m = ModelFile::parse(triangle_model(), "tri", error);
    ASSERT_TRUE(m) << error;
    ASSERT_EQ(m->skeleton.size(), 3);
    // Joints are looked up by name, since their order in the skeleton need not be that of the
    // file's nodes.
    const int root = m->skeleton.find("root"), arm = m->skeleton.find("arm");
    EXPECT_LT(root, arm) << "parents come first";
    EXPECT_EQ(m->skeleton.parents[static_cast<size_t>(arm)], root);
    EXPECT_FLOAT_EQ(m->skeleton.rest[static_cast<size_t>(root)].translation.x, -2) << "mirrored along X";
    ASSERT_EQ(m->meshes.size(), 1u);
    const MeshData& mesh = *m->meshes[0].primitives[0].mesh;
    EXPECT_FLOAT_EQ(mesh.positions[0].x, -1);
    EXPECT_EQ(mesh.indices, (std::vector<uint32_t>{0, 2, 1})) << "the mirror reverses the winding";
    // The vertex still holds its place in the skin's list; the skin's own `joints`, checked below,
    // turn that place into a skeleton index.
    EXPECT_EQ(mesh.joints[1].x, 1);
    EXPECT_FLOAT_EQ(mesh.weights[2].x, 0.5f);
    ASSERT_EQ(m->skins.size(), 1u);
    EXPECT_EQ(m->skins[0].joints, (std::vector<int>{root, arm}));
    EXPECT_EQ(m->materials[0].texture, "textures/skin.png");
    EXPECT_FLOAT_EQ(m->materials[0].base_color.g, 0.25f);
    ASSERT_EQ(m->find_clip("Wave"), 0);
    EXPECT_FLOAT_EQ(m->clips[0].duration, 1);
    // Step keys hold until the next key; a quarter turn about Y mirrors to -Y.
    std::vector<JointTransform> pose = m->skeleton.rest;
    // Just before the second key the first still holds, so w is 1. Blending between the keys would
    // already have turned the arm almost the full quarter.
    m->clips[0].sample(0.99f, pose);
    EXPECT_NEAR(pose[static_cast<size_t>(arm)].rotation.w, 1, 1e-5f);
    m->clips[0].sample(1.0f, pose);
    EXPECT_NEAR(pose[static_cast<size_t>(arm)].rotation.y, -0.70710677f, 1e-5f);
}

// The sign of a triangle's winding against the side it faces: the mirror into our space
// must leave a model's fronts wound as our own meshes' are (else culling draws its insides).
float winding(const MeshData& m, size_t t, const Vec3& outward) {
    // Only the sign matters. The triangle model's first face reads, mirrored and reordered, (-1,
    // 0, 0), (0, 0, 1), (0, 1, 0): the cross product is (-1, 1, 1), which against that same
    // direction gives 3. Had the indices kept the file's order, it would give -3.
    const Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
               c = m.positions[m.indices[t + 2]];
    return glm::dot(glm::cross(b - a, c - a), outward);
}

TEST(ModelFile, FrontsWindAsOurOwnMeshesDo) {
    std::string error;
    const auto m = ModelFile::parse(triangle_model(), "tri", error);
    ASSERT_TRUE(m) << error;
    // The file's triangle is counter-clockwise about (1, 1, 1); mirrored, it faces (-1, 1, 1).
    const float model = winding(*m->meshes[0].primitives[0].mesh, 0, Vec3(-1, 1, 1));
    const MeshData box = make_box(Vec3(1));
    // The box is centred on the origin, so the middle of a face's triangle also serves as the
    // direction that face looks in.
    const Vec3 centre =
        (box.positions[box.indices[0]] + box.positions[box.indices[1]] + box.positions[box.indices[2]]) /
        3.0f;
    const float ours = winding(box, 0, centre);  // a box about the origin faces away from it
    // A zero would mean a degenerate triangle or a direction lying in its plane, and then the sign
    // compared below would say nothing.
    ASSERT_NE(ours, 0);
    EXPECT_GT(model * ours, 0);
}

// The triangle model with its clip's last key at `seconds` (and the JSON patched).
std::vector<unsigned char> clip_lasting(float seconds, const std::string& from = "",
                                        const std::string& to = "") {
    // The time is changed in the packed bytes, not in the JSON: key times live in the binary
    // chunk, and this way infinity, which JSON can't write, can be tried too.
    std::vector<unsigned char> bytes = triangle_model(from, to);
    std::vector<unsigned char> keys;
    // The pair 0, 1 alone also occurs among the positions, so the search goes on into the
    // rotations until the run of bytes can only be the key times.
    append<float>(keys, {0, 1, 0, 0, 0, 1, 0, 0.70710677f});  // the times, then the first rotation
    const auto at = std::search(bytes.begin(), bytes.end(), keys.begin(), keys.end());
    EXPECT_NE(at, bytes.end());
    // Four bytes past the match is the second time, the clip's last key; the first stays 0.
    if (at != bytes.end()) std::memcpy(&*(at + 4), &seconds, sizeof(float));
    return bytes;
}

// The arm node and `n` nodes more.
std::string many_nodes(int n) {
    // Made to replace the arm's own text, which is why it starts with the arm again: the arm stays
    // node 2, where the skin and the clip look for it. With Body and root in front, 1100 more
    // nodes make 1103 in all.
    std::string nodes = R"({"name": "arm", "translation": [0, 1, 0]})";
    for (int i = 0; i < n; ++i) nodes += R"(, {"name": "n)" + std::to_string(i) + R"("})";
    return nodes;
}

// The file with its JSON chunk's length word set past the end.
std::vector<unsigned char> cut_json_length(std::vector<unsigned char> bytes) {
    // The word at byte 12, right after the header, is the length of the JSON chunk. The bytes that
    // follow are left as they were, so only the claimed length is wrong.
    const uint32_t huge = 0x7FFFFFF0;
    std::memcpy(bytes.data() + 12, &huge, 4);
    return bytes;
}

TEST(ModelFile, RefusesBadFilesWithTheReason) {
    // Each file is the good triangle model with one thing changed, apart from the first, which is
    // no model at all. `reason` is a piece of the message expected, often with the measured value
    // and its limit, so changing a limit means changing the text here. The last case joins a clip
    // of the longest length allowed with 203 nodes, neither refused by itself: the size baked
    // grows with frames times nodes.
    const struct {
        const char* what;
        std::vector<unsigned char> bytes;
        const char* reason;
    } cases[] = {
        {"not a glb",
         {'{', '}', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '},
         "not a glTF binary"},
        {"a buffer in an outside file",
         triangle_model(R"("buffers": [{"byteLength": 144}])",
                        R"("buffers": [{"byteLength": 144, "uri": "../../secret.bin"}])"),
         "secret.bin"},
        {"an accessor past its buffer",
         triangle_model(R"("count": 3, "type": "VEC3")", R"("count": 30, "type": "VEC3")"),
         "POSITION: reads past the end of its buffer"},
        // 3 * 6148914691236517206 wraps to 2 in 64 bits: the sum must not come back in range.
        {"a count whose size wraps",
         triangle_model(R"("count": 3, "type": "VEC3")", R"("count": 6148914691236517206, "type": "VEC3")"),
         "POSITION: 6148914691236517206 elements (at most 1048576)"},
        {"a count past the limit",
         triangle_model(R"("count": 3, "type": "VEC3")", R"("count": 1000000000000, "type": "VEC3")"),
         "POSITION: 1000000000000 elements (at most 1048576)"},
        {"elements overlapping",
         triangle_model(R"("byteOffset": 0, "byteLength": 36})",
                        R"("byteOffset": 0, "byteLength": 36, "byteStride": 4})"),
         "POSITION: elements overlap"},
        {"a clip beyond 2^31 s", clip_lasting(3e9f), "clip 'Wave': lasts 3e+09 s (at most 60)"},
        {"a clip lasting for ever", clip_lasting(std::numeric_limits<float>::infinity()),
         "clip 'Wave': lasts inf s"},
        {"too many nodes", triangle_model(R"({"name": "arm", "translation": [0, 1, 0]})", many_nodes(1100)),
         "1103 nodes (at most 1024)"},
        {"nesting deeper than the reader recurses",
         triangle_model(R"("extras": {"texture": "textures/skin.png"})",
                        R"("extras": {"texture": "textures/skin.png", "x": )" + std::string(100000, '[') +
                            std::string(100000, ']') + "}"),
         "nested more than 32 levels deep"},
        {"a place beyond the float range",
         triangle_model(R"("translation": [2, 0, 0])", R"("translation": [1e300, 0, 0])"),
         "node 'root': a number beyond the float range"},
        {"a colour beyond the float range", triangle_model("[0.5, 0.25, 1, 1]", "[0.5, 0.25, 1, -1e39]"),
         "material 'skin': a number beyond the float range"},
        {"a JSON chunk longer than the file", cut_json_length(triangle_model()),
         "runs past the end of the file"},
        {"an index past the vertices",
         triangle_model(R"({"bufferView": 1, "componentType": 5123, "count": 3)",
                        R"({"bufferView": 1, "byteOffset": 2, "componentType": 5123, "count": 2)"),
         "whole triangles"},
        {"a texture leaving the assets", triangle_model("textures/skin.png", "../../etc/passwd"),
         "leaves the assets"},
        {"a texture at an absolute path", triangle_model("textures/skin.png", "/etc/passwd"),
         "not a path inside"},
        {"a joint the skin lacks",
         triangle_model(R"("skins": [{"joints": [1, 2]}])", R"("skins": [{"joints": [1]}])"),
         "joint its skin lacks"},
        {"a node with two parents",
         triangle_model(R"({"name": "Body", "mesh": 0, "skin": 0})",
                        R"({"name": "Body", "mesh": 0, "skin": 0, "children": [2]})"),
         "two parents"},
        {"a cycle",
         triangle_model(R"({"name": "arm", "translation": [0, 1, 0]})",
                        R"({"name": "arm", "translation": [0, 1, 0], "children": [1]})"),
         "cycle"},
        {"a clip too long to bake", clip_lasting(61), "clip 'Wave': lasts 61 s (at most 60)"},
        {"clips too large to bake",
         clip_lasting(60, R"({"name": "arm", "translation": [0, 1, 0]})", many_nodes(200)),
         "its clips would take 72 MB baked (at most 64)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        // A refused file gives no model, and `error` carries the reason. It is declared inside the
        // loop, so a message left by one case can't satisfy the next.
        EXPECT_FALSE(ModelFile::parse(c.bytes, "bad", error));
        // An empty text is found in any string, so a case with no reason would pass the check
        // below whatever the message said.
        ASSERT_NE(std::string(c.reason), "") << "every refusal names its reason";
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // Some of these files hold very long text, such as the 200000 brackets of the nesting
        // case, and a message must not quote it back.
        EXPECT_LT(error.size(), 400u) << "a short message";
    }
    // The other side of the limit: 61 s was refused above, and exactly 60 s must be read.
    std::string error;
    const auto longest = ModelFile::parse(clip_lasting(60), "longest", error);
    ASSERT_TRUE(longest) << error;
    // Sixty frames for each of the 60 seconds, and one more because both the first and the last
    // moment have a frame: 3601.
    EXPECT_EQ(longest->baked[0].frames(), 60 * 60 + 1) << "baked whole";
}

TEST(ModelFile, RefusesASkinBeyondTheBonePalette) {
    // The skin lists nodes 1 to kMaxJoints + 1, which is one joint more than allowed: with the
    // limit of 64 that is 65.
    std::string joints = "[1";
    std::string nodes = R"({"name": "Body", "mesh": 0, "skin": 0}, {"name": "root", "children": [2)";
    // Root takes all those nodes but itself as children, node 2 being the arm already written, so
    // the hierarchy is sound and the number of joints is what gets the file refused.
    for (int i = 3; i <= Model::kMaxJoints + 1; ++i) nodes += ", " + std::to_string(i);
    nodes += R"(]}, {"name": "arm"})";
    for (int i = 2; i <= Model::kMaxJoints + 1; ++i) joints += ", " + std::to_string(i);
    // Nodes are known by their place in the array, so these must be added in rising order right
    // after the arm for the numbers used above to point at them.
    for (int i = 3; i <= Model::kMaxJoints + 1; ++i)
        nodes += R"(, {"name": "j)" + std::to_string(i) + R"("})";
    joints += "]";
    // The skins and nodes stand side by side in the JSON and are replaced as one piece, so the
    // pattern has to match its line breaks and indentation too. The arm stays node 2, which the
    // clip's channel turns.
    const auto bytes =
        triangle_model(R"("skins": [{"joints": [1, 2]}],
      "nodes": [{"name": "Body", "mesh": 0, "skin": 0}, {"name": "root", "translation": [2, 0, 0], "children": [2]},
                {"name": "arm", "translation": [0, 1, 0]}],)",
                       R"("skins": [{"joints": )" + joints + R"(}], "nodes": [)" + nodes + "],");
    std::string error;
    EXPECT_FALSE(ModelFile::parse(bytes, "big", error));
    EXPECT_NE(error.find("at most 64"), std::string::npos) << error;
}

// The triangle stored as KHR_mesh_quantization and core glTF allow integers: positions
// and normals as normalized signed integers, texture coordinates as normalized 16-bit,
// skin weights as normalized 8-bit, rotation keys as normalized signed 16-bit.
std::vector<unsigned char> quantized_model(const std::string& from = "", const std::string& to = "") {
    // The offsets add up as in the float model: 24 + 12 + 12 + 8 + 12 + 12 + 8 + 16 = 104, the
    // "byteLength" below.
    std::vector<unsigned char> bin;
    // Three 16-bit numbers take 6 bytes; the fourth is filler, which makes each vertex 8 bytes
    // long and is why the view gives a "byteStride". The normals do the same with 3 bytes in 4.
    append<int16_t>(bin, {32767, 0, 0, 0, 0, 32767, 0, 0, 0, 0, -32768, 0});  // positions, stride 8
    append<int8_t>(bin, {127, 0, 0, 0, 0, -127, 0, 0, 0, 0, -128, 0});        // normals, stride 4, at 24
    // An unsigned value is divided by the largest of its type: 13107 / 65535 is 0.2 and 52428 /
    // 65535 is 0.8. The weights below reach the same numbers as 51 / 255 and 204 / 255.
    append<uint16_t>(bin, {0, 65535, 65535, 0, 13107, 52428});                // uvs, at 36
    append<uint16_t>(bin, {0, 1, 2, 0});                                      // indices, at 48
    append<uint8_t>(bin, {0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0});               // joints, at 56
    append<uint8_t>(bin, {255, 0, 0, 0, 0, 255, 0, 0, 51, 204, 0, 0});        // weights, at 68
    append<float>(bin, {0, 1});                                               // times, at 80
    // Signed values are divided by 32767, so 23170 stands for about 0.70711: again no turn, then a
    // quarter turn about Y.
    append<int16_t>(bin, {0, 0, 0, 32767, 0, 23170, 0, 23170});               // rotations, at 88
    // The last view holds both the key times and the rotations, which start 8 bytes into it. The
    // sampler names no interpolation, which in glTF means linear, unlike the step keys of the
    // other model.
    std::string json = R"({"asset": {"version": "2.0"},
      "extensionsUsed": ["KHR_mesh_quantization"], "extensionsRequired": ["KHR_mesh_quantization"],
      "buffers": [{"byteLength": 104}],
      "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 24, "byteStride": 8},
                      {"buffer": 0, "byteOffset": 24, "byteLength": 12, "byteStride": 4},
                      {"buffer": 0, "byteOffset": 36, "byteLength": 12}, {"buffer": 0, "byteOffset": 48, "byteLength": 6},
                      {"buffer": 0, "byteOffset": 56, "byteLength": 12}, {"buffer": 0, "byteOffset": 68, "byteLength": 12},
                      {"buffer": 0, "byteOffset": 80, "byteLength": 24}],
      "accessors": [{"bufferView": 0, "componentType": 5122, "normalized": true, "count": 3, "type": "VEC3"},
                    {"bufferView": 1, "componentType": 5120, "normalized": true, "count": 3, "type": "VEC3"},
                    {"bufferView": 2, "componentType": 5123, "normalized": true, "count": 3, "type": "VEC2"},
                    {"bufferView": 3, "componentType": 5123, "count": 3, "type": "SCALAR"},
                    {"bufferView": 4, "componentType": 5121, "count": 3, "type": "VEC4"},
                    {"bufferView": 5, "componentType": 5121, "normalized": true, "count": 3, "type": "VEC4"},
                    {"bufferView": 6, "componentType": 5126, "count": 2, "type": "SCALAR"},
                    {"bufferView": 6, "byteOffset": 8, "componentType": 5122, "normalized": true, "count": 2, "type": "VEC4"}],
      "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2, "JOINTS_0": 4,
                                                 "WEIGHTS_0": 5}, "indices": 3}]}],
      "skins": [{"joints": [1, 2]}],
      "nodes": [{"name": "Body", "mesh": 0, "skin": 0}, {"name": "root", "children": [2]}, {"name": "arm"}],
      "animations": [{"name": "Wave", "samplers": [{"input": 6, "output": 7}],
                      "channels": [{"sampler": 0, "target": {"node": 2, "path": "rotation"}}]}],
      "scenes": [{"nodes": [0, 1]}]})";
    return glb_with(json, from, to, bin);
}

TEST(ModelFile, ReadsQuantizedAttributesAndKeysAsTheFloatsTheyStandFor) {
    std::string error;
    const auto m = ModelFile::parse(quantized_model(), "q", error);
    ASSERT_TRUE(m) << error;
    const MeshData& mesh = *m->meshes[0].primitives[0].mesh;
    ASSERT_EQ(mesh.positions.size(), 3u);
    EXPECT_EQ(mesh.positions[0], Vec3(-1, 0, 0)) << "mirrored along X";
    EXPECT_EQ(mesh.positions[1], Vec3(0, 1, 0));
    // Dividing -32768 by 32767 gives slightly less than -1, so the result has to be clamped for
    // this exact comparison to hold. The third normal, stored as -128, checks the same for 8 bits.
    EXPECT_EQ(mesh.positions[2], Vec3(0, 0, -1)) << "the lowest integer stands for -1 too";
    ASSERT_EQ(mesh.normals.size(), 3u);
    EXPECT_EQ(mesh.normals[0], Vec3(-1, 0, 0));
    EXPECT_EQ(mesh.normals[1], Vec3(0, -1, 0));
    EXPECT_EQ(mesh.normals[2], Vec3(0, 0, -1));
    ASSERT_EQ(mesh.uvs.size(), 3u);
    // Texture coordinates come through as stored, with neither axis flipped: (0, 65535) reads as
    // (0, 1).
    EXPECT_EQ(mesh.uvs[0], Vec2(0, 1));
    EXPECT_EQ(mesh.uvs[1], Vec2(1, 0));
    EXPECT_NEAR(mesh.uvs[2].x, 0.2f, 1e-6f);
    EXPECT_NEAR(mesh.uvs[2].y, 0.8f, 1e-6f);
    ASSERT_EQ(mesh.weights.size(), 3u);
    EXPECT_EQ(mesh.weights[0], Vec4(1, 0, 0, 0));
    EXPECT_NEAR(mesh.weights[2].x, 0.2f, 1e-6f);
    EXPECT_NEAR(mesh.weights[2].y, 0.8f, 1e-6f);
    const int arm = m->skeleton.find("arm");
    ASSERT_GE(arm, 0);
    std::vector<JointTransform> pose = m->skeleton.rest;
    m->clips[0].sample(1, pose);
    // The tolerance is wider than for the float model because a 16-bit key can only come near the
    // true value.
    EXPECT_NEAR(pose[static_cast<size_t>(arm)].rotation.y, -0.70710677f, 1e-4f) << "a quarter turn, mirrored";
    EXPECT_NEAR(pose[static_cast<size_t>(arm)].rotation.w, 0.70710677f, 1e-4f);
    // Half way between no turn and 90 degrees must give 45; held like step keys, the arm would
    // still be at 0. The angle carries no axis, so the mirror doesn't matter here.
    m->clips[0].sample(0.5f, pose);
    EXPECT_NEAR(glm::angle(pose[static_cast<size_t>(arm)].rotation), glm::radians(45.0f), 1e-3f) << "halfway";
}

// Each use of an accessor takes the component types glTF allows it (integer positions and
// normals only with KHR_mesh_quantization); a file requiring an extension the game does
// not read is refused rather than misread.
TEST(ModelFile, RefusesAccessorsStoredAsTheirUseDoesNotAllow) {
    // Most cases patch the quantized model; "normalized floats" starts from the triangle model,
    // whose positions are floats. Since the first match is what gets changed, each pattern is long
    // enough to reach the accessor its reason names. Positions as 32-bit integers would also need
    // 12 bytes in a stride of 8, yet the message must name the type.
    const struct {
        const char* what;
        std::vector<unsigned char> bytes;
        const char* reason;
    } cases[] = {
        {"integer positions and normals without the extension",
         quantized_model(
             R"("extensionsUsed": ["KHR_mesh_quantization"], "extensionsRequired": ["KHR_mesh_quantization"],)",
             ""),
         "POSITION: normalized signed 16-bit integers are not allowed here without KHR_mesh_quantization"},
        {"an extension the game does not read",
         quantized_model(R"("extensionsRequired": ["KHR_mesh_quantization"])",
                         R"("extensionsRequired": ["KHR_mesh_quantization", "KHR_draco_mesh_compression"])"),
         "requires the glTF extension 'KHR_draco_mesh_compression', which the game does not read"},
        {"rotation keys as plain integers",
         quantized_model(R"("byteOffset": 8, "componentType": 5122, "normalized": true)",
                         R"("byteOffset": 8, "componentType": 5122)"),
         "clip values: signed 16-bit integers are not allowed here"},
        {"key times as integers",
         quantized_model(R"("componentType": 5126, "count": 2)", R"("componentType": 5123, "count": 2)"),
         "clip times: unsigned 16-bit integers are not allowed here"},
        {"skin weights as signed integers",
         quantized_model(R"("componentType": 5121, "normalized": true)",
                         R"("componentType": 5120, "normalized": true)"),
         "WEIGHTS_0: normalized signed 8-bit integers are not allowed here"},
        {"normals as plain integers",
         quantized_model(R"("componentType": 5120, "normalized": true)", R"("componentType": 5120)"),
         "NORMAL: signed 8-bit integers are not allowed here"},
        {"normalized floats",
         triangle_model(R"("componentType": 5126, "count": 3, "type": "VEC3")",
                        R"("componentType": 5126, "normalized": true, "count": 3, "type": "VEC3")"),
         "POSITION: normalized floats are not allowed here"},
        {"positions as 32-bit integers",
         quantized_model(R"("componentType": 5122, "normalized": true, "count": 3)",
                         R"("componentType": 5125, "count": 3)"),
         "POSITION: unsigned 32-bit integers are not allowed here"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(ModelFile::parse(c.bytes, "bad", error));
        // The message has to name the use, such as POSITION or "clip times", as well as the type,
        // so that whoever made the model knows which data to store differently.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// The highest memory the process has held so far, which Linux reports in kilobytes. It never goes
// down, so memory taken and freed again inside a call still shows.
long peak_rss_kb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// A count of 150 million fits the limits of size_t, but not the file: it is refused
// against the buffer before a value is allocated (1.8 GB of floats otherwise).
TEST(ModelFile, RefusesACountBeyondItsBufferBeforeAllocating) {
    // Taken before the first parse, so the difference below covers only what this test adds to the
    // peak.
    const long before = peak_rss_kb();
    std::string error;
    EXPECT_FALSE(ModelFile::parse(
        triangle_model(R"("count": 3, "type": "VEC3")", R"("count": 150000000, "type": "VEC3")"), "big",
        error));
    EXPECT_NE(error.find("POSITION: 150000000 elements (at most 1048576)"), std::string::npos) << error;
    // 256 * 1024 KB is 256 MB: ample for the small file and its message, and far below the 1.8 GB
    // that the claimed count would take.
    EXPECT_LT(peak_rss_kb() - before, 256 * 1024) << "the peak memory grew";
    // Within the count limit but past the buffer: refused the same way, by the bounds.
    EXPECT_FALSE(ModelFile::parse(
        triangle_model(R"("count": 3, "type": "VEC3")", R"("count": 1000000, "type": "VEC3")"), "big",
        error));
    // A million positions of 12 bytes are 12 MB, while the view holds 36 bytes.
    EXPECT_NE(error.find("POSITION: reads past the end of its buffer"), std::string::npos) << error;
}

}  // namespace
}  // namespace horda
