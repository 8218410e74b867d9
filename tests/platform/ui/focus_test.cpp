// The focus that keys and gamepads move through a panel's buttons: the arithmetic of moving
// by the rectangles and of reading order, then on a headless world the current panel
// (FocusScope), its main action, stops that are hidden, locked or not the input's, steppers
// and links, the way back to a covered panel, clicks, the outline and held navigation.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusLinks.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/ui/UiProbe.h"
#include "tests/platform/ui/UiScene.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

using namespace ui;
using N = UiNavigation;

UiRect box(float x, float y, float w = 100, float h = 50) {
    return {{x - w / 2, y - h / 2}, {x + w / 2, y + h / 2}};
}

// A main menu's shape: a column, a row of two under it, a corner button far up left.
//   0 (640,400)
//   1 (640,300)
//   2 (540,200)  3 (740,200)
//   4 (100,650)
TEST(FocusNavigation, MovesToTheNearestControlThatWayPreferringItsRowOrColumn) {
    const std::vector<UiRect> r = {box(640, 400), box(640, 300), box(540, 200), box(740, 200), box(100, 650)};
    struct Case {
        int from;
        N d;
        int to;
    };
    const Case cases[] = {
        {0, N::Down, 1},  {1, N::Down, 2},  // a tie between the two below: the earlier
        {2, N::Right, 3}, {3, N::Left, 2}, {3, N::Up, 1},    {1, N::Up, 0},
        {0, N::Up, 4},    {4, N::Down, 0},  // far, but the only one that way / the nearest
        {2, N::Down, -1}, {2, N::Left, 4}, {4, N::Left, -1}, {0, N::Right, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(focus_navigation::spatial(r, c.from, c.d), c.to) << c.from << " " << int(c.d);
    // A button right beside wins over one further along its row's axis but off to the side.
    const std::vector<UiRect> fila = {box(100, 100), box(400, 100), box(250, 180)};
    EXPECT_EQ(focus_navigation::spatial(fila, 0, N::Right), 1);
    EXPECT_EQ(focus_navigation::spatial({box(0, 0)}, 0, N::Up), -1);
    EXPECT_EQ(focus_navigation::spatial(r, 9, N::Up), -1);
}

TEST(FocusNavigation, ReadingOrderGoesByRowsFromTheTopEachLeftToRight) {
    // A row whose controls are not quite level still reads as one row.
    const std::vector<UiRect> r = {box(740, 205), box(640, 300), box(540, 200), box(100, 650), box(900, 640)};
    EXPECT_EQ(focus_navigation::reading_order(r), (std::vector<int>{3, 4, 1, 2, 0}));
    EXPECT_EQ(focus_navigation::nearest(r, {720, 190}), 0);
    EXPECT_EQ(focus_navigation::nearest({}, {0, 0}), -1);
}

class Focus : public ::testing::Test {
protected:
    void SetUp() override {
        UiProbe::register_type(Registry::instance());
        tw.load_text(scene(escena()));
        input().set_device(InputDevice::Keyboard);
        tw.frames(1);
    }
    // On 1280 x 720 (canvas scale 1, centre 640,360): the menu's column Jugar, Tienda, Bloqueado
    // (locked), Oculto (inactive), Tactil (touch only), a stepper row (Menos, Mas), a dialog
    // that covers the menu, and a header outside the menu whose button joins it.
    static Json escena() {
        auto b = [](const std::string& name, float y, int n, Json extra = Json::object(), float x = 0) {
            return rect(name, {x, y}, {200, 60},
                        {image(), button({binding("/Receptor", "Recibir", n)}, extra)});
        };
        Json tactil = b("Tactil", -150, 5);
        tactil["components"].push_back({{"type", "InputVisibility"}, {"shown_with", {"Touch"}}});
        const Json fila = stretched("Volumen",
                                    {{{"type", "FocusStepper"},
                                      {"decrease", "/UI/Menu/Volumen/Menos"},
                                      {"increase", "/UI/Menu/Volumen/Mas"}}},
                                    {b("Menos", -240, 6, {}, -60), b("Mas", -240, 7, {}, 60)});
        return Json::array({
            canvas(
                "UI",
                {
                    stretched(
                        "Menu",
                        {{{"type", "FocusScope"}, {"first", {"/UI/Menu/Jugar"}}, {"also", {"/UI/Cabecera"}}}},
                        {b("Jugar", 150, 1), b("Tienda", 60, 2),
                         b("Bloqueado", -30, 3, {{"interactable", false}}), hidden(b("Oculto", -90, 4)),
                         tactil, fila}),
                    stretched("Cabecera", Json::array(), {b("Anuncio", 320, 8, {}, 500)}),
                    hidden(stretched("Dialogo", {{{"type", "FocusScope"}, {"first", {"/UI/Dialogo/No"}}}},
                                     {b("Si", 0, 10, {}, -120), b("No", 0, 11, {}, 120)})),
                }),
            {{"name", "Receptor"}, {"components", {probe()}}},
        });
    }
    UiSystem& ui() { return *tw->system<UiSystem>(); }
    Input& input() { return tw->system<InputSystem>()->input(); }
    std::string focus() { return ui().focused() ? ui().focused()->path() : "null"; }
    void go(N n) {
        ui().navigate(n);
        tw.frames(1);
    }
    std::vector<std::string>& recibido() { return tw.get<UiProbe>("/Receptor")->events; }
    // Commands of the draw list in the outline's colour.
    int outline() {
        int n = 0;
        for (const DrawCommand2D& c : ui().draw_list().commands())
            if (c.kind == DrawCommand2D::Kind::Rect && c.color == ui().focus_color) ++n;
        return n;
    }
    TestWorld tw;
};

TEST_F(Focus, StartsOnTheMainActionAndSkipsWhatCannotBePressed) {
    EXPECT_EQ(focus(), "/UI/Menu/Jugar");
    go(N::Down);
    EXPECT_EQ(focus(), "/UI/Menu/Tienda");
    go(N::Down);  // past the locked, the inactive and the touch-only button
    EXPECT_EQ(focus(), "/UI/Menu/Volumen");
    go(N::Down);
    EXPECT_EQ(focus(), "/UI/Menu/Volumen") << "nothing further down";
    go(N::Up);
    go(N::Submit);
    EXPECT_EQ(recibido(), (std::vector<std::string>{"Recibir 2"}));
    // The header's button belongs to the menu; Tab goes round in reading order.
    go(N::Up);
    go(N::Up);
    EXPECT_EQ(focus(), "/UI/Cabecera/Anuncio");
    const char* const tabs[] = {"/UI/Menu/Jugar", "/UI/Menu/Tienda", "/UI/Menu/Volumen",
                                "/UI/Cabecera/Anuncio"};
    for (const char* t : tabs) {
        go(N::Next);
        EXPECT_EQ(focus(), t);
    }
    go(N::Previous);
    EXPECT_EQ(focus(), "/UI/Menu/Volumen");

    // A finger plays: the touch-only button becomes a stop between Tienda and the row.
    input().set_device(InputDevice::Touch);
    tw.frames(1);
    go(N::Up);
    EXPECT_EQ(focus(), "/UI/Menu/Tactil");
    // The focused button is locked: the focus goes to the nearest stop.
    tw.get<Button>("/UI/Menu/Tactil")->interactable = false;
    tw.frames(1);
    EXPECT_EQ(focus(), "/UI/Menu/Volumen");
}

TEST_F(Focus, AStepperTakesLeftAndRightAndUpAndDownLeaveIt) {
    go(N::Down);
    go(N::Down);
    ASSERT_EQ(focus(), "/UI/Menu/Volumen");
    go(N::Left);
    go(N::Right);
    go(N::Right);
    go(N::Submit);  // no press button: nothing
    EXPECT_EQ(recibido(), (std::vector<std::string>{"Recibir 6", "Recibir 7", "Recibir 7"}));
    EXPECT_EQ(focus(), "/UI/Menu/Volumen");
    go(N::Up);
    EXPECT_EQ(focus(), "/UI/Menu/Tienda");
    // A link overrides the rectangles (and a link to no stop falls back to them).
    SceneObject* tienda = tw.find("/UI/Menu/Tienda");
    auto* links = tienda->add_component<FocusLinks>();
    links->down = tw.find("/UI/Menu/Jugar");
    links->up = tw.find("/UI/Menu/Bloqueado");
    tw.frames(1);
    go(N::Down);
    EXPECT_EQ(focus(), "/UI/Menu/Jugar");
    go(N::Down);
    go(N::Up);
    EXPECT_EQ(focus(), "/UI/Menu/Jugar");
}

TEST_F(Focus, ADialogTakesTheFocusAndGivesItBackWhereItWas) {
    go(N::Down);
    ASSERT_EQ(focus(), "/UI/Menu/Tienda");
    tw.find("/UI/Dialogo")->set_active(true);
    tw.frames(1);
    EXPECT_EQ(focus(), "/UI/Dialogo/No");
    go(N::Down);  // nothing of the menu under it
    EXPECT_EQ(focus(), "/UI/Dialogo/No");
    go(N::Left);
    EXPECT_EQ(focus(), "/UI/Dialogo/Si");
    tw.find("/UI/Dialogo")->set_active(false);
    tw.frames(1);
    EXPECT_EQ(focus(), "/UI/Menu/Tienda");
    // Shown again, it starts on its main action again.
    tw.find("/UI/Dialogo")->set_active(true);
    tw.frames(1);
    EXPECT_EQ(focus(), "/UI/Dialogo/No");
    // The menu hidden and shown again starts on its own.
    tw.find("/UI/Dialogo")->set_active(false);
    tw.find("/UI/Menu")->set_active(false);
    tw.frames(1);
    EXPECT_EQ(focus(), "null") << "no panel: no focus (play)";
    go(N::Submit);
    tw.find("/UI/Menu")->set_active(true);
    tw.frames(1);
    EXPECT_EQ(focus(), "/UI/Menu/Jugar");
    EXPECT_TRUE(recibido().empty());
    // A request (a panel that opens on a page of its own) wins over the main action.
    ui().request_focus(*tw.find("/UI/Menu/Volumen"));
    tw.frames(1);
    EXPECT_EQ(focus(), "/UI/Menu/Volumen");
}

TEST_F(Focus, TheOutlineShowsOnlyForKeysAndGamepadsAndAClickMovesTheFocus) {
    struct Case {
        InputDevice device;
        bool shown;
    };
    const Case cases[] = {{InputDevice::Touch, false},
                          {InputDevice::Mouse, false},
                          {InputDevice::Keyboard, true},
                          {InputDevice::Gamepad, true}};
    for (const Case& c : cases) {
        input().set_device(c.device);
        tw.frames(1);
        EXPECT_EQ(ui().focus_shown(), c.shown) << int(c.device);
        EXPECT_EQ(outline(), c.shown ? 4 : 0) << int(c.device);
    }
    // A click (here a finger's) on a stop puts the focus there; on the stepper's button, on the stepper.
    ui().pointer_down(0, {640, 360 + 60});
    ui().pointer_up(0, {640, 360 + 60});
    tw.frames(1);
    EXPECT_EQ(focus(), "/UI/Menu/Tienda");
    ui().pointer_down(0, {640 + 60, 360 - 240});
    ui().pointer_up(0, {640 + 60, 360 - 240});
    tw.frames(1);
    EXPECT_EQ(focus(), "/UI/Menu/Volumen");
    EXPECT_EQ(recibido(), (std::vector<std::string>{"Recibir 2", "Recibir 7"}));
}

// A page waiting for a control to bind holds the focus in the frame it asks and the next.
TEST_F(Focus, HeldNavigationIsDropped) {
    ui().hold_navigation(tw->time().frame());
    ui().navigate(N::Down);
    go(N::Submit);
    EXPECT_EQ(focus(), "/UI/Menu/Jugar");
    EXPECT_TRUE(recibido().empty());
    go(N::Submit);
    EXPECT_EQ(recibido(), (std::vector<std::string>{"Recibir 1"}));
}

}  // namespace
}  // namespace horda::test
