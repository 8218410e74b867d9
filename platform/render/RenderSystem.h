#pragma once
// Draws the frame: gathers cameras, lights, mesh renderers, particles, world texts
// and debug boxes of every live scene (the active one and the objects kept across
// loads), batches meshes by material, and draws the UI's draw list last.
//
// Those components join the system's lists when they are enabled and leave them when
// disabled, so a frame walks only what may draw (the first camera in the list draws).
// Mesh and model renderers outside the camera's view, or wholly beyond the fog's end (where
// they would be the fog's colour), are left out of the frame.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/System.h"
#include "platform/render/ModelLibrary.h"
#include "platform/render/Renderer.h"

namespace horda {

class Camera;
class DebugBox;
class GlWindow;
class Light;
class MeshRenderer;
class ModelRenderer;
class ParticleSystem;
class WorldText;

// The player's quality preset. Each is a set of cheap knobs: how many particles effects
// emit, how far the level's fog (and with it what is drawn at all) reaches, and how many
// local lights light a frame. High is the level as made.
enum class RenderQuality { Low, Medium, High };

class RenderSystem : public System {
public:
    struct QualityKnobs {
        float particles = 1;  // multiplies every effect's burst and rate
        float distance = 1;   // multiplies the fog's start and end (divides its density)
        int lights = 16;      // local lights per frame, the nearest win
    };
    static QualityKnobs knobs(RenderQuality q);
    RenderSystem();  // starts with the null renderer
    ~RenderSystem() override;

    // Switches to the OpenGL ES renderer in the context current on this thread (the
    // app shell's window); `present` shows a drawn frame. Logs and keeps the null
    // renderer when the GL renderer cannot start.
    bool start_gl(World& world, std::function<void()> present);
    // Headless: a hidden offscreen window of the app's screen size (SDL_VIDEODRIVER=offscreen).
    bool start_offscreen(World& world);
    // Back to the null renderer; call before the GL context goes.
    void stop_gl();

    Renderer& renderer() { return *renderer_; }
    const RenderStats& stats() const { return renderer_->stats(); }
    const RenderSettings& settings() const { return settings_; }

    // Where the UI's draw list comes from (wired to the UI system at start-up).
    void set_ui_source(std::function<const DrawList2D*()> source) { ui_source_ = std::move(source); }
    // The player's render scale: the 3D view is drawn at this fraction of the screen's
    // width and height (clamped to 0.5..1) and stretched over it; the UI stays sharp.
    void set_scene_scale(float scale) { scene_scale_ = std::clamp(scale, 0.5f, 1.0f); }
    float scene_scale() const { return scene_scale_; }
    // Applied from the next frame (particles: from their next emission).
    void set_quality(RenderQuality q) { quality_ = q; }
    RenderQuality quality() const { return quality_; }
    float particle_scale() const { return knobs(quality_).particles; }
    // Extra screen-space drawing for this frame, drawn over the UI and then cleared.
    DrawList2D& ui_draw_list() { return overlay_; }

    // The camera that draws the frame instead of the first active one (the level
    // editor's free camera); null: back to the first active camera.
    void set_view_camera(Camera* camera);
    // Whether components that draw editor gizmos (EditorGizmos.h) draw them; the level's
    // fog is left out meanwhile.
    void set_editor_drawing(bool on) { editor_drawing_ = on; }
    bool editor_drawing() const { return editor_drawing_; }

    void render(World& world) override;
    void scene_loaded(World& world, Scene& scene, const Json& settings) override;

    // Collects what the current state of the world draws.
    void build_frame(World& world, RenderFrame& frame);
    // Draws the current state and writes it as a PNG. False with the reason when the
    // renderer draws no pixels or the file cannot be written.
    bool screenshot(World& world, const std::string& path, std::string& error);

