// Files: a bounded read refuses what is not a regular file without blocking on a pipe and
// what is larger than its limit without reading it; an atomic write goes through a
// directory left at its temporary file's name.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Files.h"
#include "tests/support/TempDir.h"

namespace horda::test {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
    std::string at(const char* name) const { return temp.at(name); }
    TempDir temp{"horda-files"};
};

TEST_F(FilesTest, ABoundedReadRefusesWhatIsNotAFileOrTooLarge) {
    { std::ofstream(at("cinco")) << "12345"; }
    ASSERT_EQ(::mkfifo(at("tuberia").c_str(), 0600), 0);
    fs::create_directory(at("carpeta"));
    fs::create_symlink(at("cinco"), at("enlace"));
    const struct {
        const char* name;
        size_t limit;
        const char* error;  // "" : read
    } cases[] = {
        {"cinco", 5, ""},
        {"enlace", 5, ""},
        {"cinco", 4, "is larger than 4 bytes"},
        {"tuberia", 100, "is a pipe"},
        {"carpeta", 100, "is a directory"},
        {"nada", 100, "cannot be opened: No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto bytes = Files().read_at_most(at(c.name), c.limit, error);
        EXPECT_EQ(bytes.has_value(), !*c.error);
        EXPECT_EQ(error, c.error);
        if (bytes) {
            EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "12345");
        }
    }
}

TEST_F(FilesTest, ADirectoryAtTheTemporaryFileDoesNotBlockAWrite) {
    fs::create_directory(at("datos.dat.tmp"));
    EXPECT_EQ(Files().write_atomic(at("datos.dat"), {'o', 'k'}), "");
    EXPECT_EQ(*read_text_file(at("datos.dat")), "ok");
    EXPECT_TRUE(fs::is_directory(at("datos.dat.tmp")));
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.path()), fs::directory_iterator()), 2)
        << "no temporary file left";
}

}  // namespace
}  // namespace horda::test
