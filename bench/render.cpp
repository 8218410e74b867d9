// One frame's render submission for a level-sized scene: 2,000 mesh objects of 24
// shapes (some transparent, some unlit), 8 point/spot lights, a particle effect, a
// floating text and a UI panel. Reports CPU time per frame and the draw calls and
// triangles of the frame, with the null renderer (gathering and batching only) and,
// when SDL_VIDEODRIVER=offscreen gives an OpenGL ES context, with the real renderer.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "game/register.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Runtime.h"

namespace horda {
namespace {

std::string shape(int i) {
    const int kind = i % 6, variant = (i / 6) % 4;
    const std::string s = std::to_string(0.5 + 0.25 * variant);
    switch (kind) {
        case 0: return R"({"type": "box", "size": [)" + s + ", " + s + ", " + s + "]}";
        case 1: return R"({"type": "sphere", "radius": )" + s + "}";
        case 2: return R"({"type": "cylinder", "radius": )" + s + R"(, "height": 2})";
        case 3: return R"({"type": "capsule", "radius": )" + s + R"(, "height": 2})";
        case 4: return R"({"type": "cone", "radius": )" + s + R"(, "height": 1.5})";
        default: return R"({"type": "plane", "size": [)" + s + ", " + s + "]}";
    }
}

std::string level_scene(int objects, int lights, bool boxes_only) {
    std::string j = R"({"settings": {"render": {"fog": {"start": 20, "end": 90}}}, "objects": [
      {"name": "Cam", "position": [0, 8, -40], "rotation": [15, 0, 0], "components": [{"type": "Camera"}]},
      {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light", "kind": "directional"}]})";
    for (int i = 0; i < lights; ++i) {
        const std::string kind = i % 4 == 3 ? "spot" : "point";
        j += R"(, {"name": "L)" + std::to_string(i) + R"(", "position": [)" + std::to_string(-30 + 8 * i) +
             R"(, 3, 10], "components": [{"type": "Light", "kind": ")" + kind + R"(", "range": 12}]})";
    }
    for (int i = 0; i < objects; ++i) {
        const int x = i % 50, z = i / 50;
        const float alpha = i % 10 == 0 ? 0.5f : 1.0f;
        const bool unlit = i % 20 == 1;
        j += R"(, {"name": "O)" + std::to_string(i) + R"(", "position": [)" + std::to_string(x * 1.6 - 40) +
             ", 0, " + std::to_string(z * 1.6) + R"(], "components": [{"type": "MeshRenderer", "mesh": )" +
             shape(boxes_only ? (i % 4) * 6 : i % 24) + R"(, "color": [)" + std::to_string((i % 7) / 7.0) +
             ", 0.6, 0.5, " + std::to_string(alpha) + R"(], "unlit": )" + (unlit ? "true" : "false") + "}]}";
    }
    j += R"(, {"name": "Fire", "components": [{"type": "ParticleSystem", "preset": "fire"}]},
      {"name": "Text", "position": [0, 3, 0], "components": [{"type": "WorldText", "text": "HEAD SHOT"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Panel", "components": [{"type": "RectTransform", "size_delta": [300, 120]},
                                         {"type": "Image", "corner_radius": 8}],
         "children": [{"name": "Label", "components": [{"type": "RectTransform"},
                                                       {"type": "Text", "text": "Coins 1000"}]}]}]}
    ]})";
    return j;
}

std::unique_ptr<World> make_world(bool gl, bool boxes_only = false) {
    if (gl) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    else unsetenv("SDL_VIDEODRIVER");
    RuntimeOptions o;
    o.headless = true;
    o.register_game = register_game_types;
    o.install_game = install_game_services;
    o.data_dir = "/tmp/horda-bench-render";
    auto w = create_world(o);
    w->load_scene_from_text("Bench", level_scene(2000, 8, boxes_only));
    for (int i = 0; i < 5; ++i) w->frame(1.0f / 30);
    return w;
}

void report(benchmark::State& state, RenderSystem& render) {
    state.counters["draw_calls"] = render.stats().draw_calls;
    state.counters["triangles"] = static_cast<double>(render.stats().triangles);
    state.counters["instances"] = render.stats().instances;
    state.counters["lights"] = render.stats().lights;
}

// Gathering, batching and the null backend's counting.
void BM_RenderSubmission2000Objects8Lights_Null(benchmark::State& state) {
    auto w = make_world(false);
    auto& render = *w->system<RenderSystem>();
    for (auto _ : state) render.render(*w);
    report(state, render);
}
BENCHMARK(BM_RenderSubmission2000Objects8Lights_Null)->Unit(benchmark::kMicrosecond);

// The same through the OpenGL ES renderer: CPU time of submitting the frame, and with
// glFinish the time until Mesa's software rasteriser has drawn it.
void gl_frame(benchmark::State& state, bool finish, bool boxes_only = false) {
    auto w = make_world(true, boxes_only);
    auto& render = *w->system<RenderSystem>();
    if (!render.renderer().draws_pixels()) {
        state.SkipWithError("no OpenGL ES context (SDL_VIDEODRIVER=offscreen unavailable)");
        return;
    }
    for (auto _ : state) {
        render.render(*w);
        if (finish) glFinish();
    }
    report(state, render);
}
void BM_RenderSubmission2000Objects8Lights_Gl(benchmark::State& state) { gl_frame(state, false); }
void BM_RenderFrameFinished2000Objects8Lights_Gl(benchmark::State& state) { gl_frame(state, true); }
BENCHMARK(BM_RenderSubmission2000Objects8Lights_Gl)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderFrameFinished2000Objects8Lights_Gl)->Unit(benchmark::kMillisecond);
// Boxes only (12 triangles each): less of Mesa's software vertex work in the figure.
void BM_RenderSubmission2000Boxes8Lights_Gl(benchmark::State& state) { gl_frame(state, false, true); }
BENCHMARK(BM_RenderSubmission2000Boxes8Lights_Gl)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace horda

BENCHMARK_MAIN();
