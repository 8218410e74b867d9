#pragma once
// The drawing backend behind the render system. The render system gathers one frame
// (camera, lights, batches of mesh instances, particles, world texts, debug lines
// and the UI draw list) into a RenderFrame; a backend draws it. GlRenderer draws with
// OpenGL ES 3.0, NullRenderer only counts (tests, headless runs).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/model/MeshData.h"
#include "platform/render/DrawList2D.h"

namespace horda {

struct MeshInstance {
    Mat4 model{1};
    Color color;
    Color emissive{0, 0, 0, 1};
};

// Instances that share a mesh and a material look (texture, blending, lighting) are
// drawn with one instanced call.
struct MeshBatch {
    std::shared_ptr<const MeshData> mesh;
    std::string texture;  // asset path, "" for none
    bool transparent = false;
    bool unlit = false;
    std::vector<MeshInstance> instances;
};

// One skinned mesh of one object: its bones are `bone_count` matrices of the frame's
// bone list from `first_bone` (joint space to the mesh's space, already times the
// inverse bind matrices). The texture's path lies in the model's material (a model
// outlives the frame that draws it): no string is copied per zombie and frame.
struct SkinnedDraw {
    std::shared_ptr<const MeshData> mesh;
    std::string_view texture;
    Mat4 model{1};
    Color color;
    Color emissive{0, 0, 0, 1};
    uint32_t first_bone = 0, bone_count = 0;
};

struct LightData {
    enum class Type { Directional, Point, Spot } type = Type::Point;
    Vec3 position{0};
    Vec3 direction{0, 0, 1};  // where it shines (directional, spot)
    Vec3 color{1};            // colour times intensity, linear (light_to_linear)
    float range = 10;
    float spot_angle = 30;  // full cone angle, degrees
};

struct Billboard {
    Vec3 position{0};
    float size = 1;
    float rotation = 0;  // degrees about the view axis
    Color color;
    bool additive = false;
};

// A text laid out in the local XY plane of `model` (readable when looked at along
// the object's +Z), centred on its origin, `size` world units per line.
struct WorldTextItem {
    Mat4 model{1};
    std::string text;
    float size = 0.5f;
    Color color;
};

// A mark laid on a surface (blood, a bullet hole): a square of `size` metres on the plane
// through `position` facing `normal`, turned `rotation` degrees about it. Decals darken what
// is under them (the surface's own lighting shows through): `color` is what a white surface
// turns to under the mark's middle. `seed` (0..1) varies the mark's shape.
struct Decal {
    enum class Kind { Blood, BulletHole } kind = Kind::Blood;
    Vec3 position{0};
    Vec3 normal{0, 1, 0};
    float size = 0.5f;
    float rotation = 0;
    Color color{0.45f, 0.03f, 0.02f, 1};
    float seed = 0;
};

struct DebugLine {
    Vec3 a{0}, b{0};
    Color color;
};

struct RenderSettings {
    Color background{0.1f, 0.1f, 0.12f, 1};
    bool background_set = false;            // else the fog colour when there is fog
    Color ambient{0.25f, 0.25f, 0.28f, 1};  // alpha unused
    bool fog = false;
    Color fog_color{0.5f, 0.55f, 0.6f, 1};
    float fog_start = 10, fog_end = 80;
    float fog_density = 0;  // above 0: exponential fog instead of linear
    float exposure = 1;     // multiplies lit colours before the tone mapping
};

struct RenderFrame {
    int width = 1280, height = 720;
    bool has_camera = false;
    Mat4 view{1}, projection{1};
    Vec3 camera_position{0};
    Vec3 camera_right{1, 0, 0}, camera_up{0, 1, 0};
    RenderSettings settings;
    std::vector<LightData> lights;  // the directional light first, if any
    std::vector<MeshBatch> batches;
    std::vector<SkinnedDraw> skinned;
    std::vector<Mat4> bones;
    std::vector<Billboard> billboards;
    std::vector<WorldTextItem> texts;
    std::vector<Decal> decals;
    std::vector<DebugLine> lines;
    const DrawList2D* ui = nullptr;
    // The 3D view is drawn at this fraction of the screen's width and height (0.5..1) and
    // stretched over it; the UI is always drawn at full size.
    float scene_scale = 1;
};

struct RenderStats {
    int draw_calls = 0;     // all, the UI's included
    int ui_draw_calls = 0;  // the UI's alone
    long long triangles = 0;
    int instances = 0;
    int lights = 0;
    long long scene_pixels = 0;   // pixels of the picture the 3D view was drawn into
    long long texture_bytes = 0;  // GPU memory the loaded textures hold, mipmaps included
};

class Renderer {
public:
    // Point and spot lights a frame carries at most (nearest to the camera win).
    static constexpr int kMaxLights = 16;

    virtual ~Renderer() = default;
    virtual bool draws_pixels() const = 0;
    virtual void draw(const RenderFrame& frame) = 0;
    // RGBA rows of the last drawn frame, top row first; false when there are none.
    virtual bool read_pixels(int& width, int& height, std::vector<uint8_t>& rgba) = 0;
    const RenderStats& stats() const { return stats_; }

protected:
    RenderStats stats_;
};

}  // namespace horda
