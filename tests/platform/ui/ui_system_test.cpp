// The UI on a headless world: hit testing, buttons and their bindings, screen to local
// conversion on a scaled canvas, pointer and drag routing, the draw list, console commands.
#include <gtest/gtest.h>

#include "platform/automation/Console.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/ui/UiProbe.h"
#include "tests/platform/ui/UiScene.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

using namespace ui;

class UiTest : public ::testing::Test {
protected:
    void SetUp() override { UiProbe::register_type(Registry::instance()); }

    void set_screen(int w, int h, float sx, float sy, float sw, float sh) {
        AppServices& app = tw->app();
        app.screen_width = w;
        app.screen_height = h;
        app.safe_x = sx;
        app.safe_y = sy;
        app.safe_w = sw;
        app.safe_h = sh;
    }
    UiSystem& ui() { return *tw->system<UiSystem>(); }
    std::string target_at(Vec2 p) {
        SceneObject* o = ui().pointer_target(p);
        return o ? o->path() : "none";
    }
    void tap(Vec2 p, int id = pointer_ids::kMouseLeft) {
        ui().pointer_down(id, p);
        ui().pointer_up(id, p);
        tw.frames(1);
    }
    std::vector<std::string>& events(const std::string& path) { return tw.get<UiProbe>(path)->events; }

    TestWorld tw;
};

// On a 1280 x 720 screen the canvas is at scale 1 with its centre at (640, 360).
// BotonA covers x 540..740, y 310..410; Encima, drawn later, covers x 690..890.
Json overlapping_scene(Json boton_extra = Json::object()) {
    const Json bindings = Json::array({binding("/Receptor", "Recibir", 7)});
    return Json::array({
        canvas("UI",
               {
                   stretched("Fondo", {image(), probe()}),
                   rect("BotonA", {0, 0}, {200, 100}, {image(), button(bindings, boton_extra)},
                        {stretched("Etiqueta", {{{"type", "Text"}, {"text", "Jugar"}}})}),
                   rect("Encima", {150, 0}, {200, 100}, {image()}),
                   hidden(rect("Panel", {0, -200}, {300, 100}, {image()},
                               {rect("BotonOculto", {0, 0}, {100, 50}, {image(), probe()})})),
               }),
        {{"name", "Receptor"}, {"components", {probe()}}},
    });
}

TEST_F(UiTest, PressesReachTheTopMostVisibleElement) {
    tw.load_text(scene(overlapping_scene()));
    struct Case {
        Vec2 point;
        const char* target;
    };
    const Case hidden_panel[] = {
        {{560, 360}, "/UI/BotonA"},  // through its label, which lets pointers pass
        {{540, 310}, "/UI/BotonA"},  // first pixel inside
        {{689, 409}, "/UI/BotonA"},  // last pixel left free by Encima
        {{700, 360}, "none"},        // BotonA under Encima: Encima blocks and handles nothing
        {{745, 360}, "none"},       {{100, 100}, "/UI/Fondo"},
        {{640, 160}, "/UI/Fondo"},  // the hidden panel's button does not catch it
        {{1280, 360}, "none"},      // off the canvas
    };
    for (const Case& c : hidden_panel)
        EXPECT_EQ(target_at(c.point), c.target) << c.point.x << "," << c.point.y;

    tw.find("/UI/Panel")->set_active(true);
    EXPECT_EQ(target_at({640, 160}), "/UI/Panel/BotonOculto");
    EXPECT_EQ(target_at({495, 160}), "none");  // the panel's own image, no handler: blocks
    EXPECT_EQ(ui().raycast({495, 160})->object().path(), "/UI/Panel");

    // A label that catches pointers passes them on to the button it belongs to.
    tw.get<Text>("/UI/BotonA/Etiqueta")->raycast_target = true;
    EXPECT_EQ(ui().raycast({560, 360})->object().path(), "/UI/BotonA/Etiqueta");
    EXPECT_EQ(target_at({560, 360}), "/UI/BotonA");

    // Taps: the covered part of the button does nothing; the free part clicks.
    tap({700, 360});
    EXPECT_TRUE(events("/Receptor").empty());
    tap({560, 360});
    EXPECT_EQ(events("/Receptor"), (std::vector<std::string>{"Recibir 7"}));
}

