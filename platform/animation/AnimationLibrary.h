#pragma once
// Loads controllers and clips from assets/animations/NAME.json once each. Scene
// loads may run off the main thread, so look-ups are locked.
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/animation/AnimatorController.h"

namespace horda {

class Assets;

class AnimationLibrary {
public:
    // Throw AnimationDataError naming the file.
    std::shared_ptr<const AnimatorController> controller(const Assets& assets, const std::string& name);
    std::shared_ptr<const AnimationClip> clip(const Assets& assets, const std::string& name);
    // An inline controller; clip names inside it are loaded through this library.
    std::shared_ptr<const AnimatorController> parse_controller(const Assets& assets, const Json& j);

    // "NAME" or "animations/NAME.json" to the asset path; "" for names that leave the asset folders.
    static std::string asset_path(const std::string& name);

private:
    Json read_file(const Assets& assets, const std::string& path) const;

    std::recursive_mutex mutex_;  // a controller's file loads its clips while locked
    std::map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
    std::map<std::string, std::shared_ptr<const AnimationClip>> clips_;
};

}  // namespace horda
