// The game executable's window options and its shutdown, run as a process.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace horda {
namespace {

// Runs a shell command; its output and "status=N" at the end.
std::string run(const std::string& command) {
    FILE* p = popen((command + " 2>&1; echo \"status=$?\"").c_str(), "r");
    if (!p) return "popen failed";
    std::string out;
    std::array<char, 256> buf{};
    while (fgets(buf.data(), buf.size(), p)) out += buf.data();
    pclose(p);
    return out;
}

TEST(HordaOptions, HelpListsTheWindowOptionsAndBadOnesAreRefusedWithTheReason) {
    const std::string help = run(std::string(HORDA_BINARY " --help"));
    EXPECT_NE(help.find("--windowed WxH"), std::string::npos) << help;
    EXPECT_NE(help.find("--fullscreen"), std::string::npos) << help;
    EXPECT_NE(help.find("status=0"), std::string::npos) << help;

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
        const std::string out = run(std::string(HORDA_BINARY " ") + c.args);
        EXPECT_NE(out.find(c.reason), std::string::npos) << c.args << ": " << out;
        EXPECT_NE(out.find("usage: horda"), std::string::npos) << c.args << ": " << out;
        EXPECT_NE(out.find("status=2"), std::string::npos) << c.args << ": " << out;
    }
}

// A headless run plays a phone's screen: --windowed sets the screen size, --safe-area the
// notch. The HUD keeps out of the notch and the crosshair stays at the screen's centre;
// with offscreen GL the screenshot has the phone's size.
TEST(HordaOptions, HeadlessRunsTakeAPhonesScreenSizeAndSafeArea) {
    const std::string dir = ::testing::TempDir() + "/horda_phone_run";
    const std::string script = dir + "/script.txt";
    const std::string shot = dir + "/phone.png";
    const std::string out = run("mkdir -p " + dir + " && rm -f " + shot + " && printf '%s\\n' 'load Nivel1' 'frames 2' " +
                                "'transform /Visor/Mira' 'transform /HUD/Vida' 'screenshot " + shot + "' > " + script +
                                " && SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null " + HORDA_BINARY +
                                " --headless --windowed 2340x1080 --safe-area 110,0,0,0 --data-dir " + dir +
                                "/data --script " + script);
    std::vector<std::string> lines;
    for (size_t a = 0, b; (b = out.find('\n', a)) != std::string::npos; a = b + 1) lines.push_back(out.substr(a, b - a));
    ASSERT_GE(lines.size(), 5u) << out;
    EXPECT_EQ(lines[2].substr(0, 9), "1170 540 ") << out;  // the middle of the whole screen
    // The health readout is anchored at the safe area's top-left: 24 canvas units (× 1.5)
    // right of the notch.
    EXPECT_EQ(lines[3].substr(0, 4), "146 ") << out;
    if (lines[4] == "ok") {
        FILE* f = fopen(shot.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        unsigned char h[24] = {};
        ASSERT_EQ(fread(h, 1, 24, f), 24u);
        fclose(f);
        EXPECT_EQ((h[16] << 24) | (h[17] << 16) | (h[18] << 8) | h[19], 2340);  // PNG width
        EXPECT_EQ((h[20] << 24) | (h[21] << 16) | (h[22] << 8) | h[23], 1080);
    }
}

// SDL turns SIGTERM (and Ctrl+C) into a quit request: the loop ends and the process
// exits normally instead of dying mid-frame.
TEST(HordaWindow, OpensOffscreenAndShutsDownCleanlyOnTerminate) {
    const std::string dir = ::testing::TempDir() + "/horda_window_run";
    const std::string log = dir + "/out.txt";
    const std::string out =
        run("mkdir -p " + dir + " && (SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null " + HORDA_BINARY +
            " --verbose --windowed 320x240 --data-dir " + dir + "/data > " + log +
            " 2>&1 & pid=$!; for i in $(seq 200); do grep -q 'window open' " + log +
            " && break; kill -0 $pid 2>/dev/null || break; sleep 0.05; done; sleep 0.3; "
            "kill -TERM $pid 2>/dev/null; wait $pid; echo \"exit=$?\"; cat " +
            log + ")");
    if (out.find("cannot open the game window") != std::string::npos) GTEST_SKIP() << out;
    EXPECT_NE(out.find("window open: 320x240 pixels"), std::string::npos) << out;
    EXPECT_NE(out.find("exit=0"), std::string::npos) << out;
}

// Without a display SDL would pick its invisible offscreen window: refused unless asked for.
TEST(HordaWindow, WithoutADisplayItSaysSoInsteadOfRunningUnseen) {
    const std::string out =
        run("env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY ALSOFT_DRIVERS=null timeout 20 " +
            std::string(HORDA_BINARY) + " --data-dir " + ::testing::TempDir() + "/horda_nodisplay");
    if (out.find("status=124") != std::string::npos) GTEST_SKIP() << "a video driver opened a window here";
    EXPECT_NE(out.find("no display found"), std::string::npos) << out;
    EXPECT_NE(out.find("status=1"), std::string::npos) << out;
}

// A scene refused at start-up ends the game with status 1 and a message naming the
// file, the object and the key — never a crash or the JSON library's bare words.
TEST(HordaStart, ARefusedFirstSceneEndsWithItsMessage) {
    const std::string dir = ::testing::TempDir() + "/horda_refused_start";
    const struct {
        const char* scene;
        const char* message;
    } cases[] = {
        {R"({"objects": [{"name": "A", "prefab": null}]})", "Malo.json: object /A: key 'prefab': expected a template name"},
        {R"({"objects": [{"name": "A", "position": [1e999, 0, 0]}]})",
         "Malo.json: object /A: key 'position[0]': malformed JSON"},
    };
    std::filesystem::create_directories(dir + "/scenes");
    std::string command = HORDA_BINARY;
    command += " --headless --scene Malo --script /dev/null --asset-dir " + dir;
    command += " --data-dir " + dir + "/data";
    for (const auto& c : cases) {
        { std::ofstream(dir + "/scenes/Malo.json") << c.scene; }
        const std::string out = run(command);
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
        EXPECT_NE(out.find("status=1\n"), std::string::npos) << out;
    }
}

}  // namespace
}  // namespace horda