TEST_F(UiTest, DisabledButtonIgnoresTapsAndCodeClicksButStillBlocks) {
    tw.load_text(scene(overlapping_scene({{"interactable", false}})));
    Button* boton = tw.get<Button>("/UI/BotonA");
    tap({560, 360});
    EXPECT_FALSE(boton->click());
    EXPECT_TRUE(events("/Receptor").empty());
    EXPECT_TRUE(events("/UI/Fondo").empty());  // the disabled button still covers the background
    EXPECT_FALSE(boton->pressed());

    // Pressed while disabled, released after it was enabled: no click from that press.
    ui().pointer_down(1, {560, 360});
    tw.frames(1);
    boton->interactable = true;
    ui().pointer_up(1, {560, 360});
    tw.frames(1);
    EXPECT_EQ(events("/Receptor"), (std::vector<std::string>{}));

    tap({560, 360});
    EXPECT_TRUE(boton->click());
    EXPECT_EQ(events("/Receptor"), (std::vector<std::string>{"Recibir 7", "Recibir 7"}));

    // A button on a hidden object cannot be clicked from code either.
    tw.find("/UI/BotonA")->set_active(false);
    EXPECT_FALSE(boton->click());
    EXPECT_EQ(events("/Receptor").size(), 2u);
}

TEST_F(UiTest, ClickBindingsRunInOrderEachWithItsArgument) {
    const Json bindings = Json::array({
        binding("/Receptor", "Recibir", 3),
        binding("/Receptor", "RecibirReal", 2.5),
        binding("/Receptor", "RecibirTexto", "Nivel2"),
        binding("/Receptor", "RecibirBool", true),
        binding("/Otro", "Avisar"),
    });
    tw.load_text(scene(Json::array({
        canvas("UI", {rect("Boton", {0, 0}, {200, 100}, {image(), button(bindings)})}),
        {{"name", "Receptor"}, {"components", {probe()}}},
        {{"name", "Otro"}, {"components", {probe()}}},
    })));
    tap({640, 360}, 0);
    EXPECT_EQ(events("/Receptor"), (std::vector<std::string>{"Recibir 3", "RecibirReal 2.500000",
                                                             "RecibirTexto Nivel2", "RecibirBool true"}));
    EXPECT_EQ(events("/Otro"), (std::vector<std::string>{"Avisar"}));

    // A tap that slides off the button before it lifts is no click.
    ui().pointer_down(0, {640, 360});
    ui().pointer_move(0, {1000, 360});
    ui().pointer_up(0, {1000, 360});
    tw.frames(1);
    EXPECT_EQ(events("/Otro").size(), 1u);
}

TEST_F(UiTest, PointerEventsWaitForTheNextFrame) {
    tw.load_text(scene(overlapping_scene()));
    tw.frames(1);
    ui().pointer_down(-1, {560, 360});
    ui().pointer_up(-1, {560, 360});
    EXPECT_TRUE(events("/Receptor").empty());
    tw.frames(1);
    EXPECT_EQ(events("/Receptor").size(), 1u);
}

