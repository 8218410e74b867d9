/*
 * Turns the world's components into a RenderFrame and hands it to a renderer, either OpenGL ES or
 * one that only counts. Components list themselves through track when enabled and leave when
 * disabled; build_frame walks those lists, picks a camera, culls, batches the meshes and collects
 * lights, particles, texts, boxes and UI. render then draws, clears the overlay and presents. The
 * frame and its batch index are kept between calls, so index_batches must run before anything adds
 * an instance.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/SceneSettings.h"
#include "platform/core/World.h"
#include "platform/model/Primitives.h"
#include "platform/render/Camera.h"
#include "platform/render/ColorSpace.h"
#include "platform/render/DebugBox.h"
#include "platform/render/EditorGizmos.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/GlWindow.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PngFile.h"
#include "platform/render/WorldText.h"

namespace horda {

namespace {

bool drawn(const Component& c) {
    return c.created() && !c.inert() && !c.pending_destroy() && c.is_active_and_enabled();
}

// The 12 edges of the unit box, as corner index pairs (corner bits: x, y, z).
constexpr int kEdges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                               {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

}  // namespace

// Boxes of the editor drawing, into the frame being built.
class RenderSystem::FrameGizmos : public GizmoDraw {
public:
    FrameGizmos(RenderSystem& system, RenderFrame& frame) : system_(system), frame_(frame) {}
    void solid_box(const Mat4& m, const Color& color) override {
        // Goes through the same batching as scene meshes, so boxes of like opacity share a batch.
        // It relies on build_frame having indexed the batches already.
        system_.add_instance(frame_, system_.unit_box_, "", true, {m, color, {0, 0, 0, 1}});
    }
    void wire_box(const Mat4& m, const Color& color) override {
        Vec3 corner[8];
        // Bits 0, 1 and 2 of i choose the side on x, y and z: corner 5 is (0.5, -0.5, 0.5) before
        // the transform. The pairs in kEdges differ in just one bit, which makes each an edge.
        for (int i = 0; i < 8; ++i)
            corner[i] =
                Vec3(m * Vec4((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f, 1));
        for (const auto& e : kEdges) frame_.lines.push_back({corner[e[0]], corner[e[1]], color});
    }

private:
    RenderSystem& system_;
    RenderFrame& frame_;
};

// The mesh counts by address, not content, so equal meshes held in separate objects land in
// separate batches.
size_t RenderSystem::BatchKeyHash::operator()(const BatchKeyView& k) const {
    size_t h = std::hash<const void*>()(k.mesh);
    h ^= std::hash<std::string_view>()(k.texture) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h ^ (static_cast<size_t>(k.transparent) << 1) ^ (static_cast<size_t>(k.unlit) << 2);
}

// Starting with the counting renderer means renderer_ is never null, so render works before any
// OpenGL start.
RenderSystem::RenderSystem()
    : renderer_(std::make_unique<NullRenderer>()),
      unit_box_(std::make_shared<const MeshData>(make_box(Vec3(1)))) {}

RenderSystem::~RenderSystem() {
    renderer_.reset();  // GL objects go before the context
    own_window_.reset();
}

// Needs a current OpenGL ES context. The callbacks keep plain pointers to the world's log and
// assets, so both must outlive the renderer. If construction throws, the counting renderer takes
// over and present_ is cleared, which leaves render usable.
bool RenderSystem::start_gl(World& world, std::function<void()> present) {
    try {
        Log* log = &world.log();
        Assets* assets = &world.assets();
        renderer_ =
            std::make_unique<GlRenderer>([assets](const std::string& p) { return assets->resolve(p); },
                                         [log](const std::string& e) { log->error("render: " + e); });
        present_ = std::move(present);
        return true;
    } catch (const std::exception& e) {
        world.log().error(std::string("render: the OpenGL ES renderer cannot start: ") + e.what());
        renderer_ = std::make_unique<NullRenderer>();
        present_ = nullptr;
        return false;
    }
}

bool RenderSystem::start_offscreen(World& world) {
    GlWindowConfig config;
    config.hidden = true;
    config.resizable = false;
    config.vsync = false;
    config.width = world.app().screen_width;
    config.height = world.app().screen_height;
    std::string error;
    own_window_ = GlWindow::create(config, error);
    if (!own_window_) {
        world.log().error("render: no offscreen OpenGL ES context: " + error);
        return false;
    }
    int w = 0, h = 0;
    own_window_->drawable_size(w, h);
    // The surface may differ from the size asked for, so the app takes over the real one before
    // the first frame is laid out.
    if (w > 0 && h > 0) world.app().set_screen(w, h);  // the safe area keeps its insets
    // Finish every frame: the offscreen surface is a pbuffer, where a swap does nothing, and
    // the driver otherwise never flushes and keeps every frame's commands (memory grew about
    // 2 MB a frame: 616 MB after 300 frames of level 1, 122 MB with this).
    if (!start_gl(world, [] { glFinish(); })) {
        // The failed start has already put the counting renderer in place, so no renderer still
        // needs this context.
        own_window_.reset();
        return false;
    }
    return true;
}

void RenderSystem::stop_gl() {
    // Replacing the renderer comes first, as its OpenGL objects must be released while the
    // window's context still exists.
    renderer_ = std::make_unique<NullRenderer>();
    present_ = nullptr;
    own_window_.reset();
}

void RenderSystem::register_settings() {
    SceneSettings::section<RenderSettings>("render")
        .field("background", &RenderSettings::background, &RenderSettings::background_set)
        .field("ambient", &RenderSettings::ambient)
        .field("exposure", &RenderSettings::exposure)
        .range(0.05, 8)
        .group("fog", &RenderSettings::fog,
               [](SettingsRecord<RenderSettings>& fog) {
                   fog.field("color", &RenderSettings::fog_color)
                       .field("start", &RenderSettings::fog_start)
                       .field("end", &RenderSettings::fog_end)
                       .field("density", &RenderSettings::fog_density)
                       .range(0, std::numeric_limits<double>::infinity());
               })
        .validate([](const RenderSettings& s, LoadContext& ctx) {
            // Only linear fog uses start and end, so a positive density skips this check: start 20
            // with end 20 fails at density 0 but passes at 0.02.
            if (s.fog && s.fog_density == 0 && s.fog_end <= s.fog_start)
                ctx.fail("\"fog.end\" must be beyond \"fog.start\"");
        });
}

void RenderSystem::scene_loaded(World& world, Scene&, const Json& settings) {
    settings_ = SceneSettings::get<RenderSettings>(world, settings);  // checked as the file loaded
    // Marks from the previous level must not show in the new one, and the ring starts over with
    // the emptied list.
    decals_.clear();
    next_decal_ = 0;
}

void RenderSystem::add_decal(const Decal& decal) {
    // Written as negated comparisons so that NaN is rejected as well.
    if (!(glm::length(decal.normal) > 1e-4f) || !(decal.size > 0)) return;  // no plane to lie on
    if (decals_.size() < kMaxDecals) {
        decals_.push_back(decal);
    } else {
        // Once full, the list is a ring and next_decal_ points at the oldest mark, which is
        // replaced. From then on the order in the list no longer follows age.
        decals_[next_decal_] = decal;
        next_decal_ = (next_decal_ + 1) % kMaxDecals;
    }
}

void RenderSystem::add_instance(RenderFrame& frame, const std::shared_ptr<const MeshData>& mesh,
                                const std::string& texture, bool unlit, const MeshInstance& instance) {
    // Opacity is part of the key: the same mesh at alpha 1 and at alpha 0.5 goes into two batches.
    const BatchKeyView key{mesh.get(), texture, instance.color.a < 1.0f, unlit};
    auto it = batch_index_.find(key);
    if (it == batch_index_.end()) {
        it = batch_index_.emplace(BatchKey{mesh.get(), texture, key.transparent, unlit}, frame.batches.size())
                 .first;
        MeshBatch b;
        // The batch shares ownership of the mesh, so the address in the key can't be freed and
        // reused by another mesh while the batch exists.
        b.mesh = mesh;
        b.texture = texture;
        b.transparent = instance.color.a < 1.0f;
        b.unlit = unlit;
        frame.batches.push_back(std::move(b));
    }
    frame.batches[it->second].instances.push_back(instance);
}

RenderSystem::QualityKnobs RenderSystem::knobs(RenderQuality q) {
    switch (q) {
        case RenderQuality::Low: return {0.4f, 0.7f, 4};
        case RenderQuality::Medium: return {0.7f, 1.0f, 8};
        case RenderQuality::High: break;
    }
    // High takes the default values of QualityKnobs.
    return {};
}

template <class T, class F>
void RenderSystem::each(F&& f) {
    // Dead entries are only noted during the walk and erased after it, since erasing would
    // invalidate the loop. For the same reason f must not enable or disable a component of type T.
    bool pruned = false;
    for (const Ref<T>& r : list<T>()) {
        if (T* c = r.get()) f(*c);
        else pruned = true;
    }
    if (pruned) std::erase_if(list<T>(), [](const Ref<T>& r) { return !r; });
}

namespace {
template <class T>
void list_if(std::vector<Ref<T>>& v, Component* c) {
    if (T* t = dynamic_cast<T*>(c)) v.emplace_back(t);
}
}  // namespace

void RenderSystem::list_dormant(World& world) {
    // A level loaded for building runs no hook of its components, so its renderers,
    // lights and cameras never listed themselves on enable: they are listed here, anew
    // each frame (a style choice shows and hides parts, also without hooks), and drawn
    // as they are in play.
    std::apply([](auto&... v) { (std::erase_if(v, [](const auto& r) { return !r || r->dormant(); }), ...); },
               lists_);
    // Dormant entries were all removed just above, so listing them again makes no duplicates.
    // Components that listed themselves stay as they are.
    for (Component* c : world.components())
        if (c->dormant()) std::apply([c](auto&... v) { (list_if(v, c), ...); }, lists_);
}

// Picks the strongest directional light as the sun and the best placed point and spot lights for
// the remaining slots. The camera position must already be in the frame.
void RenderSystem::gather_lights(RenderFrame& frame) {
    std::vector<LightData>& local = local_lights_;
    local.clear();
    const LightData* sun = nullptr;
    LightData sun_copy;
    float sun_strength = -1;
    each<Light>([&](Light& light) {
        Light* l = &light;
        if (!drawn(*l) || l->intensity <= 0) return;
        LightData d;
        d.type = l->kind == LightKind::Directional ? LightData::Type::Directional
                 : l->kind == LightKind::Spot      ? LightData::Type::Spot
                                                   : LightData::Type::Point;
        d.position = l->object().position();
        d.direction = l->object().forward();
        d.color = light_to_linear(l->color, l->intensity);
        d.range = l->range;
        d.spot_angle = l->spot_angle;
        if (d.type == LightData::Type::Directional) {
            // Starting at -1 lets the first directional light in; with equal strength the earlier
            // one stays.
            if (l->intensity > sun_strength) {
                sun_strength = l->intensity;
                sun_copy = d;
                sun = &sun_copy;
            }
        } else {
            local.push_back(d);
        }
    });
    // The lights that reach nearest to the camera win the slots.
    const Vec3 cam = frame.camera_position;
    // The distance from the camera to the edge of the light's range, negative inside it. A light
    // 30 away with range 29 scores 1 and beats one 12 away with range 10, which scores 2.
    auto reach = [&](const LightData& l) { return glm::distance(l.position, cam) - l.range; };
    const int slots = std::min(Renderer::kMaxLights, knobs(quality_).lights);
    if (static_cast<int>(local.size()) > slots) {
        // Only the front part that is kept needs sorting.
        std::partial_sort(local.begin(), local.begin() + slots, local.end(),
                          [&](const LightData& a, const LightData& b) { return reach(a) < reach(b); });
        local.resize(slots);
    }
    // The sun goes first and is not counted in slots, so the frame can hold one light more than
    // that.
    if (sun) frame.lights.push_back(*sun);
    frame.lights.insert(frame.lights.end(), local.begin(), local.end());
}

namespace {

// What the camera can see: the six planes of its view volume, and how far the fog
// lets anything show.
struct ViewVolume {
    Vec4 planes[6];
    Vec3 eye{0};
    float fog_limit = std::numeric_limits<float>::infinity();

    ViewVolume(const RenderFrame& frame) : eye(frame.camera_position) {
        const Mat4 m = frame.projection * frame.view;
        // glm stores matrices by column, so a row has to be picked from all four.
        auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
        for (int i = 0; i < 3; ++i) {
            // A point is inside when -w <= x <= w in clip space, and likewise for y and z. Row 3
            // plus or minus row i states each of these as a plane whose positive side is inside.
            planes[2 * i] = row(3) + row(i);
            planes[2 * i + 1] = row(3) - row(i);
        }
        // With normals of unit length the plane test gives true distances, which can be compared
        // with a radius. The floor avoids dividing by zero.
        for (Vec4& p : planes) p /= std::max(glm::length(Vec3(p)), 1e-20f);
        // build_frame has already scaled the fog for the quality preset, so culling agrees with
        // the fog sent to the renderer. A density of 0.02 gives a limit of about 312.
        const RenderSettings& s = frame.settings;
        // The shader's fog by distance from the eye: linear ends at `fog_end`; the
        // exponential one keeps less than 1/512 of the colour beyond ln(512) / density.
        if (s.fog) fog_limit = s.fog_density > 0 ? 6.2383246f / s.fog_density : s.fog_end;
    }

    // Errs towards visible: a sphere is dropped only when it lies wholly behind one plane or
    // wholly beyond the fog. With radius 2, a centre 1.5 behind a plane still counts as seen.
    bool sees(const Vec3& centre, float radius) const {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
        return glm::distance(centre, eye) - radius < fog_limit;
    }
};

}  // namespace

void RenderSystem::gather_meshes(RenderFrame& frame) {
    // Stays empty without a camera, and then nothing is culled.
    std::optional<ViewVolume> view;
    if (frame.has_camera) view.emplace(frame);
    each<MeshRenderer>([&](MeshRenderer& renderer) {
        MeshRenderer* m = &renderer;
        if (!drawn(*m)) return;
        const auto& mesh = m->shared_mesh();
        if (!mesh || mesh->indices.empty()) return;
        const Mat4& model = m->object().local_to_world();
        const MeshBounds& b = m->bounds();
        // The longest axis of the matrix scales the radius, so a stretched mesh still fits its
        // sphere: scale (1, 3, 2) turns radius 2 into 6.
        const float scale =
            std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
        if (view && !view->sees(Vec3(model * Vec4(b.centre, 1)), b.radius * scale)) return;
        add_instance(frame, mesh, m->texture, m->unlit, {model, m->color, m->emissive});
    });
    each<ModelRenderer>([&](ModelRenderer& m) {
        if (!drawn(m)) return;
        const Vec3 at = m.object().position();
        const bool out = view && !view->sees(at, m.reach());
        // Called for models out of view too, so each drawn model learns its state in this frame;
        // submit follows only for those in view.
        m.set_view(out, view ? glm::distance(at, view->eye) : 0.0f);
        if (!out) m.submit(*this, frame);
    });
}

void RenderSystem::index_batches(RenderFrame& frame) {
    // Keep the batches and their index from frame to frame; only when some went empty
    // are they dropped and the index built again.
    const bool any_empty = std::any_of(frame.batches.begin(), frame.batches.end(),
                                       [](const MeshBatch& b) { return b.instances.empty(); });
    // Instances still hold the last build's content here, so an empty batch is one that nothing
    // used then. If all were used, clearing the instances keeps their memory and the index stays
    // right.
    if (!any_empty && batch_index_.size() == frame.batches.size()) {
        for (MeshBatch& b : frame.batches) b.instances.clear();
        return;
    }
    // Dropping a batch shifts those behind it: without the second of three, the third moves from
    // index 2 to 1, so every index is entered anew. It also lets go of the dropped batch's mesh.
    std::vector<MeshBatch> kept;
    for (MeshBatch& b : frame.batches) {
        if (b.instances.empty()) continue;
        b.instances.clear();
        kept.push_back(std::move(b));
    }
    frame.batches = std::move(kept);
    batch_index_.clear();
    for (size_t i = 0; i < frame.batches.size(); ++i) {
        const MeshBatch& b = frame.batches[i];
        batch_index_.emplace(BatchKey{b.mesh.get(), b.texture, b.transparent, b.unlit}, i);
    }
}

void RenderSystem::build_frame(World& world, RenderFrame& frame) {
    // Must come before the walks below, which see only listed components.
    if (editor_drawing_) list_dormant(world);
    index_batches(frame);
    frame.lights.clear();
    frame.skinned.clear();
    frame.bones.clear();
    frame.billboards.clear();
    frame.texts.clear();
    frame.lines.clear();
    frame.decals.assign(decals_.begin(), decals_.end());
    frame.settings = settings_;
    if (editor_drawing_) frame.settings.fog = false;  // the builder sees the whole level
    // Works on the frame's copy, so the factor doesn't build up from frame to frame. At 0.7 a fog
    // end of 100 becomes 70, and a density of 0.01 becomes about 0.0143, which thickens the fog by
    // the same ratio.
    const float distance = knobs(quality_).distance;
    frame.settings.fog_start *= distance;
    frame.settings.fog_end *= distance;
    frame.settings.fog_density /= distance;
    // At least one pixel each way keeps the aspect ratio from dividing by zero.
    frame.width = std::max(world.app().screen_width, 1);
    frame.height = std::max(world.app().screen_height, 1);
    frame.scene_scale = scene_scale_;
    frame.has_camera = false;

    // The camera set by set_view_camera wins while it can be drawn; otherwise the first drawable
    // one in the list is used, so the list order matters.
    Camera* camera = view_camera_.get();
    if (camera && !drawn(*camera)) camera = nullptr;
    if (!camera)
        each<Camera>([&](Camera& cam) {
            if (!camera && drawn(cam)) camera = &cam;
        });
    if (camera) {
        frame.has_camera = true;
        frame.view = camera->view();
        frame.projection =
            camera->projection(static_cast<float>(frame.width) / static_cast<float>(frame.height));
        frame.camera_position = camera->object().position();
        frame.camera_right = camera->object().right();
        frame.camera_up = camera->object().up();
        // Lights are ranked by distance to the camera, so without one the frame has none.
        gather_lights(frame);
    }

    FrameGizmos gizmos(*this, frame);
    if (editor_drawing_)  // the level editor only: a walk over every component is fine there
        for (Component* c : world.components())
            if (auto* g = dynamic_cast<EditorGizmos*>(c); g && drawn(*c)) g->draw_gizmos(gizmos);
    gather_meshes(frame);
    each<ParticleSystem>([&](ParticleSystem& p) {
        if (!drawn(p)) return;
        const bool additive = p.params().additive;
        for (const ParticleSystem::Particle& q : p.particles())
            frame.billboards.push_back({q.position, p.size_of(q), q.rotation, p.color_of(q), additive});
    });
    each<WorldText>([&](WorldText& t) {
        if (drawn(t) && !t.text.empty())
            frame.texts.push_back({t.object().local_to_world(), t.text, t.size, t.color});
    });
    each<DebugBox>([&](DebugBox& b) {
        if (!drawn(b)) return;
        const Mat4 box = b.box_to_world();
        if (b.solid) gizmos.solid_box(box, b.color);
        if (b.wire) gizmos.wire_box(box, b.color);
    });

    // The frame only points at the UI list, so the source must keep it alive and unchanged until
    // the draw is over.
    const DrawList2D* ui = ui_source_ ? ui_source_() : nullptr;
    if (overlay_.commands().empty()) {
        frame.ui = ui;
    } else {
        // Overlay commands are added last and so come after the UI. The copy is made only when
        // there is an overlay to merge.
        merged_ui_.clear();
        if (ui)
            for (const DrawCommand2D& cmd : ui->commands()) merged_ui_.add(cmd);
        for (const DrawCommand2D& cmd : overlay_.commands()) merged_ui_.add(cmd);
        frame.ui = &merged_ui_;
    }
}

void RenderSystem::set_view_camera(Camera* camera) { view_camera_ = camera; }

// Called from the components' on_enable and on_disable. In a world without a RenderSystem it does
// nothing.
template <class T>
void RenderSystem::track(T& component, bool listed) {
    RenderSystem* self = component.world().template system<RenderSystem>();
    if (!self) return;
    std::vector<Ref<T>>& v = self->list<T>();
    // Enabling and disabling alternate, so an enabled component is not listed yet. A
    // disabled one is looked for from the front: a level unloads its objects in the order
    // they were made, so it is found at once (dead entries are pruned while drawing).
    if (listed) {
        v.emplace_back(&component);
    } else if (const auto it =
                   std::find_if(v.begin(), v.end(), [&](const Ref<T>& r) { return r.get() == &component; });
               it != v.end()) {
        // erase keeps the order of the rest, which decides the camera build_frame falls back to.
        v.erase(it);
    }
}
// The template's body is visible only in this source, so each component type that calls track
// needs a line here or the program won't link.
template void RenderSystem::track(Camera&, bool);
template void RenderSystem::track(Light&, bool);
template void RenderSystem::track(MeshRenderer&, bool);
template void RenderSystem::track(ModelRenderer&, bool);
template void RenderSystem::track(ParticleSystem&, bool);
template void RenderSystem::track(WorldText&, bool);
template void RenderSystem::track(DebugBox&, bool);

void RenderSystem::render(World& world) {
    build_frame(world, frame_);
    renderer_->draw(frame_);
    // The overlay lasts for one render and has to be filled again for the next. It may go only
    // after the draw.
    overlay_.clear();
    if (present_) present_();
}

bool RenderSystem::screenshot(World& world, const std::string& path, std::string& error) {
    if (!renderer_->draws_pixels()) {
        error = "no renderer draws pixels here: run in a window, or headless with SDL_VIDEODRIVER=offscreen";
        return false;
    }
    // Builds and draws a frame of its own, then reads it back without presenting. The overlay is
    // not cleared, so its commands show here and again in the next render.
    build_frame(world, frame_);
    renderer_->draw(frame_);
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    if (!renderer_->read_pixels(w, h, rgba)) {
        error = "cannot read the frame back";
        return false;
    }
    return write_png(path, w, h, rgba, error);
}

}  // namespace horda
