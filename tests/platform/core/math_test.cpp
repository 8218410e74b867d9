// Transform conventions, Euler angles, number text and link filtering.
#include <gtest/gtest.h>

#include "platform/core/Format.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"

namespace horda {
namespace {

// Compares axis by axis, so a failure names the component that is off. The tolerance absorbs float
// rounding from the sines and cosines behind the rotated vectors.
void expect_vec(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Euler, ConventionsOfTheWorld) {
    struct Case {
        Vec3 euler;
        Vec3 forward;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}},
        {{0, 90, 0}, {1, 0, 0}},               // positive yaw turns right
        {{30, 0, 0}, {0, -0.5f, 0.8660254f}},  // positive pitch looks down
        {{0, 0, 45}, {0, 0, 1}},               // roll keeps the forward direction
        {{0, 180, 0}, {0, 0, -1}},
    };
    // Each case turns about one axis at most, so the table fixes the sign of each angle but not
    // the order in which they combine. A pitch of 30 gives y = -sin 30 = -0.5 and z = cos 30 =
    // 0.866.
    for (const auto& c : cases) expect_vec(quat_from_euler(c.euler) * kForward, c.forward);
}

TEST(Euler, RoundTripsInZeroTo360) {
    const Vec3 cases[] = {{10, 20, 30}, {350, 200, 5}, {89, 45, 0}, {271, 10, 100}, {0, 359, 0}};
    for (const auto& e : cases) {
        const Quat q = quat_from_euler(e);
        // The rotations are compared, not the angles, because different Euler triples can describe
        // the same turn. Pitches 89 and 271 sit one degree from straight down and straight up,
        // where yaw and roll nearly share an axis.
        const Quat back = quat_from_euler(euler_from_quat(q));
        EXPECT_LT(quat_angle(q, back), 0.01f) << e.x << " " << e.y << " " << e.z;
        const Vec3 r = euler_from_quat(q);
        // The range is half open: 350 may not come back as -10, nor a full turn as 360.
        for (float v : {r.x, r.y, r.z}) {
            EXPECT_GE(v, 0);
            EXPECT_LT(v, 360);
        }
    }
}

TEST(TransformTest, HierarchyLocalToWorldAndBack) {
    World w;
    SceneObject* parent = w.create_object("P");
    SceneObject* child = w.create_object("C", parent);
    parent->set_position({10, 0, 0});
    parent->set_euler_angles({0, 90, 0});
    parent->set_local_scale(Vec3(2));
    child->set_local_position({0, 0, 1});
    // Scale, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), yaw 90 swings it to (2,
    // 0, 0), and the parent's 10 makes x 12.
    expect_vec(child->position(), {12, 0, 0});
    expect_vec(child->forward(), {1, 0, 0});
    expect_vec(parent->transform_point({0, 0, 1}), {12, 0, 0});
    expect_vec(parent->inverse_transform_point({12, 0, 0}), {0, 0, 1});
    // Directions ignore scale, so the result keeps length 1 under a parent scaled by 2.
    expect_vec(parent->transform_direction({0, 0, 1}), {1, 0, 0});
    child->set_position({10, 5, 0});
    expect_vec(child->position(), {10, 5, 0});
    // Without a second argument, reparenting keeps the world position; the child becomes a root,
    // hence the path "/C" below.
    child->set_parent(nullptr);
    expect_vec(child->position(), {10, 5, 0});
    // Self space follows the parent's own forward, now +X, and the step is not scaled: x goes from
    // 10 to 11, not 12.
    parent->translate({0, 0, 1}, Space::Self);
    expect_vec(parent->position(), {11, 0, 0});
    parent->translate({0, 0, 1}, Space::World);
    expect_vec(parent->position(), {11, 0, 1});
    parent->look_at({11, 0, -5});
    expect_vec(parent->forward(), {0, 0, -1});
    EXPECT_EQ(child->path(), "/C");
}

TEST(NumberText, GeneralFormatUpToSevenDigits) {
    struct Case {
        double v;
        const char* text;
    };
    const Case cases[] = {{100, "100"},         {87.5, "87.5"},     {0, "0"},
                          {-0.0, "0"},          {-12.25, "-12.25"}, {1.0 / 3.0, "0.3333333"},
                          {1234567, "1234567"}, {0.1f, "0.1"},      {99.99999, "99.99999"}};
    // Negative zero loses its sign. 0.1f widened to double is about 0.100000001, which seven
    // digits hide, while 99.99999 needs all seven to avoid becoming 100.
    for (const auto& c : cases) EXPECT_EQ(format_float(c.v), c.text) << c.v;
    EXPECT_EQ(format_int(-2500), "-2500");
}

TEST(Links, OnlyWebAndMailLinksAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {{"https://example.org/juego", true},
                          {"http://example.org", true},
                          {"mailto:hola@example.org", true},
                          {"HTTPS://EXAMPLE.ORG", true},
                          {"file:///etc/passwd", false},
                          {"javascript:alert(1)", false},
                          {"intent://x", false},
                          {"https://", false},
                          {"https://a b", false},
                          {"", false}};
    World w;
    for (const auto& c : cases) EXPECT_EQ(w.open_link(c.url), c.opened) << c.url;
    // Only the four accepted links are recorded; a refused one leaves no entry.
    EXPECT_EQ(w.app().opened_links.size(), 4u);
}

}  // namespace
}  // namespace horda
