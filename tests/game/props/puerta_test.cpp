// Doors: the swing toward the requested angle, presses (also during a swing), the zone's
// buttons for the player only, the sounds and button swap of the press handler.
#include <gtest/gtest.h>

#include "game/props/OpenDoor.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Math.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

// Runs one door in a small scene and checks its angle, its open flag, the two HUD buttons and its
// sound. The fixture loads the scene anew for each test. Tests then press the door directly or
// move bodies across its trigger zone, and step frames so that physics and the swing catch up
// before they read the results. A direct press flips the open flag anywhere, while the key needs
// the player inside; that flag and the player's presence together decide which button shows.
const char* kDoor = R"({"objects": [
  {"name": "HUD", "children": [
    {"name": "Abrir", "active": false}, {"name": "Cerrar", "active": false}]},
  {"name": "Marco", "position": [0, 0, 5], "rotation": [0, 30, 0], "children": [
    {"name": "Puerta", "rotation": [0, 70, 0], "components": [
      {"type": "AudioSource", "play_on_awake": false},
      {"type": "BoxCollider", "center": [0.5, 1, 0], "size": [1, 2, 0.1]},
      {"type": "BoxCollider", "isTrigger": true, "center": [0, 1, 0], "size": [4, 2, 4]},
      {"type": "OpenDoor", "opening": "door", "closing": "door",
       "botonAbrir": "/HUD/Abrir", "botonCerrar": "/HUD/Cerrar"}]}]},
  {"name": "Jugador", "tag": "Player", "position": [0, 1, -10], "components": [
    {"type": "BoxCollider", "size": [0.6, 1.8, 0.6]}, {"type": "RigidBody", "isKinematic": true}]},
  {"name": "Zombi", "tag": "Enemigo", "position": [3, 1, -10], "components": [
    {"type": "BoxCollider", "size": [0.6, 1.8, 0.6]}, {"type": "RigidBody", "isKinematic": true}]}]})";

class Puerta : public ::testing::Test {
protected:
    void SetUp() override {
        tw.load_text(kDoor);
        // The swing starts in this frame, so tests never see the untouched 70 degrees.
        tw.frames(1);
    }
    OpenDoor& door() { return *tw.get<OpenDoor>("/Marco/Puerta"); }
    // Yaw of the door relative to its frame, in (-180, 180].
    float yaw() { return delta_angle(0, tw.find("/Marco/Puerta")->local_euler_angles().y); }
    bool shown(const char* path) { return tw.find(path)->active_self(); }
    void move(const char* path, Vec3 p) {
        tw.find(path)->set_position(p);
        // Entering or leaving the trigger is noticed only as frames run, so checks right after the
        // jump would read the old state.
        tw.frames(3);
    }
    TestWorld tw;
};

TEST_F(Puerta, ANewDoorEasesToClosedWhateverItsStartRotationAndStaysThere) {
    const float start = yaw();
    EXPECT_LT(start, 70.0f);
    EXPECT_GT(start, 60.0f) << "one frame covers one fifteenth of the turn";
    // One 1/30 s frame at rate 2 takes 2/30 of the 70 degrees, leaving about 65.3.
    EXPECT_NEAR(start, 70.0f * (1 - 2.0f / 30), 0.5f);
    tw.frames(150);
    EXPECT_NEAR(yaw(), 0.0f, 0.05f);
    EXPECT_FALSE(door().is_open());
    tw.frames(30);
    EXPECT_NEAR(yaw(), 0.0f, 0.05f);
}

TEST_F(Puerta, APressSwingsTowardNinetyAndASecondOneDuringTheSwingTurnsItBack) {
    // Lets the door close first, so the swing below starts near 0 and is about 45 degrees after
    // ten frames.
    tw.frames(150);
    door().ClickOpen();
    tw.frames(10);
    const float partway = yaw();
    EXPECT_GT(partway, 20.0f);
    EXPECT_LT(partway, 80.0f);
    door().ClickOpen();
    tw.frames(1);
    EXPECT_LT(yaw(), partway) << "reverses at once from where it is";
    tw.frames(150);
    EXPECT_NEAR(yaw(), 0.0f, 0.05f);
    door().ClickOpen();
    tw.frames(150);
    EXPECT_NEAR(yaw(), 90.0f, 0.05f);
}

TEST_F(Puerta, OnlyThePlayerInTheZoneShowsAButtonAndLeavingHidesBoth) {
    move("/Zombi", Vec3(0, 1, 5));
    EXPECT_FALSE(shown("/HUD/Abrir"));
    EXPECT_FALSE(shown("/HUD/Cerrar"));
    // This spot is about 1.1 from the hinge, inside the zone's half-width of 2 at whatever angle
    // the door has.
    move("/Jugador", Vec3(0.5f, 1, 4));
    EXPECT_TRUE(door().player_inside());
    EXPECT_TRUE(shown("/HUD/Abrir"));
    EXPECT_FALSE(shown("/HUD/Cerrar"));
    move("/Zombi", Vec3(3, 1, -10));
    EXPECT_TRUE(shown("/HUD/Abrir")) << "another tag leaving changes nothing";

    struct Step {
        bool press_before_leaving;
    };
    // The first pass leaves with the door closed, the second after opening it, so each button gets
    // its turn to be hidden. Each pass ends with the player back inside, ready for the next press
    // and for the checks after the loop.
    for (const bool press : {false, true}) {
        if (press) door().ClickOpen();
        move("/Jugador", Vec3(0, 1, -10));
        EXPECT_FALSE(door().player_inside());
        EXPECT_FALSE(shown("/HUD/Abrir")) << "press " << press;
        EXPECT_FALSE(shown("/HUD/Cerrar")) << "press " << press;
        move("/Jugador", Vec3(0.5f, 1, 4));
    }
    // Back in while the door is open: the button that closes it shows.
    EXPECT_TRUE(door().is_open());
    EXPECT_FALSE(shown("/HUD/Abrir"));
    EXPECT_TRUE(shown("/HUD/Cerrar"));
}

TEST_F(Puerta, TheKeyWorksOnlyWhileThePlayerIsInTheZone) {
    door().Usar();
    EXPECT_FALSE(door().is_open());
    move("/Jugador", Vec3(0.5f, 1, 4));
    door().Usar();
    EXPECT_TRUE(door().is_open());
    EXPECT_TRUE(shown("/HUD/Cerrar"));
    door().Usar();
    EXPECT_FALSE(door().is_open());
}

TEST_F(Puerta, PressesSoundAndSwapTheButtons) {
    move("/Jugador", Vec3(0.5f, 1, 4));
    AudioSource& audio = *tw.get<AudioSource>("/Marco/Puerta");
    EXPECT_FALSE(audio.is_playing());
    // One row per press, starting from a closed door: the button shown is the one that undoes the
    // press.
    const struct {
        bool open, abrir, cerrar;
    } after[] = {{true, false, true}, {false, true, false}, {true, false, true}, {false, true, false}};
    for (const auto& a : after) {
        door().ClickOpen();
        EXPECT_EQ(door().is_open(), a.open);
        EXPECT_EQ(shown("/HUD/Abrir"), a.abrir) << a.open;
        EXPECT_EQ(shown("/HUD/Cerrar"), a.cerrar) << a.open;
        EXPECT_TRUE(audio.is_playing()) << a.open;
        // Silenced so that the next press has to start the sound itself; a clip still playing
        // would hide a silent press.
        audio.stop();
    }
}

}  // namespace
}  // namespace horda::test