TEST_F(UiTest, ScreenToLocalOnAScaledCanvasInsideTheSafeArea) {
    // 2560 x 1440 is twice the reference; a notch takes 100 px on the left and 60 on the right.
    set_screen(2560, 1440, 100, 0, 2400, 1440);
    tw.load_text(scene(Json::array(
        {canvas("UI", {
                          rect("AbajoIzquierda", {10, 20}, {100, 50}, {image()}, Json::array(),
                               {{"anchor_min", {0, 0}}, {"anchor_max", {0, 0}}, {"pivot", {0, 0}}}),
                          rect("ArribaDerecha", {0, 0}, {100, 50}, {image()}, Json::array(),
                               {{"anchor_min", {1, 1}}, {"anchor_max", {1, 1}}, {"pivot", {1, 1}}}),
                          rect("Centro", {0, 0}, {100, 50}, {image()}),
                      })})));
    const Canvas* c = tw.get<Canvas>("/UI");
    EXPECT_FLOAT_EQ(c->scale_factor(), 2);
    EXPECT_EQ(c->size(), Vec2(1200, 720));

    struct Case {
        const char* path;
        Vec2 screen;
        Vec2 local;
        bool inside;
    };
    const Case cases[] = {
        // Pivot at the safe area's corner (100, 0) + 2 x (10, 20).
        {"/UI/AbajoIzquierda", {120, 40}, {0, 0}, true},
        {"/UI/AbajoIzquierda", {220, 90}, {50, 25}, true},
        {"/UI/AbajoIzquierda", {119, 40}, {-0.5f, 0}, false},
        {"/UI/AbajoIzquierda", {320, 140}, {100, 50}, false},
        // Pivot at the safe area's top-right corner (2500, 1440).
        {"/UI/ArribaDerecha", {2499, 1439}, {-0.5f, -0.5f}, true},
        {"/UI/ArribaDerecha", {2520, 1400}, {10, -20}, false},  // under the notch
        // Centre of the safe area: x 1300.
        {"/UI/Centro", {1300, 720}, {0, 0}, true},
        {"/UI/Centro", {1200, 670}, {-50, -25}, true},
        {"/UI/Centro", {1199, 670}, {-50.5f, -25}, false},
    };
    for (const Case& k : cases) {
        const RectTransform* rt = tw.get<RectTransform>(k.path);
        Vec2 local{-999};
        ASSERT_TRUE(screen_point_to_local_point_in_rectangle(*rt, k.screen, local)) << k.path;
        EXPECT_NEAR(local.x, k.local.x, 1e-3f) << k.path << " " << k.screen.x;
        EXPECT_NEAR(local.y, k.local.y, 1e-3f) << k.path << " " << k.screen.y;
        EXPECT_EQ(rectangle_contains_screen_point(*rt, k.screen), k.inside) << k.path << " " << k.screen.x;
    }

    // The screen turns (new size and safe area): the next frame lays out again.
    set_screen(1280, 720, 0, 0, 1280, 720);
    tw.frames(1);
    EXPECT_FLOAT_EQ(c->scale_factor(), 1);
    EXPECT_TRUE(rectangle_contains_screen_point(*tw.get<RectTransform>("/UI/AbajoIzquierda"), {10, 20}));
}

TEST_F(UiTest, DragStaysWithTheElementWhereItBegan) {
    tw.load_text(
        scene(Json::array({canvas("UI", {
                                            stretched("Fondo", {image(), probe()}),
                                            rect("Palanca", {-300, 0}, {100, 100}, {image(), probe()}),
                                        })})));
    UiSystem& u = ui();
    u.pointer_down(3, {340, 360});
    u.pointer_move(3, {345, 360});  // under the drag threshold
    tw.frames(1);
    EXPECT_EQ(events("/UI/Palanca"), (std::vector<std::string>{"down 3 (340,360)"}));

    u.pointer_move(3, {400, 360});
    u.pointer_move(3, {900, 500});  // far outside the stick, over the background
    // Meanwhile the mouse taps the background.
    u.pointer_down(-1, {100, 100});
    u.pointer_up(-1, {100, 100});
    tw.frames(1);
    u.pointer_up(3, {900, 500});
    tw.frames(1);

    EXPECT_EQ(events("/UI/Palanca"),
              (std::vector<std::string>{"down 3 (340,360)", "drag 3 (400,360)", "drag 3 (900,500)",
                                        "up 3 (900,500)", "end_drag 3 (900,500)"}));
    const auto& drags = tw.get<UiProbe>("/UI/Palanca")->drags;
    ASSERT_EQ(drags.size(), 2u);
    EXPECT_EQ(drags[0].delta, Vec2(55, 0));
    EXPECT_EQ(drags[1].delta, Vec2(500, 140));
    EXPECT_EQ(drags[1].press_position, Vec2(340, 360));
    EXPECT_EQ(events("/UI/Fondo"),
              (std::vector<std::string>{"down -1 (100,100)", "up -1 (100,100)", "click -1 (100,100)"}));
}

