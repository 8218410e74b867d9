#pragma once
// A folder of the test's own under the system's temporary folder: made at once with a name
// no other process can take (test runs of other builds may run at the same time), removed
// with all it holds when the object goes.
#include <filesystem>
#include <string>

namespace horda::test {

class TempDir {
public:
    // TMP/PREFIX-XXXXXX.
    explicit TempDir(const std::string& prefix = "horda-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    // The path of `relative` inside the folder, as text.
    std::string at(const std::string& relative) const { return (path_ / relative).string(); }
    // Writes `text` to FOLDER/relative, making the folders on the way.
    void write(const std::string& relative, const std::string& text) const;

private:
    std::filesystem::path path_;
};

}  // namespace horda::test
