/*
 * Steps the timers by hand with fixed time slices and reads the wake window and the exit cooldown
 * back; the last test leaves the stepping to the world's frames. Each test builds its own Timers,
 * so none depends on what another left behind.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "game/gameplay/TimerManager.h"

namespace {

// The timers belong to their component; a fresh one (no Awake yet matters: both start at 0).
struct Timers {
  engine::testing::TestWorld world;
  game::TimerManager& timers = engine::GameObject::Create("Timers").AddComponent<game::TimerManager>();
};

TEST(TimerManager, WakeWindowOpensAboutEveryFiveSecondsForAFewFrames) {
  Timers t;
  const float dt = 1.0f / 60.0f;
  std::vector<int> openings;
  int openFrames = 0;
  bool wasOpen = false;
  for (int frame = 0; frame < 60 * 21; ++frame) {
    t.timers.Step(dt);
    bool open = t.timers.WakeWindowOpen();
    if (open && !wasOpen) openings.push_back(frame);
    if (open && openings.size() == 2) ++openFrames;
    wasOpen = open;
  }
  ASSERT_GE(openings.size(), 4u);
  EXPECT_EQ(openings[0], 0) << "the first window is at the start of the drive";
  // The gap between the first two openings is left out; later ones must last 5.0 to 5.1 s, which
  // is 300 to 306 frames of 1/60 s.
  for (size_t i = 2; i < openings.size(); ++i) EXPECT_NEAR((openings[i] - openings[i - 1]) * dt, 5.05, 0.05);
  EXPECT_GE(openFrames, 3);
  EXPECT_LE(openFrames, 5);
}

TEST(TimerManager, ExitCooldownRunsDownOnlyWhilePositive) {
  Timers t;
  t.timers.StartExitCooldown(0.1f);
  EXPECT_TRUE(t.timers.ExitCoolingDown());
  for (int i = 0; i < 10; ++i) t.timers.Step(0.05f);
  EXPECT_FALSE(t.timers.ExitCoolingDown());
  // Ten steps of 0.05 would take 0.1 down to -0.4 if nothing stopped them; the bound leaves room
  // for one step past 0.
  EXPECT_GT(t.timers.timeExitPassenger(), -0.051f) << "it stops once it is at or below 0";
}

TEST(TimerManager, AsAComponentRunsEachFrame) {
  Timers t;
  EXPECT_EQ(t.timers.checkPlayerTimer(), 0.0f);
  t.timers.StartExitCooldown(1.5f);
  t.world.RunSeconds(1.0f);
  EXPECT_NEAR(t.timers.timeExitPassenger(), 0.5f, 0.05f);
}

}  // namespace
