// The app shell on a headless world with a clock the test owns: frame pacing, pause on
// focus loss or background with a one-frame step on return, quitting. Events travel
// the real way: pushed into SDL's queue (dummy video driver), pumped by the input system.
#include "platform/app/AppShell.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/app/FramePacer.h"
#include "platform/core/System.h"
#include "platform/input/InputSystem.h"
#include "platform/render/GlWindow.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "tests/support/RequireGl.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchAssets.h"
#include "tests/support/TestWorld.h"

namespace horda {
namespace {

// Records what the shell tells the world, and charges each frame some time.
class ShellProbe : public System {
public:
    explicit ShellProbe(double& clock) : clock_(clock) {}
    void begin_frame(World& world) override {
        frame_starts.push_back(clock_);
        steps.push_back(world.time().unscaled_delta());
        clock_ += frame_cost;
    }
    void app_paused(World&, bool paused) override { pauses.push_back(paused); }
    void app_quitting(World&) override { ++quits; }

    double frame_cost = 0.004;
    std::vector<double> frame_starts;
    std::vector<float> steps;
    std::vector<bool> pauses;
    int quits = 0;

private:
    double& clock_;
};

void push_window_event(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
}

void push_event(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

class AppShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        probe_ = &tw_->add_system(std::make_unique<ShellProbe>(now_));
        AppClock clock;
        clock.now = [this] { return now_; };
        clock.sleep = [this](double s) {
            sleeps_.push_back(s);
            now_ += s;
        };
        shell_ = std::make_unique<AppShell>(tw_.world(), clock);
        tw_.load_text(R"({"objects": []})");
        tw_->app().target_frame_rate = 30;
    }
    void TearDown() override {
        shell_.reset();
        SDL_Quit();
    }
    int frames() const { return static_cast<int>(probe_->frame_starts.size()); }

    double now_ = 1000;
    std::vector<double> sleeps_;
    test::TestWorld tw_;
    test::ScopedEnv driver_{"SDL_VIDEODRIVER", "dummy"};
    ShellProbe* probe_ = nullptr;
    std::unique_ptr<AppShell> shell_;
};

TEST_F(AppShellTest, FramesStartAtTheTargetRateAndFollowItsChanges) {
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(shell_->step());
    for (int i = 1; i < 6; ++i) {
        EXPECT_NEAR(probe_->frame_starts[i] - probe_->frame_starts[i - 1], 1.0 / 30, 1e-9) << i;
        EXPECT_NEAR(probe_->steps[i], 1.0f / 30, 1e-5f) << i;
    }
    // A slow frame is followed by one catch-up frame, so the average rate holds.
    probe_->frame_cost = 0.05;
    shell_->step();
    probe_->frame_cost = 0.004;
    for (int i = 0; i < 4; ++i) shell_->step();
    const auto& s = probe_->frame_starts;
    EXPECT_NEAR(s[8] - s[6], 2.0 / 30, 1e-9);
    EXPECT_NEAR(s[9] - s[8], 1.0 / 30, 1e-9);
    EXPECT_NEAR(s[10] - s[9], 1.0 / 30, 1e-9);

    tw_->app().target_frame_rate = 60;
    for (int i = 0; i < 3; ++i) shell_->step();
    EXPECT_NEAR(s[13] - s[12], 1.0 / 60, 1e-9);

    // No target: no waiting at all.
    tw_->app().target_frame_rate = 0;
    sleeps_.clear();
    for (int i = 0; i < 3; ++i) shell_->step();
    for (double d : sleeps_) EXPECT_EQ(d, 0);
}

// The browser's loop calls once per display refresh and must never wait: a target rate
// below the refresh rate skips refreshes (an early refresh still counts), and a hidden
// page pauses at once, before any event could arrive, with a one-frame step on return.
TEST_F(AppShellTest, TheBrowserLoopNeverWaitsSkipsRefreshesForItsRateAndPausesAHiddenPage) {
    const struct {
        int fps;
        double refresh;  // seconds between the browser's calls
        int frames_in_12;
    } cases[] = {
        {30, 1.0 / 60, 6}, {60, 1.0 / 60, 12}, {30, 1.0 / 120, 3}, {60, 1.0 / 120, 6}, {30, 0.0162, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fps) + " fps at " + std::to_string(c.refresh));
        tw_->app().target_frame_rate = c.fps;
        shell_->set_page_hidden(true);  // a fresh start: the next frame is one period
        shell_->set_page_hidden(false);
        probe_->frame_starts.clear();
        probe_->frame_cost = 0;
        for (int i = 0; i < 12; ++i) {
            ASSERT_TRUE(shell_->browser_frame());
            now_ += c.refresh;
        }
        EXPECT_EQ(frames(), c.frames_in_12);
    }
    EXPECT_TRUE(sleeps_.empty());

