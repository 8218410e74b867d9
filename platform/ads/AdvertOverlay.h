#pragma once
// What the stand-in advertising service shows on screen while an advert "plays": a
// full-screen shade that swallows every press, and inside the safe area a frame with
// the placement's title, the seconds left, a close button (usable once the countdown
// is over) and, for skippable placements, a skip button. Built in code by the
// service, kept across scene loads, shown and hidden with the advert:
//
//   /AdvertOverlay                      this component (operations close, skip)
//     Backdrop  (canvas, whole screen)  Shade
//     Panel     (canvas, safe area)     Frame/Title, Frame/Placement, Frame/Countdown,
//                                       Frame/Hint, Close/Label, Skip/Label
//
// No level data: nothing places it in a scene.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace horda {

class Registry;
class World;

class AdvertOverlay : public Component {
public:
    static constexpr int kSortOrder = 1000;  // above every scene canvas
    static constexpr const char* kName = "AdvertOverlay";
    static constexpr float kButtonOffset = 200;  // of the close and skip buttons from the middle

    static void register_type(Registry& r);
    // Builds the overlay (hidden) at the root of the objects kept across loads.
    static AdvertOverlay& create(World& world);

    // Shows it with the placement's title, or updates what it shows.
    void show(const std::string& title, bool skippable);
    void refresh(float remaining, bool can_close);
    void hide();

    // The buttons' operations: hand the press to the service.
    void close();
    void skip();

    const Text* placement_label() const { return placement_.get(); }
    const Text* countdown_label() const { return countdown_.get(); }
    Button* close_button() const { return close_.get(); }
    Button* skip_button() const { return skip_.get(); }

private:
    Ref<Text> placement_;
    Ref<Text> countdown_;
    Ref<Text> hint_;
    Ref<Button> close_;
    Ref<Button> skip_;
};

}  // namespace horda
