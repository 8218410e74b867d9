/*
 * Keeps scene and prefab files in a TempDir, whose destructor deletes them, and search_first makes
 * a world look there.
 */
#include "tests/support/ScratchAssets.h"

#include "platform/core/World.h"

namespace horda::test {

ScratchAssets::ScratchAssets() : dir_("horda-assets") {
    std::filesystem::create_directories(dir_.path() / "scenes");
    std::filesystem::create_directories(dir_.path() / "prefabs");
    root_ = dir_.str();
}

ScratchAssets::~ScratchAssets() = default;

void ScratchAssets::write(const std::string& relative, const std::string& text) const {
    dir_.write(relative, text);
}

void ScratchAssets::search_first(World& world) const {
    auto& roots = world.assets().roots;
    // Inserted, not assigned: the roots already there stay, each one place later.
    roots.insert(roots.begin(), root_);
}

}  // namespace horda::test