    probe_->pauses.clear();
    shell_->set_page_hidden(true);
    EXPECT_TRUE(shell_->paused());
    EXPECT_EQ(probe_->pauses, std::vector<bool>{true});
    const int before = frames();
    now_ += 30;
    EXPECT_TRUE(shell_->browser_frame());
    EXPECT_EQ(frames(), before);
    shell_->set_page_hidden(false);
    EXPECT_EQ(probe_->pauses, (std::vector<bool>{true, false}));
    shell_->browser_frame();
    EXPECT_EQ(frames(), before + 1);
    EXPECT_NEAR(probe_->steps.back(), 1.0f / 30, 1e-5f);
    EXPECT_TRUE(sleeps_.empty());
}

TEST_F(AppShellTest, EachPauseReasonStopsTheGameUntilItEndsAndTheReturnStepIsOneFrame) {
    const struct {
        const char* name;
        std::function<void()> begin, end;
    } reasons[] = {
        {"focus", [] { push_window_event(SDL_WINDOWEVENT_FOCUS_LOST); },
         [] { push_window_event(SDL_WINDOWEVENT_FOCUS_GAINED); }},
        {"minimised", [] { push_window_event(SDL_WINDOWEVENT_MINIMIZED); },
         [] { push_window_event(SDL_WINDOWEVENT_RESTORED); }},
        {"background", [] { push_event(SDL_APP_WILLENTERBACKGROUND); },
         [] { push_event(SDL_APP_DIDENTERFOREGROUND); }},
    };
    for (const auto& r : reasons) {
        SCOPED_TRACE(r.name);
        shell_->step();
        probe_->pauses.clear();
        r.begin();
        shell_->step();  // the pump finds the event inside this frame
        EXPECT_TRUE(shell_->paused());
        EXPECT_EQ(probe_->pauses, std::vector<bool>{true});
        const int before = frames();
        const double game_time = tw_->time().time();

        now_ += 500;  // away for a long time
        r.end();
        shell_->step();  // paused: only waits for events
        EXPECT_EQ(frames(), before);
        EXPECT_EQ(tw_->time().time(), game_time);
        EXPECT_FALSE(shell_->paused());
        EXPECT_EQ(probe_->pauses, (std::vector<bool>{true, false}));

        shell_->step();
        EXPECT_EQ(frames(), before + 1);
        EXPECT_NEAR(probe_->steps.back(), 1.0f / 30, 1e-5f);
    }
}

TEST_F(AppShellTest, ThePauseLastsUntilEveryReasonHasEnded) {
    shell_->step();
    push_window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    push_window_event(SDL_WINDOWEVENT_MINIMIZED);
    shell_->step();
    push_window_event(SDL_WINDOWEVENT_FOCUS_GAINED);
    shell_->step();
    EXPECT_TRUE(shell_->paused());
    push_window_event(SDL_WINDOWEVENT_RESTORED);
    shell_->step();
    EXPECT_FALSE(shell_->paused());
    // One notification each way, however many reasons overlapped.
    EXPECT_EQ(probe_->pauses, (std::vector<bool>{true, false}));
}

TEST_F(AppShellTest, ClosingTheWindowOrTheGamesQuitEndsTheLoopCleanly) {
    push_event(SDL_QUIT);
    EXPECT_EQ(shell_->run(), 0);
    EXPECT_EQ(probe_->quits, 1);
    EXPECT_TRUE(tw_->app().quit_requested);

    tw_->app().quit_requested = false;
    probe_->quits = 0;
    tw_->app().target_frame_rate = 1000;
    const int before = frames();
    tw_->app().quit_requested = true;  // as the menu's quit button does
    EXPECT_EQ(shell_->run(), 0);
    EXPECT_EQ(frames(), before);
    EXPECT_EQ(probe_->quits, 1);
}

TEST(WindowSize, ReadsWidthByHeightAndRefusesTheRest) {
    const struct {
        const char* text;
        bool ok;
        int w, h;
    } cases[] = {
        {"1280x720", true, 1280, 720}, {"800X600", true, 800, 600}, {"1280", false, 0, 0},
        {"1280x", false, 0, 0},        {"x720", false, 0, 0},       {"-1280x720", false, 0, 0},
        {"12x7", false, 0, 0},         {"99999x720", false, 0, 0},  {"1280x720x3", false, 0, 0},
        {"1e3x720", false, 0, 0},      {"", false, 0, 0},
    };
    for (const auto& c : cases) {
        int w = -1, h = -1;
        std::string error;
        EXPECT_EQ(parse_window_size(c.text, w, h, error), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(w, c.w) << c.text;
            EXPECT_EQ(h, c.h) << c.text;
        } else {
            EXPECT_FALSE(error.empty()) << c.text;
            EXPECT_EQ(w, -1) << c.text;
        }
    }
}

