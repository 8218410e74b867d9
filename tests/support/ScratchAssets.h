#pragma once
// A temporary asset folder for tests that need scene or template files of their own
// (files the loaders read by name): written on demand, removed with the object.
#include <string>

#include "tests/support/TempDir.h"

namespace horda {
class World;
}

namespace horda::test {

class ScratchAssets {
public:
    ScratchAssets();
    ~ScratchAssets();
    ScratchAssets(const ScratchAssets&) = delete;
    ScratchAssets& operator=(const ScratchAssets&) = delete;

    const std::string& root() const { return root_; }
    // Writes `text` to ROOT/relative ("scenes/X.json", "prefabs/Y.json").
    void write(const std::string& relative, const std::string& text) const;
    // Puts this folder first among the world's asset roots.
    void search_first(World& world) const;

private:
    TempDir dir_;
    std::string root_;
};

}  // namespace horda::test
