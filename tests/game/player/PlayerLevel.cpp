/*
 * Loads the player test level from a JSON fixture and steps it frame by frame. The fixture is
 * edited as text before the world parses it, so a test's changes are in place from the level's
 * first frame.
 */
#include "tests/game/player/PlayerLevel.h"

#include <fstream>
#include <sstream>

#include "platform/ads/StandInAdService.h"
#include "platform/ui/Text.h"

namespace horda::test {

// A file that can't be opened gives an empty string, not a failure here.
std::string read_fixture(const std::string& relative) {
    std::ifstream in(std::string(HORDA_TEST_FIXTURES "/") + relative);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Only the first match changes. A missing one fails the test but returns just from this function,
// so the caller carries on with the text unedited.
void replace_once(std::string& text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

void set_quantity(std::string& level, int cantidad) {
    replace_once(level, "\"Cantidad\": 2", "\"Cantidad\": " + std::to_string(cantidad));
}

void PlayerLevel::SetUp() { reset_run_state(); }

size_t PlayerLevel::adverts_shown() const {
    return StandInAdService::of(const_cast<TestWorld&>(tw).world()).shown_count();
}

void PlayerLevel::load_level(const std::function<void(std::string&)>& edit) {
    std::string text = read_fixture("player/nivel_prueba.json");
    if (edit) edit(text);
    tw.load_text(text, "NivelPrueba");
}

std::string PlayerLevel::text(const std::string& path) const {
    const Text* label = tw.get<Text>(path);
    return label ? label->text : "<no label>";
}

// The condition is checked before each frame and once after the last, so one that already holds
// costs no frame.
bool PlayerLevel::run_until(const std::function<bool()>& done, int max_frames) {
    for (int i = 0; i < max_frames; ++i) {
        if (done()) return true;
        tw.frames(1);
    }
    return done();
}

// One kill per frame lets the level's logic see every count: from 2 to 5 it runs frames at 3, 4
// and 5.
void PlayerLevel::count_kills_to(int kills) {
    while (jugador().CantidadMuertes < kills) {
        ++jugador().CantidadMuertes;
        tw.frames(1);
    }
}

}  // namespace horda::test
