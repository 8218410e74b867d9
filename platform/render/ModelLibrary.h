#pragma once
// Models by name ("zombie_a" is assets/models/zombie_a.glb), each read once and shared
// by every object that draws it. Scene loads may run off the main thread: look-ups
// are locked, and nothing here touches GL.
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/model/Model.h"

namespace horda {

class Assets;

class ModelLibrary {
public:
    // Throws std::runtime_error naming the file and why it is refused.
    std::shared_ptr<const Model> get(const Assets& assets, const std::string& name);

    // Memory the baked clips of every model read so far take.
    size_t baked_bytes();

    // "models/NAME.glb" for a plain name (letters, digits, '_', '-'); "" for any other.
    static std::string asset_path(const std::string& name);

private:
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const Model>> models_;
};

}  // namespace horda