TEST(FramePacer, WaitsOutTheRestOfThePeriodAndStartsAfreshAfterAStall) {
    FramePacer p;
    EXPECT_NEAR(p.delay(10.0, 10.004, 50), 0.016, 1e-9);   // 4 ms of work
    EXPECT_NEAR(p.delay(10.02, 10.025, 50), 0.015, 1e-9);  // 5 ms
    EXPECT_EQ(p.delay(10.04, 10.07, 50), 0);               // 30 ms: late, no wait
    EXPECT_NEAR(p.delay(10.07, 10.071, 50), 0.009, 1e-9);  // back on the old schedule
    EXPECT_EQ(p.delay(10.08, 20.0, 50), 0);                // a 10 s stall: no rush to catch up...
    EXPECT_NEAR(p.delay(20.0, 20.001, 50), 0.019, 1e-9);   // ...but a new schedule
    EXPECT_EQ(p.delay(21.0, 21.001, 0), 0);
}

// A system that fails in its step of the frame.
class FailingSystem : public System {
public:
    void update(World&) override {
        if (fail) throw std::runtime_error("sistema roto");
    }
    bool fail = true;
};

// Nothing thrown inside a frame leaves the shell's loop: it is logged, and the next
// frame runs (an asynchronous load refused in the background as well).
TEST_F(AppShellTest, AFaultInsideAFrameIsLoggedAndTheGameGoesOn) {
    FailingSystem& failing = tw_->add_system(std::make_unique<FailingSystem>());
    EXPECT_NO_THROW(EXPECT_TRUE(shell_->step()));
    EXPECT_TRUE(tw_.logged("error: frame failed: sistema roto")) << tw_.errors();
    failing.fail = false;
    const int before = frames();
    EXPECT_NO_THROW(shell_->step());
    EXPECT_EQ(frames(), before + 1);

    tw_->app().deterministic_loads = false;  // as in the windowed game
    test::ScratchAssets assets;
    assets.search_first(tw_.world());
    assets.write("scenes/Huge.json", R"({"objects": [{"name": "A", "scale": 1e999}]})");
    SceneLoadHandle op = tw_->load_scene_async("Huge");
    for (int i = 0; i < 5000 && !op->done; ++i) {
        ASSERT_NO_THROW(shell_->step());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the loading thread runs in real time
    }
    EXPECT_TRUE(op->failed);
    EXPECT_NE(op->error.find("object /A: key 'scale': malformed JSON"), std::string::npos) << op->error;
    EXPECT_NO_THROW(shell_->step());
    EXPECT_FALSE(tw_->load_pending());
}

// A real window and GL context: SDL's offscreen driver (EGL on Mesa), when this machine has it.
class AppShellWindowTest : public ::testing::Test {
protected:
    void SetUp() override { open(480, 270); }
    void open(int width, int height) {
        shell_ = std::make_unique<AppShell>(tw_.world());
        AppShellConfig config;
        config.width = width;
        config.height = height;
        config.vsync = false;
        std::string error;
        HORDA_REQUIRE_GL_OR_SKIP(shell_->open(config, error)) << error;
    }
    void load_cube() {
        tw_.load_text(R"({"objects": [
          {"name": "Cam", "position": [0, 0, -4], "components": [{"type": "Camera"}]},
          {"name": "Cube", "components": [{"type": "MeshRenderer", "mesh": "box"}]}]})");
    }
    void TearDown() override { shell_.reset(); }

    test::TestWorld tw_;  // made before the driver is set: a headless world that draws nothing yet
    test::ScopedEnv driver_{"SDL_VIDEODRIVER", "offscreen"};
    std::unique_ptr<AppShell> shell_;
};

TEST_F(AppShellWindowTest, DrawsInTheWindowFollowsItsSizeAndHandsTheRendererBackOnClose) {
    load_cube();
    auto* render = tw_->system<RenderSystem>();
    EXPECT_TRUE(render->renderer().draws_pixels());
    EXPECT_EQ(tw_->app().screen_width, 480);
    EXPECT_EQ(tw_->app().screen_height, 270);
    ASSERT_TRUE(shell_->step());
    EXPECT_GT(render->stats().draw_calls, 0);

    // A resize reaches the game as the drawable size and a full safe area.
    SDL_SetWindowSize(shell_->window()->window(), 640, 400);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 640;
    e.window.data2 = 400;
    SDL_PushEvent(&e);
    shell_->step();
    int w = 0, h = 0;
    shell_->window()->drawable_size(w, h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 400);
    EXPECT_EQ(tw_->app().screen_width, w);
    EXPECT_EQ(tw_->app().screen_height, h);
    EXPECT_EQ(tw_->app().safe_w, static_cast<float>(w));
    EXPECT_EQ(tw_->app().safe_h, static_cast<float>(h));

    // F11 and Alt+Enter each toggle full screen.
    const bool before = shell_->fullscreen();
    for (SDL_Keycode key : {SDLK_F11, SDLK_RETURN}) {
        SDL_Event k{};
        k.type = SDL_KEYDOWN;
        k.key.keysym.sym = key;
        k.key.keysym.mod = key == SDLK_RETURN ? KMOD_LALT : KMOD_NONE;
        k.key.state = SDL_PRESSED;
        SDL_PushEvent(&k);
        shell_->step();
        EXPECT_NE(shell_->fullscreen(), before) << SDL_GetKeyName(key);
        shell_->toggle_fullscreen();
        EXPECT_EQ(shell_->fullscreen(), before);
    }

    shell_.reset();
    EXPECT_FALSE(render->renderer().draws_pixels());
    tw_->frame(1.0f / 30);  // the world goes on without a window
}

