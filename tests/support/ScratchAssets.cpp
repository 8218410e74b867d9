/*
 * Makes a uniquely named folder under the system temp directory, fills it through write, and puts
 * its path ahead of a world's other asset roots through search_first.
 */
#include "tests/support/ScratchAssets.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/core/World.h"

namespace horda::test {

ScratchAssets::ScratchAssets() {
    std::random_device rd;
    const auto dir = std::filesystem::temp_directory_path() /
                     ("horda-assets-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "prefabs");
    root_ = dir.string();
}

ScratchAssets::~ScratchAssets() {
    // With an error_code, a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void ScratchAssets::write(const std::string& relative, const std::string& text) const {
    const auto path = std::filesystem::path(root_) / relative;
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps line endings exactly as given; an existing file is replaced.
    std::ofstream(path, std::ios::binary) << text;
}

void ScratchAssets::search_first(World& world) const {
    auto& roots = world.assets().roots;
    roots.insert(roots.begin(), root_);
}

}  // namespace horda::test
