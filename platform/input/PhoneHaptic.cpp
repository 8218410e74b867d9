/*
 * Searches once for a haptic device that can play SDL's simple rumble and keeps it open; later
 * calls to open only report the result.
 */
#include "platform/input/PhoneHaptic.h"

namespace horda {

PhoneHaptic::~PhoneHaptic() {
    haptic_.reset();
    if (started_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

bool PhoneHaptic::open() {
    if (tried_) return present();
    tried_ = true;
    started_ = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
    if (!started_) return false;
    for (int i = 0; i < SDL_NumHaptics() && !haptic_; ++i) {
        std::unique_ptr<SDL_Haptic, Closer> h(SDL_HapticOpen(i));
        // A device failing a test is closed when h goes out of scope, and the search goes on.
        if (h && SDL_HapticRumbleSupported(h.get()) == SDL_TRUE && SDL_HapticRumbleInit(h.get()) == 0)
            haptic_ = std::move(h);
    }
    return present();
}

void PhoneHaptic::rumble(float strength, unsigned milliseconds) {
    if (haptic_) SDL_HapticRumblePlay(haptic_.get(), strength, milliseconds);
}

}  // namespace horda
