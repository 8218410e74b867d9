/*
 * Feeds finger events to a TouchTracker and checks the list of touches each publish() leaves.
 * Events between two publishes are gathered into one phase per touch, and a touch that ended or
 * was canceled is listed for one frame, then dropped. Each test therefore alternates events with
 * publish() and compares the whole list as one string, which checks ids, phases, places and order
 * together.
 */
#include "platform/input/TouchTracker.h"

#include <gtest/gtest.h>

#include <string>

namespace horda {
namespace {

// "id:Phase@x,y" for every touch of the frame, in list order.
std::string frame(const TouchTracker& t) {
    // Positions are cut to whole numbers, so the tests use whole coordinates. No touches give an
    // empty string.
    std::string s;
    for (const Touch& touch : t.touches()) {
        if (!s.empty()) s += " ";
        s += std::to_string(touch.id) + ":" + touch_phase_name(touch.phase) + "@" +
             std::to_string(static_cast<int>(touch.position.x)) + "," +
             std::to_string(static_cast<int>(touch.position.y));
    }
    return s;
}

TEST(TouchTracker, OneFingerDownStillMovedUp) {
    TouchTracker t;
    t.down(0, {100, 100});
    t.publish();
    EXPECT_EQ(frame(t), "0:Began@100,100");
    EXPECT_EQ(t.touches()[0].delta, Vec2(0));
    t.publish();
    EXPECT_EQ(frame(t), "0:Stationary@100,100");
    t.move(0, {100, 100});  // a motion event to the same place is no movement
    t.publish();
    EXPECT_EQ(frame(t), "0:Stationary@100,100");
    t.move(0, {105, 98});
    // Two moves in one frame count as one: the last place is shown, and the delta runs from the
    // last published place, 110 - 100 and 96 - 100.
    t.move(0, {110, 96});
    t.publish();
    EXPECT_EQ(frame(t), "0:Moved@110,96");
    EXPECT_EQ(t.touches()[0].delta, Vec2(10, -4));
    // Lifting at a new place still counts as movement: 112 - 110 gives a delta of 2.
    t.up(0, {112, 96});
    t.publish();
    EXPECT_EQ(frame(t), "0:Ended@112,96");
    EXPECT_EQ(t.touches()[0].delta, Vec2(2, 0));
    t.publish();
    EXPECT_EQ(frame(t), "");
}

TEST(TouchTracker, TwoFingersKeepTheirOrderAndPhases) {
    TouchTracker t;
    t.down(0, {10, 10});
    t.publish();
    t.down(1, {500, 300});
    // Finger 1's down came before this move, yet finger 0 stays first: the list keeps the order in
    // which fingers went down.
    t.move(0, {20, 10});
    t.publish();
    EXPECT_EQ(frame(t), "0:Moved@20,10 1:Began@500,300");
    t.move(1, {510, 300});
    t.publish();
    EXPECT_EQ(frame(t), "0:Stationary@20,10 1:Moved@510,300");
    t.up(0, {20, 10});
    t.publish();
    EXPECT_EQ(frame(t), "0:Ended@20,10 1:Stationary@510,300");
    t.publish();  // the ended finger is gone: finger 1 is now at index 0
    EXPECT_EQ(frame(t), "1:Stationary@510,300");
}

TEST(TouchTracker, TapBetweenTwoFramesShowsBeganThenEnded) {
    TouchTracker t;
    t.down(3, {50, 60});
    t.up(3, {50, 60});
    // Both events are already in, but a touch has one phase per frame, so the end waits for the
    // next publish.
    t.publish();
    EXPECT_EQ(frame(t), "3:Began@50,60");
    t.publish();
    EXPECT_EQ(frame(t), "3:Ended@50,60");
    t.publish();
    EXPECT_EQ(frame(t), "");
}

TEST(TouchTracker, IdReusedWhileTheOldFingerShowsEnded) {
    TouchTracker t;
    t.down(0, {1, 1});
    t.publish();
    t.up(0, {1, 1});
    t.down(0, {9, 9});  // new finger, same id, before the old one was seen ending
    t.publish();
    EXPECT_EQ(frame(t), "0:Ended@1,1 0:Began@9,9");
    t.move(0, {9, 19});  // moves the finger that is down
    t.publish();
    EXPECT_EQ(frame(t), "0:Moved@9,19");
}

TEST(TouchTracker, CanceledAndUnknownFingers) {
    TouchTracker t;
    t.move(7, {1, 1});  // never went down: ignored
    t.up(7, {1, 1});
    t.publish();
    EXPECT_EQ(frame(t), "");
    t.down(0, {5, 5});
    t.down(1, {6, 6});
    t.publish();
    t.cancel(1);
    t.publish();
    EXPECT_EQ(frame(t), "0:Stationary@5,5 1:Canceled@6,6");
    // Finger 1 was already canceled, so only finger 0 is left to cancel and return.
    EXPECT_EQ(t.cancel_all().size(), 1u);
    t.publish();
    EXPECT_EQ(frame(t), "0:Canceled@5,5");
    t.publish();
    EXPECT_EQ(frame(t), "");
}

}  // namespace
}  // namespace horda