TEST_F(UiTest, ElementHiddenDuringADragStillGetsItsUpAndEndOfDrag) {
    tw.load_text(
        scene(Json::array({canvas("UI", {stretched("Fondo", {image(), probe()}),
                                         rect("Palanca", {0, 0}, {100, 100}, {image(), probe()})})})));
    ui().pointer_down(0, {640, 360});
    ui().pointer_move(0, {700, 360});
    tw.frames(1);
    tw.find("/UI/Palanca")->set_active(false);
    ui().pointer_move(0, {720, 360});
    ui().pointer_up(0, {720, 360});
    tw.frames(1);
    EXPECT_EQ(events("/UI/Palanca"), (std::vector<std::string>{"down 0 (640,360)", "drag 0 (700,360)",
                                                               "up 0 (720,360)", "end_drag 0 (720,360)"}));
    EXPECT_TRUE(events("/UI/Fondo").empty());
}

// The UI keeps its walk of each canvas between frames: every change to the tree (an
// element moved to another parent, added, destroyed or removed) shows in the next draw
// list and layout, and hiding or showing needs no new walk.
TEST_F(UiTest, DrawListFollowsEveryChangeToTheTree) {
    tw.load_text(scene(
        Json::array({canvas("UI", {rect("A", {-300, 0}, {10, 10}, {image({{"color", "#ff0000"}})}),
                                   rect("B", {300, 0}, {20, 20}, {image({{"color", "#00ff00"}})}),
                                   rect("Panel", {0, 0}, {400, 400}, Json::array(),
                                        {rect("C", {0, 0}, {30, 30}, {image({{"color", "#0000ff"}})})})})})));
    auto widths = [&] {
        tw.frames(1);
        std::vector<float> w;
        for (const auto& c : ui().draw_list().commands()) w.push_back(c.rect.w);
        return w;
    };
    using V = std::vector<float>;
    EXPECT_EQ(widths(), (V{10, 20, 30}));
    tw.find("/UI/A")->set_parent(tw.find("/UI/Panel"), false);  // now after C, laid out in the panel
    EXPECT_EQ(widths(), (V{20, 30, 10}));
    EXPECT_FLOAT_EQ(tw.find("/UI/Panel/A")->get_component<RectTransform>()->world_rect().min.x,
                    640 - 300 - 5);
    tw.find("/UI/Panel")->set_active(false);
    EXPECT_EQ(widths(), (V{20}));
    tw.find("/UI/Panel")->set_active(true);
    SceneObject* d = tw->create_object("D", tw.find("/UI"));
    d->add_component<RectTransform>()->size_delta = Vec2(40);
    d->add_component<Image>();
    EXPECT_EQ(widths(), (V{20, 30, 10, 40}));
    tw->destroy(tw.find("/UI/B"));
    EXPECT_EQ(widths(), (V{30, 10, 40}));
    tw->destroy(tw.find("/UI/Panel/C")->get_component<Image>());
    EXPECT_EQ(widths(), (V{10, 40}));
}

