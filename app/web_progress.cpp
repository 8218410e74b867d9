// The web page's import of a progress file (its Import button): the bytes are checked
// with the game's own reader before they replace datos.dat, so a wrong file never costs
// the player the progress the browser holds. The page reloads afterwards and the game
// reads the new file as at any start.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <string>
#include <vector>

#include "game/flow/ProgressFileFormat.h"
#include "platform/core/World.h"
#include "platform/web/WebPage.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* horda_import_progress(const unsigned char* bytes, int size) {
    static std::string answer;
    horda::World* world = horda::page_world();
    if (!world) return "the game has not started";
    if (!bytes || size <= 0 || size > (1 << 20)) return "not a progress file (its size)";
    const ProgressFileFormat::Decoded d = ProgressFileFormat::decode(bytes, static_cast<size_t>(size));
    if (!d) {
        answer = "not a progress file: " + d.error;
        return answer.c_str();
    }
    answer = world->files().write_atomic(world->app().data_dir + "/datos.dat",
                                         std::vector<unsigned char>(bytes, bytes + size));
    return answer.c_str();
}
#endif
