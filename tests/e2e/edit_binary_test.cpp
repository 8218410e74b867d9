// `horda --edit SCENE` from the command line: a script restyles a wall of a copy of
// level 1 and saves it; the copy differs from level 1 in that one placement line. And the
// level is drawn for building as it is in play, under the work light, on a phone's screen
// (build/shots/editor_nivel1_2340x1080.png).
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "platform/core/Files.h"
#include "tests/support/RequireGl.h"
#include "tests/support/RunCommand.h"
#include "tests/support/TempDir.h"

namespace horda::test {
namespace {

// Runs a shell command, its standard error with its output.
CommandResult run(const std::string& command) { return run_command(command + " 2>&1"); }

TEST(EditBinary, AScriptRestylesAWallOfLevelOneAndSavesOnlyThatChange) {
    const TempDir temp("horda-edit-binary");
    const std::filesystem::path& dir = temp.path();
    const std::string original = *read_text_file(HORDA_SOURCE_ASSETS "/scenes/Nivel1.json");
    temp.write("scenes/Nivel1.json", original);
    const CommandResult r =
        run("printf 'edit select /Casa/MuroE1\\nedit style 2\\nedit save\\n' | " HORDA_BINARY
            " --headless --asset-dir " +
            dir.string() + " --data-dir " + (dir / "data").string() + " --edit Nivel1 --script -");
    EXPECT_EQ(r.output, "ok\nok\nok\n");
    EXPECT_EQ(r.status, 0) << r.output;
    const std::string saved = *read_text_file((dir / "scenes" / "Nivel1.json").string());
    std::string expected = original;
    const std::string from = R"("position": [4, 0, -2], "rotation": [0, -90, 0]},)";
    const size_t at = expected.find(from);
    ASSERT_NE(at, std::string::npos);
    expected.replace(
        at, from.size(),
        R"("position": [4, 0, -2], "rotation": [0, -90, 0], "override": {"WallSelector": {"selectedStyle": 2}}, )"
        R"("active_children": {"Liso": false, "Roto": true}},)");
    EXPECT_EQ(saved, expected);
    EXPECT_NE(run(HORDA_BINARY " --edit Nivel1 --scene Nivel1")
                  .output.find("--edit and --scene exclude each other"),
              std::string::npos);
}

TEST(EditBinary, TheLevelIsDrawnForBuildingAsInPlayUnderTheWorkLight) {
    const std::filesystem::path dir = std::filesystem::path(HORDA_BINARY).parent_path() / "shots";
    std::filesystem::create_directories(dir);
    const std::string foto = (dir / "editor_nivel1_2340x1080.png").string();
    std::filesystem::remove(foto);
    const TempDir datos("horda-edit-shot");
    const CommandResult r =
        run("printf 'frames 2\\nscreenshot " + foto +
            "\\n' | SDL_VIDEODRIVER=offscreen " HORDA_BINARY " --headless --windowed 2340x1080 --data-dir " +
            datos.str() + " --edit Nivel1 --script -");
    HORDA_REQUIRE_GL_OR_SKIP(r.status == 0 && r.output.ends_with("ok\nok\n")) << r.output;
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(foto.c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr);
    ASSERT_EQ(w, 2340);
    ASSERT_EQ(h, 1080);
    // What a builder sees: most of the screen lit (not a black field with the walls' boxes
    // on it), in many shades (textures and shading, not flat boxes), with contrast.
    const size_t count = static_cast<size_t>(w) * h;
    size_t lit = 0;
    double sum = 0, sum2 = 0;
    std::set<int> shades;
    for (size_t i = 0; i < count; ++i) {
        const double y = 0.2126 * px[i * 3] + 0.7152 * px[i * 3 + 1] + 0.0722 * px[i * 3 + 2];
        sum += y;
        sum2 += y * y;
        if (y > 24) ++lit;
        shades.insert(static_cast<int>(y));
    }
    stbi_image_free(px);
    const double mean = sum / count, deviation = std::sqrt(std::max(0.0, sum2 / count - mean * mean));
    std::printf("editor view: %.0f%% lit, mean luminance %.1f, deviation %.1f, %zu shades\n",
                100.0 * lit / count, mean, deviation, shades.size());
    EXPECT_GT(static_cast<double>(lit) / count, 0.5);
    EXPECT_GT(deviation, 20.0);
    EXPECT_GT(shades.size(), 120u);
}

}  // namespace
}  // namespace horda::test
