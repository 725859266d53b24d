/*
 * Drives an Animator with triggers, floats and integers, then steps a TestWorld and reads back the
 * resulting pose, variant and phase. Setting a trigger only leaves it pending; the pose changes
 * when the next frame runs, so each check comes after RunFrames. A walk is laid over the current
 * stance and gives it back when the speed drops to zero. The world has to exist before Figure()
 * creates its object, so each test, and each table row, builds its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {
Animator& Figure() { return GameObject::Create("figure").AddComponent<Animator>(); }
}  // namespace

TEST(AnimatorTest, TriggersChangeThePose) {
  struct Case {
    std::vector<std::string> triggers;
    Pose pose;
  };
  const Case cases[] = {
      {{}, Pose::Idle},
      {{"Waving"}, Pose::Waving},
      {{"GetUp"}, Pose::GettingUp},
      {{"Sit"}, Pose::Sitting},
      {{"Waving", "Idle"}, Pose::Idle},       // taken in the order they were set
      {{"GetUp", "Sit"}, Pose::Sitting},
      {{"Waving", "NoSuchTrigger"}, Pose::Waving},
      {{"NoSuchTrigger"}, Pose::Idle},
  };
  for (const Case& c : cases) {
    TestWorld world;
    Animator& a = Figure();
    for (const auto& t : c.triggers) a.SetTrigger(t);
    world.RunFrames(1);
    EXPECT_EQ(a.pose(), c.pose) << (c.triggers.empty() ? "none" : c.triggers.back());
    // Only the rows that set this name put the check to work: a name that matches no pose is used
    // up by the frame like the others, and leaves the pose as it was.
    EXPECT_FALSE(a.IsTriggerSet("NoSuchTrigger"));  // unused triggers do not linger
  }
}

TEST(AnimatorTest, ResetTriggerCancelsAPendingTrigger) {
  TestWorld world;
  Animator& a = Figure();
  a.SetTrigger("Waving");
  EXPECT_TRUE(a.IsTriggerSet("Waving"));
  a.ResetTrigger("Waving");
  world.RunFrames(1);
  EXPECT_EQ(a.pose(), Pose::Idle);
}

TEST(AnimatorTest, WalkSpeedWalksFromAStanceAndReturnsToIt) {
  TestWorld world;
  Animator& a = Figure();
  a.SetTrigger("Waving");
  world.RunFrames(1);
  a.SetFloat("WalkSpeed", 1.0f);  // the minibus stopped: walk to the door
  world.RunFrames(1);
  EXPECT_EQ(a.pose(), Pose::Walking);
  a.SetFloat("WalkSpeed", 0.0f);  // it rolled on: stand and wave again
  world.RunFrames(1);
  EXPECT_EQ(a.pose(), Pose::Waving);

  // Boarding ignores the walk; getting off fires "Idle" and walks away in the same frame.
  a.SetFloat("WalkSpeed", 1.0f);
  // WalkSpeed is still 1 here, so this shows that getting up takes precedence over a walk already
  // asked for.
  a.SetTrigger("GetUp");
  a.SetInteger("GetUpIndex", 1);
  world.RunFrames(1);
  EXPECT_EQ(a.pose(), Pose::GettingUp);
  EXPECT_EQ(a.variant(), 1);
  a.SetTrigger("Sit");
  a.SetInteger("SitIndex", 2);
  world.RunFrames(1);
  EXPECT_EQ(a.pose(), Pose::Sitting);
  EXPECT_EQ(a.variant(), 2);
  a.SetTrigger("Idle");
  a.SetFloat("WalkSpeed", 1.0f);
  world.RunFrames(1);
  EXPECT_EQ(a.pose(), Pose::Walking);
  a.SetFloat("WalkSpeed", 0.0f);
  world.RunFrames(1);
  // The stance under the walk is now Idle, because that trigger replaced Sitting before the walk
  // began.
  EXPECT_EQ(a.pose(), Pose::Idle);
}

TEST(AnimatorTest, LoopingPosesWrapOneShotsHoldAndPauseFreezes) {
  TestWorld world(0.1f);
  Animator& a = Figure();
  a.SetTrigger("Waving");
  world.RunFrames(1);
  float last = a.phase();
  bool wrapped = false;
  // Thirty frames of 0.1 s give the wave three seconds to pass its end. A phase smaller than the
  // one before is the sign of a wrap, and the phase must never reach 1 itself.
  for (int i = 0; i < 30; ++i) {
    world.RunFrames(1);
    EXPECT_GE(a.phase(), 0.0f);
    EXPECT_LT(a.phase(), 1.0f);
    wrapped = wrapped || a.phase() < last;
    last = a.phase();
  }
  EXPECT_TRUE(wrapped);

  a.SetTrigger("GetUp");
  world.RunFrames(5);
  EXPECT_GT(a.phase(), 0.3f);
  EXPECT_LT(a.phase(), 1.0f);
  // After 0.5 s the one-shot was still under way; 2.5 s in, it rests at exactly 1 and keeps its
  // pose instead of falling back to Idle.
  world.RunFrames(20);
  EXPECT_EQ(a.phase(), 1.0f);
  EXPECT_EQ(a.pose(), Pose::GettingUp);

  a.SetTrigger("Waving");
  world.RunFrames(2);
  const float frozen = a.phase();
  Time::SetTimeScale(0.0f);
  world.RunFrames(10);
  EXPECT_EQ(a.phase(), frozen);
}

TEST(AnimatorTest, ParametersNeverSetReadAsZero) {
  TestWorld world;
  Animator& a = Figure();
  EXPECT_EQ(a.GetFloat("WalkSpeed"), 0.0f);
  EXPECT_EQ(a.GetInteger("SitIndex"), 0);
  EXPECT_FALSE(a.GetBool("Anything"));
  a.SetBool("Custom", true);
  // A NaN must read back as 0, so that it cannot spread into whatever is computed from the
  // parameter.
  a.SetFloat("Odd", std::nanf(""));
  EXPECT_TRUE(a.GetBool("Custom"));
  EXPECT_EQ(a.GetFloat("Odd"), 0.0f);
  world.RunFrames(3);
  EXPECT_EQ(a.pose(), Pose::Idle);
}