TEST_F(UiTest, DrawListHoldsVisibleElementsInHierarchyOrderTopLeftPixels) {
    tw.load_text(scene(Json::array({canvas(
        "UI", {
                  stretched("Fondo", {image({{"color", {0, 0, 0, 1}}})}),
                  rect("Boton", {0, 100}, {200, 80},
                       {image({{"corner_radius", 12}}), button(Json::array(), {{"interactable", false}})},
                       {stretched("Etiqueta", {{{"type", "Text"}, {"text", "Tienda"}, {"font_size", 30}}})}),
                  rect("Icono", {-400, 0}, {64, 64}, {image({{"texture", "textures/icono.png"}})}),
                  rect("Barra", {0, -200}, {400, 20},
                       {{{"type", "Slider"}, {"value", 0.25}, {"color", "#ff0000"}}}),
                  hidden(rect("Panel", {0, 0}, {300, 300}, {image()})),
              })})));
    tw.frames(1);
    const auto& cmds = ui().draw_list().commands();
    ASSERT_EQ(cmds.size(), 5u);
    using K = DrawCommand2D::Kind;
    EXPECT_EQ(cmds[0].kind, K::Rect);
    EXPECT_EQ(cmds[0].rect.w, 1280);
    EXPECT_EQ(cmds[0].color, (Color{0, 0, 0, 1}));

    // The button: centre (640, 460) bottom-up is y 260 top-down; 200 x 80.
    EXPECT_EQ(cmds[1].kind, K::RoundedRect);
    EXPECT_FLOAT_EQ(cmds[1].rect.x, 540);
    EXPECT_FLOAT_EQ(cmds[1].rect.y, 220);
    EXPECT_FLOAT_EQ(cmds[1].rect.w, 200);
    EXPECT_FLOAT_EQ(cmds[1].rect.h, 80);
    EXPECT_FLOAT_EQ(cmds[1].corner_radius, 12);
    EXPECT_EQ(cmds[1].color, (Color{0.78f, 0.78f, 0.78f, 0.5f}));  // disabled look

    EXPECT_EQ(cmds[2].kind, K::Text);
    EXPECT_EQ(cmds[2].text, "Tienda");
    EXPECT_FLOAT_EQ(cmds[2].font_size, 30);
    EXPECT_FLOAT_EQ(cmds[2].rect.y, 220);

    EXPECT_EQ(cmds[3].kind, K::Image);
    EXPECT_EQ(cmds[3].texture, "textures/icono.png");

    // The slider's own fill: a quarter of 400 from the left, at y 560 - 10 top-down.
    EXPECT_EQ(cmds[4].kind, K::Rect);
    EXPECT_FLOAT_EQ(cmds[4].rect.x, 440);
    EXPECT_FLOAT_EQ(cmds[4].rect.w, 100);
    EXPECT_FLOAT_EQ(cmds[4].rect.y, 550);
    EXPECT_EQ(cmds[4].color, (Color{1, 0, 0, 1}));

    // Twice the screen: everything doubles, texts too.
    set_screen(2560, 1440, 0, 0, 2560, 1440);
    tw.frames(1);
    EXPECT_FLOAT_EQ(ui().draw_list().commands()[1].rect.w, 400);
    EXPECT_FLOAT_EQ(ui().draw_list().commands()[2].font_size, 60);
}

