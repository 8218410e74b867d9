/*
 * Loads models by name and hands the same shared instance to later callers. get() turns the name
 * into a path, then under the lock returns the stored model or resolves, reads and parses the
 * file, throwing at the first step that fails.
 */
#include "platform/render/ModelLibrary.h"

#include <cctype>
#include <stdexcept>

#include "platform/core/Files.h"
#include "platform/core/Services.h"
#include "platform/model/ModelFile.h"

namespace horda {

std::string ModelLibrary::asset_path(const std::string& name) {
    if (name.empty()) return {};
    // Dots and slashes are refused, so "../x" yields an empty path.
    for (const char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return {};
    return "models/" + name + ".glb";
}

size_t ModelLibrary::baked_bytes() {
    std::lock_guard lock(mutex_);
    size_t bytes = 0;
    for (const auto& [path, model] : models_) bytes += model->baked_bytes();
    return bytes;
}

std::shared_ptr<const Model> ModelLibrary::get(const Assets& assets, const std::string& name) {
    const std::string path = asset_path(name);
    if (path.empty())
        throw std::runtime_error("'" + name + "' is not a model name (letters, digits, _ and -)");
    // Held through reading and parsing, so simultaneous requests for one model read it once.
    std::lock_guard lock(mutex_);
    if (auto it = models_.find(path); it != models_.end()) return it->second;
    const std::string file = assets.resolve(path);
    if (file.empty()) throw std::runtime_error("no model file " + path);
    std::string error;
    const auto bytes = Files().read_at_most(file, ModelFile::kMaxFileBytes, error);
    if (!bytes) throw std::runtime_error(file + ": " + error);
    auto model = ModelFile::parse(*bytes, name, error);
    if (!model) throw std::runtime_error(file + ": " + error);
    // Stored only on success, so a failed load is tried again next time.
    models_[path] = model;
    return model;
}

}  // namespace horda