    // The keys of a scene's "settings": {"render": {...}} (SceneSettings), once per process:
    //   "background": colour (default: the fog colour when there is fog), "ambient": colour,
    //   "exposure": 1 (0.05..8; multiplies lit colours before the tone mapping),
    //   "fog": false | true | {"color", "start": 10, "end": 80 (beyond start), "density": 0 (>= 0;
    //   above 0: exponential)}
    static void register_settings();

    // Lays a decal on the level; the oldest goes when there are kMaxDecals. A scene load
    // clears them.
    static constexpr size_t kMaxDecals = 96;
    void add_decal(const Decal& decal);
    const std::vector<Decal>& decals() const { return decals_; }

    ModelLibrary& models() { return models_; }
    // Adds one instance to the frame's batch of that mesh and look.
    void add_instance(RenderFrame& frame, const std::shared_ptr<const MeshData>& mesh,
                      const std::string& texture, bool unlit, const MeshInstance& instance);

    // ---- Used by the drawn components: on enable (true) and on disable (false) ----
    // T is Camera, Light, MeshRenderer, ModelRenderer, ParticleSystem, WorldText or DebugBox.
    template <class T>
    static void track(T& component, bool listed);

private:
    float scene_scale_ = 1;
    RenderQuality quality_ = RenderQuality::High;
    class FrameGizmos;
    // Batches are looked up with a view of the instance's texture (no string copied
    // per instance); the index owns its keys.
    struct BatchKey {
        const MeshData* mesh;
        std::string texture;
        bool transparent, unlit;
    };
    struct BatchKeyView {
        const MeshData* mesh;
        std::string_view texture;
        bool transparent, unlit;
        BatchKeyView(const MeshData* m, std::string_view t, bool tr, bool u)
            : mesh(m), texture(t), transparent(tr), unlit(u) {}
        BatchKeyView(const BatchKey& k) : BatchKeyView(k.mesh, k.texture, k.transparent, k.unlit) {}
        bool operator==(const BatchKeyView&) const = default;
    };
    struct BatchKeyHash {
        using is_transparent = void;
        size_t operator()(const BatchKeyView& k) const;
    };
    struct BatchKeyEqual {
        using is_transparent = void;
        bool operator()(const BatchKeyView& a, const BatchKeyView& b) const { return a == b; }
    };
    // Entries are refs: a component torn down without its disable step (a failed
    // set-up) reads as empty and is dropped.
    template <class T>
    std::vector<Ref<T>>& list() {
        return std::get<std::vector<Ref<T>>>(lists_);
    }
    // The live members of a list, pruning the empty entries.
    template <class T, class F>
    void each(F&& f);
    void index_batches(RenderFrame& frame);
    // Editor drawing: lists the components of a level loaded for building.
    void list_dormant(World& world);
    void gather_lights(RenderFrame& frame);
    void gather_meshes(RenderFrame& frame);

    std::unique_ptr<GlWindow> own_window_;  // offscreen only; outlives the renderer
    std::unique_ptr<Renderer> renderer_;
    std::function<void()> present_;
    std::function<const DrawList2D*()> ui_source_;
    DrawList2D overlay_;
    DrawList2D merged_ui_;
    RenderSettings settings_;
    RenderFrame frame_;
    std::unordered_map<BatchKey, size_t, BatchKeyHash, BatchKeyEqual> batch_index_;
    std::shared_ptr<const MeshData> unit_box_;
    Ref<Camera> view_camera_;
    bool editor_drawing_ = false;
    ModelLibrary models_;
    std::tuple<std::vector<Ref<Camera>>, std::vector<Ref<Light>>, std::vector<Ref<MeshRenderer>>,
               std::vector<Ref<ModelRenderer>>, std::vector<Ref<ParticleSystem>>, std::vector<Ref<WorldText>>,
               std::vector<Ref<DebugBox>>>
        lists_;
    std::vector<LightData> local_lights_;  // kept from frame to frame
    std::vector<Decal> decals_;            // a ring of at most kMaxDecals
    size_t next_decal_ = 0;
};

}  // namespace horda
