// Level 1 drawn by the real renderer (SDL_VIDEODRIVER=offscreen, Mesa) on a 2340x1080
// phone screen at render scale 100 %, 75 % and 50 % (quality HIGH), and at 100 % with the
// quality presets MEDIUM and LOW: the time of one frame's drawing, finished (glFinish),
// after two seconds of play (and two more at the preset). Compare them in the same run.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "game/register.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Runtime.h"

namespace horda {
namespace {

void BM_Nivel1Frame_Gl(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    RuntimeOptions o;
    o.headless = true;
    o.register_game = register_game_types;
    o.install_game = install_game_services;
    o.data_dir = "/tmp/horda-bench-render-scale";
    o.seed = 7;
    auto w = create_world(o);
    w->app().set_screen(2340, 1080);
    auto& render = *w->system<RenderSystem>();
    render.stop_gl();
    if (!render.start_offscreen(*w)) {
        state.SkipWithError("no OpenGL ES context (SDL_VIDEODRIVER=offscreen unavailable)");
        return;
    }
    w->load_scene_now("Nivel1");
    for (int i = 0; i < 60; ++i) w->frame(1.0f / 30);
    // The settings of the level's start are replaced by the figure's.
    render.set_quality(static_cast<RenderQuality>(state.range(1)));
    for (int i = 0; i < 60; ++i) w->frame(1.0f / 30);
    render.set_scene_scale(float(state.range(0)) / 100.0f);
    // Mesa compiles shader variants at their first draws: not part of the figure.
    for (int i = 0; i < 3; ++i) {
        render.render(*w);
        glFinish();
    }
    for (auto _ : state) {
        render.render(*w);
        glFinish();
    }
    state.counters["scene_pixels"] = static_cast<double>(render.stats().scene_pixels);
    state.counters["draw_calls"] = render.stats().draw_calls;
    RenderFrame frame;
    render.build_frame(*w, frame);
    state.counters["particles"] = static_cast<double>(frame.billboards.size());
    state.counters["lights"] = static_cast<double>(frame.lights.size());
}
// {render scale %, quality preset: 0 LOW, 1 MEDIUM, 2 HIGH}
BENCHMARK(BM_Nivel1Frame_Gl)
    ->Args({100, 2})
    ->Args({75, 2})
    ->Args({50, 2})
    ->Args({100, 1})
    ->Args({100, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace horda

BENCHMARK_MAIN();
