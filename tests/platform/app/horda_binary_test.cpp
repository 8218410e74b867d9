// The game executable's window options and its shutdown, run as a process.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/RequireGl.h"
#include "tests/support/RunCommand.h"
#include "tests/support/TempDir.h"

namespace horda {
namespace {

using test::run_command;
using test::TempDir;

// Runs a shell command, its standard error with its output.
test::CommandResult run(const std::string& command) { return run_command(command + " 2>&1"); }

TEST(HordaOptions, HelpListsTheWindowOptionsAndBadOnesAreRefusedWithTheReason) {
    const auto [help, status] = run(std::string(HORDA_BINARY " --help"));
    EXPECT_NE(help.find("--windowed WxH"), std::string::npos) << help;
    EXPECT_NE(help.find("--fullscreen"), std::string::npos) << help;
    EXPECT_EQ(status, 0) << help;

    const struct {
        const char* args;
        const char* reason;
    } cases[] = {
        {"--windowed", "--windowed needs a size"},
        {"--windowed 800", "expected WIDTHxHEIGHT"},
        {"--windowed 10x10", "out of range"},
        {"--windowed 800x600 --fullscreen", "exclude each other"},
        {"--headless --fullscreen", "--headless opens no window"},
        {"--safe-area", "--safe-area needs"},
        {"--safe-area 110,0,0", "expected LEFT,TOP,RIGHT,BOTTOM"},
        {"--safe-area 110,0,0,0,0", "expected LEFT,TOP,RIGHT,BOTTOM"},
        {"--safe-area -5,0,0,0", "expected LEFT,TOP,RIGHT,BOTTOM"},
        {"--safe-area a,b,c,d", "expected LEFT,TOP,RIGHT,BOTTOM"},
    };
    for (const auto& c : cases) {
        const auto [out, status] = run(std::string(HORDA_BINARY " ") + c.args);
        EXPECT_NE(out.find(c.reason), std::string::npos) << c.args << ": " << out;
        EXPECT_NE(out.find("usage: horda"), std::string::npos) << c.args << ": " << out;
        EXPECT_EQ(status, 2) << c.args << ": " << out;
    }
}

// A headless run plays a phone's screen: --windowed sets the screen size, --safe-area the
// notch. The HUD keeps out of the notch and the crosshair stays at the screen's centre;
// with offscreen GL the screenshot has the phone's size.
TEST(HordaOptions, HeadlessRunsTakeAPhonesScreenSizeAndSafeArea) {
    const TempDir dir("horda-phone-run");
    const std::string script = dir.at("script.txt");
    const std::string shot = dir.at("phone.png");
    dir.write("script.txt",
              "load Nivel1\nframes 2\ntransform /Visor/Mira\ntransform /HUD/Vida\nscreenshot " + shot + "\n");
    const std::string out = run("SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null " + std::string(HORDA_BINARY) +
                                " --headless --windowed 2340x1080 --safe-area 110,0,0,0 --data-dir " +
                                dir.at("data") + " --script " + script)
                                .output;
    std::vector<std::string> lines;
    for (size_t a = 0, b; (b = out.find('\n', a)) != std::string::npos; a = b + 1)
        lines.push_back(out.substr(a, b - a));
    ASSERT_GE(lines.size(), 5u) << out;
    EXPECT_EQ(lines[2].substr(0, 9), "1170 540 ") << out;  // the middle of the whole screen
    // The health readout is anchored at the safe area's top-left: 24 canvas units (× 1.5)
    // right of the notch.
    EXPECT_EQ(lines[3].substr(0, 4), "146 ") << out;
    HORDA_REQUIRE_GL_OR_SKIP(lines[4] == "ok") << out;
    FILE* f = fopen(shot.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char h[24] = {};
    ASSERT_EQ(fread(h, 1, 24, f), 24u);
    fclose(f);
    EXPECT_EQ((h[16] << 24) | (h[17] << 16) | (h[18] << 8) | h[19], 2340);  // PNG width
    EXPECT_EQ((h[20] << 24) | (h[21] << 16) | (h[22] << 8) | h[23], 1080);
}

// SDL turns SIGTERM (and Ctrl+C) into a quit request: the loop ends and the process
// exits normally instead of dying mid-frame.
TEST(HordaWindow, OpensOffscreenAndShutsDownCleanlyOnTerminate) {
    const TempDir dir("horda-window-run");
    const std::string log = dir.at("out.txt");
    const std::string out =
        run("(SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null " + std::string(HORDA_BINARY) +
            " --verbose --windowed 320x240 --data-dir " + dir.at("data") + " > " + log +
            " 2>&1 & pid=$!; for i in $(seq 200); do grep -q 'window open' " + log +
            " && break; kill -0 $pid 2>/dev/null || break; sleep 0.05; done; sleep 0.3; "
            "kill -TERM $pid 2>/dev/null; wait $pid; echo \"exit=$?\"; cat " +
            log + ")")
            .output;
    HORDA_REQUIRE_GL_OR_SKIP(out.find("cannot open the game window") == std::string::npos) << out;
    EXPECT_NE(out.find("window open: 320x240 pixels"), std::string::npos) << out;
    EXPECT_NE(out.find("exit=0"), std::string::npos) << out;
}

// Without a display SDL would pick its invisible offscreen window: refused unless asked for.
TEST(HordaWindow, WithoutADisplayItSaysSoInsteadOfRunningUnseen) {
    const TempDir dir("horda-nodisplay");
    const auto [out, status] =
        run("env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY ALSOFT_DRIVERS=null timeout 20 " +
            std::string(HORDA_BINARY) + " --data-dir " + dir.str());
    if (status == 124) GTEST_SKIP() << "a video driver opened a window here";
    EXPECT_NE(out.find("no display found"), std::string::npos) << out;
    EXPECT_EQ(status, 1) << out;
}

// A scene refused at start-up ends the game with status 1 and a message naming the
// file, the object and the key — never a crash or the JSON library's bare words.
TEST(HordaStart, ARefusedFirstSceneEndsWithItsMessage) {
    const TempDir temp("horda-refused-start");
    const std::string dir = temp.str();
    const struct {
        const char* scene;
        const char* message;
    } cases[] = {
        {R"({"objects": [{"name": "A", "prefab": null}]})",
         "Malo.json: object /A: key 'prefab': expected a template name"},
        {R"({"objects": [{"name": "A", "position": [1e999, 0, 0]}]})",
         "Malo.json: object /A: key 'position[0]': malformed JSON"},
    };
    std::filesystem::create_directories(dir + "/scenes");
    std::string command = HORDA_BINARY;
    command += " --headless --scene Malo --script /dev/null --asset-dir " + dir;
    command += " --data-dir " + dir + "/data";
    for (const auto& c : cases) {
        { std::ofstream(dir + "/scenes/Malo.json") << c.scene; }
        const auto [out, status] = run(command);
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
        EXPECT_EQ(status, 1) << out;
    }
}

}  // namespace
}  // namespace horda
