// Writes the game's generated sounds as mono Ogg Vorbis files (tools/synth/OggVorbis.h).
//   synth [--prune] OUTPUT_DIR
// --prune also removes the .ogg and .wav files directly in OUTPUT_DIR that are no sound of
// the list (left by an older build, which wrote WAV), so a build never plays a sound the
// synthesiser no longer makes.
// Every sound comes from a fixed seed, so the output is the same on every run of the
// same build. The sounds are rendered on a few threads; each has its own seed, so the
// order they finish in changes nothing.
#include <atomic>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/core/Files.h"
#include "tools/synth/OggVorbis.h"
#include "tools/synth/Recipes.h"

int main(int argc, char** argv) {
    const bool prune = argc == 3 && std::string(argv[1]) == "--prune";
    if ((argc != 2 && !prune) || std::string(argv[argc - 1]).rfind("--", 0) == 0) {
        std::fprintf(stderr, "usage: synth [--prune] OUTPUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[argc - 1];
    horda::Files files;
    if (!files.make_dirs(dir)) {
        std::fprintf(stderr, "synth: cannot create %s\n", dir.c_str());
        return 1;
    }
    const std::vector<synth::Recipe> recipes = synth::recipes();
    std::vector<std::string> errors(recipes.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < recipes.size(); i = next++) {
            const std::string path = dir + "/" + recipes[i].name + ".ogg";
            try {
                errors[i] = files.write_atomic(path, synth::encode_sound(synth::render(recipes[i], i)));
            } catch (const std::exception& e) {
                errors[i] = path + ": " + e.what();
            }
        }
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) {
        try {
            pool.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no threads here (a build without them): this one renders the rest
        }
    }
    work();
    for (std::thread& t : pool) t.join();
    int status = 0;
    if (prune) {
        std::set<std::string> made;
        for (const synth::Recipe& r : recipes) made.insert(r.name + ".ogg");
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            const std::string name = entry.path().filename().string();
            if (!entry.is_regular_file() || entry.is_symlink() || made.count(name)) continue;
            if (entry.path().extension() != ".ogg" && entry.path().extension() != ".wav") continue;
            std::error_code removed;
            std::filesystem::remove(entry.path(), removed);
            if (removed)
                std::fprintf(stderr, "synth: cannot remove %s: %s\n", entry.path().c_str(),
                             removed.message().c_str());
        }
    }
    for (const std::string& e : errors)
        if (!e.empty()) {
            std::fprintf(stderr, "synth: %s\n", e.c_str());
            status = 1;
        }
    return status;
}
