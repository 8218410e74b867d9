/*
 * Turns a mesh description from level data into checked parameters, and those into triangle data.
 * parse_mesh_shape() refuses bad input by throwing std::invalid_argument, which the field reader
 * passes to the load context as a failure. build() looks a primitive up by its describe() text in
 * one map for the whole process, locked by a mutex, and makes the mesh only on a miss. Data meshes
 * carry their own triangles and bypass that map.
 */
#include "platform/render/MeshShape.h"

#include <cmath>
#include <map>
#include <mutex>
#include <stdexcept>

#include "platform/core/Format.h"
#include "platform/model/Primitives.h"

namespace horda {

namespace {

const char* const kTypes[] = {"box", "sphere", "cylinder", "capsule", "plane", "cone", "quad", "data"};

bool known_type(const std::string& t) {
    for (const char* k : kTypes)
        if (t == k) return true;
    return false;
}

float number(const Json& j, const char* key, float fallback) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) throw std::invalid_argument(std::string("\"") + key + "\" must be a number");
    const float v = j[key].get<float>();
    // Written as a negation so that NaN fails too; a number too small for a float has become 0 by
    // now and is refused as well.
    if (!(v > 0)) throw std::invalid_argument(std::string("\"") + key + "\" must be above 0");
    return v;
}

// Segments and rings: a whole number, and few enough that the mesh stays a mesh.
constexpr int kMaxDivisions = 256;

int divisions(const Json& j, const char* key, int fallback) {
    if (!j.contains(key)) return fallback;
    const Json& v = j[key];
    // Checked as a double before the conversion to int, so a huge value is refused rather than
    // overflowing: 24.0 passes, 24.5 and 1e12 do not.
    if (!v.is_number() || v.get<double>() != std::floor(v.get<double>()) || v.get<double>() < 1 ||
        v.get<double>() > kMaxDivisions)
        throw std::invalid_argument(std::string("\"") + key + "\" must be a whole number from 1 to " +
                                    std::to_string(kMaxDivisions));
    return v.get<int>();
}

std::vector<float> floats(const Json& j, const char* key, size_t group) {
    std::vector<float> out;
    // A missing key and an empty list both come back empty, so callers treat them alike.
    if (!j.contains(key)) return out;
    if (!j[key].is_array())
        throw std::invalid_argument(std::string("\"") + key + "\" must be a list of numbers");
    for (const Json& v : j[key]) {
        if (!v.is_number())
            throw std::invalid_argument(std::string("\"") + key + "\" must be a list of numbers");
        out.push_back(v.get<float>());
    }
    // Lets callers step through the list a group at a time without running past its end: 7 numbers
    // in groups of 3 leave 1 over and are refused.
    if (out.size() % group != 0)
        throw std::invalid_argument(std::string("\"") + key + "\" must hold groups of " +
                                    std::to_string(group));
    return out;
}

std::shared_ptr<const MeshData> parse_data(const Json& j) {
    auto mesh = std::make_shared<MeshData>();
    const auto p = floats(j, "positions", 3);
    const auto n = floats(j, "normals", 3);
    const auto uv = floats(j, "uvs", 2);
    if (p.empty()) throw std::invalid_argument("a data mesh needs \"positions\"");
    for (size_t i = 0; i < p.size(); i += 3) mesh->positions.push_back({p[i], p[i + 1], p[i + 2]});
    for (size_t i = 0; i < n.size(); i += 3) mesh->normals.push_back({n[i], n[i + 1], n[i + 2]});
    for (size_t i = 0; i < uv.size(); i += 2) mesh->uvs.push_back({uv[i], uv[i + 1]});
    // Counts are compared per vertex, not per number: 12 position numbers make 4 vertices, which
    // need 12 normal numbers and 8 uv numbers.
    if (!n.empty() && mesh->normals.size() != mesh->positions.size())
        throw std::invalid_argument("\"normals\" must have one normal per position");
    if (!uv.empty() && mesh->uvs.size() != mesh->positions.size())
        throw std::invalid_argument("\"uvs\" must have one uv per position");
    if (!j.contains("indices") || !j["indices"].is_array() || j["indices"].size() % 3 != 0 ||
        j["indices"].empty())
        throw std::invalid_argument("a data mesh needs \"indices\", three per triangle");
    for (const Json& v : j["indices"]) {
        // The range is tested as a signed 64-bit value, so a negative or oversized index is caught
        // before it is narrowed to uint32_t. With 4 positions, 0 to 3 are accepted.
        if (!v.is_number_integer() || v.get<long long>() < 0 ||
            v.get<long long>() >= static_cast<long long>(mesh->positions.size()))
            throw std::invalid_argument("\"indices\" must be positions' indices");
        mesh->indices.push_back(v.get<uint32_t>());
    }
    complete_mesh(*mesh);
    return mesh;
}

}  // namespace

