/*
 * Loads clips and controllers from JSON files by name and keeps them, so that later requests share
 * one read-only object. A name becomes a path, the path is the cache key, and the file is read and
 * parsed on a miss. Controllers obtain their clips through the same clip cache. Both caches are
 * used under mutex_.
 */
#include "platform/animation/AnimationLibrary.h"

#include "platform/core/AssetName.h"
#include "platform/core/Files.h"
#include "platform/core/Services.h"

namespace horda {

std::string AnimationLibrary::asset_path(const std::string& name) {
    // The empty result is how clip and controller learn that the name was refused.
    if (!valid_asset_name(name, true)) return {};
    std::string path = name.find('/') == std::string::npos ? "animations/" + name : name;
    // Among accepted names, Walk and Walk.json both become animations/Walk.json and share one
    // cache entry. The size test comes first because size() - 5 would wrap around for a shorter
    // path.
    if (path.size() < 5 || path.compare(path.size() - 5, 5, ".json") != 0) path += ".json";
    return path;
}

Json AnimationLibrary::read_file(const Assets& assets, const std::string& path) const {
    const std::string full = assets.resolve(path);
    if (full.empty()) throw AnimationDataError("no animation file " + path);
    const auto text = read_text_file(full);
    if (!text) throw AnimationDataError(full + ": cannot read");
    try {
        // The flags keep exceptions on and let the files contain comments.
        return Json::parse(*text, nullptr, true, true);
    } catch (const Json::exception& e) {  // syntax, and numbers too large for a double
        throw AnimationDataError(full + ": malformed JSON: " + e.what());
    }
}

std::shared_ptr<const AnimationClip> AnimationLibrary::clip(const Assets& assets, const std::string& name) {
    const std::string path = asset_path(name);
    if (path.empty()) throw AnimationDataError("'" + name + "' is not a clip name inside the asset folders");
    // Held through reading and parsing, so two threads that ask for the same clip do not both load
    // it.
    std::lock_guard lock(mutex_);
    // A hit does not look at the file again, so edits made after loading are not seen through this
    // entry.
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    // Outside the try block because the errors of read_file already name the file, while those of
    // from_json name a place inside the data.
    const Json j = read_file(assets, path);
    try {
        auto clip = std::make_shared<const AnimationClip>(AnimationClip::from_json(j, name));
        // Stored after parsing succeeded, so a refused clip leaves no entry and the next request
        // reads the file again. The clip keeps the name of the request that loaded it.
        clips_[path] = clip;
        return clip;
    } catch (const AnimationDataError& e) {
        throw AnimationDataError(path + ": " + e.what());
    }
}

std::shared_ptr<const AnimatorController> AnimationLibrary::parse_controller(const Assets& assets,
                                                                             const Json& j) {
    // The callback runs clip, which locks mutex_ while controller already holds it, so the mutex
    // has to allow a second lock by the same thread. It also refers to assets, which must outlive
    // the parsing.
    return std::make_shared<const AnimatorController>(
        AnimatorController::from_json(j, [this, &assets](const std::string& n) { return clip(assets, n); }));
}

std::shared_ptr<const AnimatorController> AnimationLibrary::controller(const Assets& assets,
                                                                       const std::string& name) {
    const std::string path = asset_path(name);
    if (path.empty())
        throw AnimationDataError("'" + name + "' is not a controller name inside the asset folders");
    std::lock_guard lock(mutex_);
    if (auto it = controllers_.find(path); it != controllers_.end()) return it->second;
    const Json j = read_file(assets, path);
    try {
        auto c = parse_controller(assets, j);
        // As with clips, a controller enters the cache once it has been parsed completely.
        controllers_[path] = c;
        return c;
    } catch (const AnimationDataError& e) {
        throw AnimationDataError(path + ": " + e.what());
    }
}

}  // namespace horda
