#include <gtest/gtest.h>

#include "game/controls/KeySteering.h"

using game::KeySteering;

namespace {
constexpr float kDt = 1.0f / 60.0f;

// Seconds of holding `held` at `speed` until the wheel reaches `target` (or gives up after 5 s).
float TimeTo(KeySteering& s, int held, float speed, float target) {
  float t = 0;
  while (t < 5.0f && (target >= s.value() ? s.value() < target - 1e-5f : s.value() > target + 1e-5f)) {
    s.Step(held, speed, kDt);
    t += kDt;
  }
  return t;
}
}  // namespace

TEST(KeySteering, AHeldKeyTurnsTheWheelInOverTimeQuickerAtLowSpeed) {
  struct Case {
    float speed;
    float minSeconds, maxSeconds;  // to full lock
  } cases[] = {{0, 0.3f, 0.5f}, {20, 0.5f, 0.9f}, {60, 1.3f, 1.6f}, {120, 1.3f, 1.6f}};
  for (const Case& c : cases) {
    KeySteering s;
    EXPECT_LT(s.Step(1, c.speed, kDt), 0.1f) << "no jump to full lock at " << c.speed;
    float t = TimeTo(s, 1, c.speed, 1.0f);
    EXPECT_GE(t, c.minSeconds) << c.speed;
    EXPECT_LE(t, c.maxSeconds) << c.speed;
    EXPECT_FLOAT_EQ(s.Step(1, c.speed, kDt), 1.0f) << "held at the lock, never past it";
  }
  KeySteering left;
  for (int i = 0; i < 120; ++i) left.Step(-1, 0, kDt);
  EXPECT_FLOAT_EQ(left.value(), -1.0f);
}

TEST(KeySteering, LetGoTheWheelComesBackFasterThanItTurnedAndQuickerAtLowSpeed) {
  float back[2];
  float speeds[2] = {5, 60};
  for (int i = 0; i < 2; ++i) {
    KeySteering s;
    TimeTo(s, 1, speeds[i], 1.0f);
    back[i] = TimeTo(s, 0, speeds[i], 0.0f);
    EXPECT_EQ(s.value(), 0.0f) << "exactly centred, not hovering about it";
    EXPECT_LT(back[i], 0.6f) << speeds[i];
  }
  EXPECT_LT(back[0], back[1]);
  // A tap is a small correction: a tenth of a second held moves the wheel a quarter of its lock.
  KeySteering tap;
  for (int i = 0; i < 6; ++i) tap.Step(1, 40, kDt);
  EXPECT_GT(tap.value(), 0.05f);
  EXPECT_LT(tap.value(), 0.3f);
}

TEST(KeySteering, TheOtherKeyFirstBringsTheWheelBackThenTurnsItTheOtherWay) {
  KeySteering s;
  TimeTo(s, 1, 30, 1.0f);
  float prev = s.value();
  bool crossed = false;
  for (int i = 0; i < 120; ++i) {
    float v = s.Step(-1, 30, kDt);
    EXPECT_LE(v, prev) << "moves one way only";
    EXPECT_GE(prev - v, 0.0f);
    crossed = crossed || (prev > 0 && v <= 0);
    prev = v;
  }
  EXPECT_TRUE(crossed);
  EXPECT_FLOAT_EQ(s.value(), -1.0f);
  // Odd inputs change nothing that they should not.
  EXPECT_FLOAT_EQ(s.Step(-1, 30, 0.0f), -1.0f);
  EXPECT_FLOAT_EQ(s.Step(-1, 30, -1.0f), -1.0f);
  s.Reset();
  EXPECT_EQ(s.value(), 0.0f);
  EXPECT_GT(s.Step(5, -30, kDt), 0.0f) << "a backwards speed counts by its size; a held value clamps to a side";
}