void push_mouse_button(Uint32 type, SDL_Window* window, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(window);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// A mouse click in the window goes through the input system to the UI's button.
TEST_F(AppShellWindowTest, AClickInTheWindowPressesTheButtonUnderIt) {
    tw_.load_text(R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas", "reference_resolution": [960, 540]}], "children": [
        {"name": "Go", "components": [
          {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0],
           "anchored_position": [100, 100], "size_delta": [200, 100]},
          {"type": "Image"},
          {"type": "Button", "on_click": [
            {"target": "/Fire", "component": "ParticleSystem", "op": "restart"}]}]}]},
      {"name": "Fire", "components": [
        {"type": "ParticleSystem", "preset": "explosion", "play_on_start": false}]}]})");
    shell_->step();
    auto* fire = tw_.get<ParticleSystem>("/Fire");
    SDL_Window* w = shell_->window()->window();
    // The canvas is scaled by 0.5: the button spans x 50..150 and y 50..100 from the bottom,
    // that is y 170..220 from the top of the 270-point window.
    push_mouse_button(SDL_MOUSEBUTTONDOWN, w, 300, 200);  // beside it
    push_mouse_button(SDL_MOUSEBUTTONUP, w, 300, 200);
    shell_->step();
    shell_->step();
    EXPECT_TRUE(fire->particles().empty());
    push_mouse_button(SDL_MOUSEBUTTONDOWN, w, 100, 200);
    push_mouse_button(SDL_MOUSEBUTTONUP, w, 100, 200);
    shell_->step();
    shell_->step();
    EXPECT_FALSE(fire->particles().empty());
}

// A scene that asks for the mouse gets it in relative mode while its game runs; a frozen
// game, a lost focus, a scene without the setting and closing the shell let it go.
TEST_F(AppShellWindowTest, HoldsTheMouseWhileACapturingSceneRunsAndLetsItGoOtherwise) {
    SDL_Window* w = shell_->window()->window();
    if (SDL_SetRelativeMouseMode(SDL_TRUE) != 0)
        GTEST_SKIP() << "no relative mouse mode here: " << SDL_GetError();
    SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_SetWindowInputFocus(w);  // a desktop without a window manager gives it no focus
    for (int i = 0; i < 10 && !(SDL_GetWindowFlags(w) & SDL_WINDOW_INPUT_FOCUS); ++i) shell_->step();
    if (!(SDL_GetWindowFlags(w) & SDL_WINDOW_INPUT_FOCUS))
        GTEST_SKIP() << "the window has no input focus here";
    const auto* input = tw_->system<InputSystem>();
    auto held = [&] {
        EXPECT_EQ(input->mouse_captured(), shell_->mouse_captured());
        EXPECT_EQ(SDL_GetRelativeMouseMode() == SDL_TRUE, shell_->mouse_captured());
        return shell_->mouse_captured();
    };
    const char* capturing = R"({"settings": {"capture_mouse": true}, "objects": []})";
    tw_.load_text(capturing);
    shell_->step();
    EXPECT_TRUE(held());

    tw_->time().set_scale(0);  // the pause panel
    shell_->step();
    EXPECT_FALSE(held());
    tw_->time().set_scale(1);
    shell_->step();
    EXPECT_TRUE(held());

    push_window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    shell_->step();
    EXPECT_FALSE(held());
    push_window_event(SDL_WINDOWEVENT_FOCUS_GAINED);
    shell_->step();
    shell_->step();
    EXPECT_TRUE(held());

    tw_.load_text(R"({"objects": []})");  // the menu
    shell_->step();
    EXPECT_FALSE(held());
    tw_.load_text(capturing);
    shell_->step();
    EXPECT_TRUE(held());
    shell_.reset();
    EXPECT_FALSE(SDL_GetRelativeMouseMode());
    EXPECT_FALSE(input->mouse_captured());
}

}  // namespace
}  // namespace horda
