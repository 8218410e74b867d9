// `horda --edit SCENE` from the command line: a script restyles a wall of a copy of
// level 1 and saves it; the copy differs from level 1 in that one placement line.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/core/Files.h"

namespace horda::test {
namespace {

// Runs the built program as a child process on a scratch copy of one scene and compares what it
// prints and what it saves, character for character, with expected texts. The helper merges the
// error stream into the output and appends the exit status, so a single string comparison covers
// both; if the pipe cannot be opened it returns a text that none of the checks accept.
std::string run(const std::string& command) {
    FILE* p = popen((command + " 2>&1; echo \"status=$?\"").c_str(), "r");
    if (!p) return "popen failed";
    std::string out;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
    return out;
}

TEST(EditBinary, AScriptRestylesAWallOfLevelOneAndSavesOnlyThatChange) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "horda_edit_binary";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "scenes");
    const std::string original = *read_text_file(HORDA_SOURCE_ASSETS "/scenes/Nivel1.json");
    // The stream is a temporary, closed at the end of this statement, so the copy is fully written
    // before the program opens it.
    std::ofstream(dir / "scenes" / "Nivel1.json") << original;
    const std::string out =
        run("printf 'edit select /Casa/MuroE1\\nedit style 2\\nedit save\\n' | " HORDA_BINARY " --headless --asset-dir " +
            dir.string() + " --data-dir " + (dir / "data").string() + " --edit Nivel1 --script -");
    EXPECT_EQ(out, "ok\nok\nok\nstatus=0\n");
    const std::string saved = *read_text_file((dir / "scenes" / "Nivel1.json").string());
    std::string expected = original;
    // The anchor for the expected edit: if level 1 loses this exact text, the assertion below
    // stops the test before the files are compared.
    const std::string from = R"("position": [4, 0, -2], "rotation": [0, -90, 0]},)";
    const size_t at = expected.find(from);
    ASSERT_NE(at, std::string::npos);
    expected.replace(at, from.size(),
                     R"("position": [4, 0, -2], "rotation": [0, -90, 0], "override": {"WallSelector": {"selectedStyle": 2}}, )"
                     R"("active_children": {"Liso": false, "Roto": true}},)");
    EXPECT_EQ(saved, expected);
    EXPECT_NE(run(HORDA_BINARY " --edit Nivel1 --scene Nivel1").find("--edit and --scene exclude each other"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace horda::test
