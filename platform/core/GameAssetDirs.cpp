/*
 * Picks the folders the game's assets are read from. The first folder beside the executable that
 * holds the scene list is returned alone; otherwise both compiled-in folders are returned, source
 * before build.
 */
#include "platform/core/GameAssetDirs.h"

#include <SDL.h>

#include <filesystem>

namespace horda {

namespace {
std::string executable_dir() {
    char* base = SDL_GetBasePath();
    std::string dir = base ? base : "";
    SDL_free(base);
    return dir;
}
}  // namespace

std::vector<std::string> game_asset_dirs() {
    namespace fs = std::filesystem;
    // Worked out on the first call and then kept, so folders that appear later go unnoticed.
    static const std::vector<std::string> dirs = [] {
        const std::string exe = executable_dir();
        if (!exe.empty()) {
            for (const fs::path& candidate :
                 {fs::path(exe) / HORDA_INSTALLED_ASSETS, fs::path(exe) / "assets"}) {
                std::error_code ec;
                if (fs::is_regular_file(candidate / "scenes" / "scenes.json", ec))
                    return std::vector<std::string>{candidate.lexically_normal().string()};
            }
        }
        return std::vector<std::string>{HORDA_SOURCE_ASSETS, HORDA_BUILD_ASSETS};
    }();
    return dirs;
}

}  // namespace horda