MeshShape parse_mesh_shape(const Json& j) {
    MeshShape s;
    if (j.is_string()) {
        s.type = j.get<std::string>();
        // A bare name has nowhere to put triangles, so "data" is accepted only in the object form.
        if (!known_type(s.type) || s.type == "data")
            throw std::invalid_argument("unknown mesh '" + s.type + "'");
    } else if (j.is_object()) {
        if (!j.contains("type") || !j["type"].is_string())
            throw std::invalid_argument("a mesh needs a \"type\"");
        s.type = j["type"].get<std::string>();
        if (!known_type(s.type)) throw std::invalid_argument("unknown mesh '" + s.type + "'");
        if (s.type == "data") {
            s.data = parse_data(j);
            return s;
        }
        // Set before "size" is read, so a given size replaces it.
        if (s.type == "plane") s.size = Vec3(10, 10, 0);
        if (j.contains("size")) {
            const auto v = floats(j, "size", 1);
            const size_t want = (s.type == "box") ? 3 : 2;
            if (v.size() != want)
                throw std::invalid_argument("\"size\" must have " + std::to_string(want) + " numbers");
            for (size_t i = 0; i < want; ++i) {
                if (!(v[i] > 0)) throw std::invalid_argument("\"size\" must be above 0");
                s.size[static_cast<int>(i)] = v[i];
            }
        }
        s.radius = number(j, "radius", s.radius);
        // 0 marks a height that was not given; number() refuses an explicit 0, so the two cannot
        // be confused.
        s.height = number(j, "height", 0);
        s.segments = divisions(j, "segments", s.segments);
        s.rings = divisions(j, "rings", s.rings);
    } else {
        throw std::invalid_argument("expected a mesh name or an object with \"type\"");
    }
    if (s.type == "plane" && !j.is_object()) s.size = Vec3(10, 10, 0);
    if (s.type == "quad" && !(j.is_object() && j.contains("size"))) s.size = Vec3(1, 1, 0);
    // The default is filled in here so that it reaches the sharing key: a cylinder with no height
    // and one with height 2 end up with the same text and share a mesh.
    if (s.height == 0) s.height = (s.type == "cylinder" || s.type == "capsule") ? 2.0f : 1.0f;
    return s;
}

// Must name each parameter that build() passes on for the type, or different shapes would share
// one mesh. Cylinders and cones leave out the rings, which their builders do not take.
std::string MeshShape::describe() const {
    if (type == "data") return "data (" + std::to_string(data ? data->indices.size() / 3 : 0) + " triangles)";
    std::string s = type;
    if (type == "box")
        s += " " + format_float(size.x) + "x" + format_float(size.y) + "x" + format_float(size.z);
    else if (type == "plane" || type == "quad") s += " " + format_float(size.x) + "x" + format_float(size.y);
    else {
        s += " r" + format_float(radius);
        if (type != "sphere") s += " h" + format_float(height);
        s += " s" + std::to_string(segments);
        if (type == "sphere" || type == "capsule") s += " r" + std::to_string(rings);
    }
    return s;
}

std::shared_ptr<const MeshData> MeshShape::build() const {
    // Returned before the key is made: the text of a data mesh tells only its triangle count, so
    // two different meshes of 12 triangles would collide.
    if (type == "data") return data;
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const MeshData>> shared;
    const std::string key = describe();
    // Held while the mesh is made, so two threads asking for the same new shape build it once.
    // Entries are not removed, so a mesh stays in memory after its last user is gone.
    std::lock_guard lock(mutex);
    if (auto it = shared.find(key); it != shared.end()) return it->second;
    MeshData m;
    if (type == "box") m = make_box(size);
    else if (type == "sphere") m = make_sphere(radius, segments, rings);
    else if (type == "cylinder") m = make_cylinder(radius, height > 0 ? height : 2, segments);
    else if (type == "capsule") m = make_capsule(radius, height > 0 ? height : 2, segments, rings);
    else if (type == "cone") m = make_cone(radius, height > 0 ? height : 1, segments);
    else if (type == "plane") m = make_plane({size.x, size.y});
    else m = make_quad({size.x, size.y});
    auto mesh = std::make_shared<const MeshData>(std::move(m));
    shared.emplace(key, mesh);
    return mesh;
}

void FieldTraits<MeshShape>::read(const Json& j, MeshShape& v, LoadContext& ctx) {
    try {
        // Assigned only once parsing has succeeded; on a failure the field keeps its earlier
        // value.
        v = parse_mesh_shape(j);
    } catch (const std::invalid_argument& e) {
        ctx.fail(e.what());
    }
}

}  // namespace horda