TEST_F(UiTest, SliderFillChildFollowsTheValueWithinItsBar) {
    tw.load_text(scene(
        Json::array({canvas("UI", {rect("Barra", {0, 0}, {400, 20},
                                        {image(), {{"type", "Slider"}, {"fill_rect", "/UI/Barra/Relleno"}}},
                                        {stretched("Relleno", {image({{"color", "#00ff00"}})})})})})));
    Slider* barra = tw.get<Slider>("/UI/Barra");
    const RectTransform* relleno = tw.get<RectTransform>("/UI/Barra/Relleno");
    struct Case {
        float value;
        Slider::Direction direction;
        float left, right, bottom, top;  // the fill in screen pixels
    };
    using D = Slider::Direction;
    const Case cases[] = {
        {0.25f, D::LeftToRight, 440, 540, 350, 370}, {0.25f, D::RightToLeft, 740, 840, 350, 370},
        {0.5f, D::BottomToTop, 440, 840, 350, 360},  {0.5f, D::TopToBottom, 440, 840, 360, 370},
        {1.5f, D::LeftToRight, 440, 840, 350, 370},  // shown clamped; the field keeps what was set
        {-1.0f, D::LeftToRight, 440, 440, 350, 370},
    };
    for (const Case& c : cases) {
        barra->value = c.value;
        barra->direction = c.direction;
        tw.frames(1);
        const UiRect r = relleno->world_rect();
        EXPECT_NEAR(r.min.x, c.left, 1e-3f) << c.value;
        EXPECT_NEAR(r.max.x, c.right, 1e-3f) << c.value;
        EXPECT_NEAR(r.min.y, c.bottom, 1e-3f) << c.value;
        EXPECT_NEAR(r.max.y, c.top, 1e-3f) << c.value;
        EXPECT_EQ(barra->value, c.value);
    }
    // With a fill child the slider draws nothing of its own: bar and fill only.
    EXPECT_EQ(ui().draw_list().commands().size(), 2u);
}

TEST_F(UiTest, CodeMovingAUiObjectThroughItsTransformIsKept) {
    tw.load_text(scene(Json::array({canvas("UI", {rect("Base", {-400, -200}, {200, 200}, {image()},
                                                       {rect("Perilla", {0, 0}, {80, 80}, {image()})})})})));
    SceneObject* perilla = tw.find("/UI/Base/Perilla");
    // World positions of UI objects are screen pixels.
    EXPECT_EQ(perilla->position(), Vec3(240, 160, 0));
    perilla->set_local_position(Vec3(30, -40, 0));
    tw.frames(2);
    EXPECT_EQ(perilla->local_position(), Vec3(30, -40, 0));
    EXPECT_EQ(tw.get<RectTransform>("/UI/Base/Perilla")->anchored_position, Vec2(30, -40));
    perilla->set_position(Vec3(240, 160, 0));
    tw.frames(1);
    EXPECT_NEAR(perilla->local_position().x, 0, 1e-4f);
    EXPECT_EQ(ui().draw_list().commands()[1].rect.x, 200);
}

TEST_F(UiTest, ConsoleClicksButtonsAndReadsLabels) {
    tw.load_text(scene(overlapping_scene()));
    Console console(tw.world(), [this](float dt) { tw->frame(dt); });
    tw.get<Text>("/UI/BotonA/Etiqueta")->text = "Deaths: 3";
    struct Case {
        const char* line;
        const char* printed;
    };
    const Case cases[] = {
        {"click /UI/BotonA", "ok"},
        {"text /UI/BotonA/Etiqueta", "Deaths: 3"},
        {"click /UI/Nada", "error: no object at /UI/Nada"},
        {"click /UI/Fondo", "error: /UI/Fondo has no Button"},
        {"text /UI/Fondo", "error: /UI/Fondo has no Text"},
        {"click", "error: usage: click PATH"},
    };
    for (const Case& c : cases) EXPECT_EQ(console.execute(c.line).text, c.printed) << c.line;
    EXPECT_EQ(events("/Receptor"), (std::vector<std::string>{"Recibir 7"}));

    tw.get<Button>("/UI/BotonA")->interactable = false;
    EXPECT_EQ(console.execute("click /UI/BotonA").text, "error: /UI/BotonA is not interactable");
    tw.get<Button>("/UI/BotonA")->interactable = true;
    tw.find("/UI")->set_active(false);
    EXPECT_EQ(console.execute("click /UI/BotonA").text, "error: /UI/BotonA is not active");
    EXPECT_EQ(events("/Receptor").size(), 1u);
}

}  // namespace
}  // namespace horda::test
