#pragma once
// The device's own vibration motor (a phone's, or a joystick's that is no gamepad),
// through SDL_Haptic's simple rumble. Owns the SDL haptic subsystem while it runs.
// Gamepads rumble through GameControllers.
#include <SDL.h>

#include <memory>

namespace horda {

class PhoneHaptic {
public:
    PhoneHaptic() = default;
    ~PhoneHaptic();
    PhoneHaptic(const PhoneHaptic&) = delete;
    PhoneHaptic& operator=(const PhoneHaptic&) = delete;

    // Opens the first haptic device that can rumble (once); false when there is none.
    bool open();
    bool present() const { return haptic_ != nullptr; }
    // `strength` 0..1 for `milliseconds`.
    void rumble(float strength, unsigned milliseconds);

private:
    struct Closer {
        void operator()(SDL_Haptic* h) const { SDL_HapticClose(h); }
    };
    std::unique_ptr<SDL_Haptic, Closer> haptic_;
    bool started_ = false, tried_ = false;
};

}  // namespace horda
