/*
 * Runs tweens frame by frame in a TestWorld and compares the values they write with ones worked
 * out from the frame length. A tween is set up through chained calls, moves only while frames run,
 * and is afterwards reached through its handle, its id or the object it belongs to. TweenSystem
 * holds the running tweens, so the cancel and destroy tests ask it what is left. Most tests pick a
 * frame length that divides the duration evenly, which makes the expected values short sums.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenSystem.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

GameObject& Box(float scale = 0.0f) {
  GameObject& go = GameObject::Create("box");
  // The same scale goes on all three axes, so ScaleX can stand for the whole vector.
  go.transform().SetLocalScale(glm::vec3(scale));
  return go;
}

float ScaleX(GameObject& go) { return go.transform().localScale().x; }

}  // namespace

TEST(TweenTest, ReachesTheEndValueOnTimeWithEachEase) {
  const Ease eases[] = {Ease::Linear, Ease::OutQuad, Ease::InOutCubic, Ease::InBounce,
                        Ease::OutBack, Ease::OutElastic, Ease::OutCirc, Ease::InExpo};
  for (Ease ease : eases) {
    SCOPED_TRACE(EaseName(ease));
    TestWorld world;  // 60 frames a second
    GameObject& go = Box();
    int completed = 0;
    Tween t = Tween::Scale(go, 1.0f, 0.2f).SetEase(ease).OnComplete([&] { ++completed; });
    // 0.2 s at 60 frames a second is 12 frames, so after 11 the tween is one step short of its end
    // and progress is 11/12.
    world.RunFrames(11);
    EXPECT_TRUE(t.isActive());
    EXPECT_NEAR(ScaleX(go), Evaluate(ease, 11.0f / 12.0f), 1e-4f);
    world.RunFrames(1);
    EXPECT_FALSE(t.isActive());
    // The end value must be exact, whatever rounding the summed frame times or the curve bring in.
    EXPECT_EQ(go.transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(completed, 1);
    // Further frames show that completion is reported once and not again.
    world.RunFrames(5);
    EXPECT_EQ(completed, 1);
  }
}

TEST(TweenTest, StartsFromTheCurrentValueAfterTheDelay) {
  TestWorld world(0.1f);
  GameObject& go = Box(0.3f);
  Tween::Scale(go, 1.0f, 1.0f).SetDelay(0.5f);
  go.transform().SetLocalScale(glm::vec3(0.5f));  // changed before the tween starts
  // Five frames use up the 0.5 s delay. The start value is read only then, so the tween runs from
  // 0.5 and not 0.3, and halfway it stands at 0.5 + 0.5 * 0.5 = 0.75.
  world.RunFrames(5);
  EXPECT_FLOAT_EQ(ScaleX(go), 0.5f);
  world.RunFrames(5);
  EXPECT_NEAR(ScaleX(go), 0.75f, 1e-5f);
  world.RunFrames(5);
  EXPECT_FLOAT_EQ(ScaleX(go), 1.0f);

  GameObject& other = Box(0.0f);
  // From replaces the current position as the start, so half of the way from -10 to 10 is 0.
  Tween::LocalPosition(other, {10, 0, 0}, 1.0f).From({-10, 0, 0});
  world.RunFrames(5);
  EXPECT_NEAR(other.transform().localPosition().x, 0.0f, 1e-4f);
}

TEST(TweenTest, PingPongGoesBackAndForth) {
  TestWorld world(0.25f);
  GameObject& icon = Box();
  std::vector<float> seen;
  // One cycle is a single one-way pass of four frames, each worth 0.8 * 0.25 = 0.2. The turning
  // values 1.0 and 0.2 are reported once each, not twice. A loop count of -1 never completes.
  Tween pulse = Tween::Value(icon, 0.2f, 1.0f, 1.0f, [&](float v) { seen.push_back(v); })
                    .SetLoops(-1, LoopType::PingPong);
  world.RunFrames(12);  // three seconds
  const std::vector<float> expected = {0.4f, 0.6f, 0.8f, 1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-5f) << i;
  EXPECT_TRUE(pulse.isActive());

  // Two cycles there and back end where they started, then complete.
  GameObject& go = Box(0.0f);
  bool done = false;
  Tween::Scale(go, 2.0f, 0.5f).SetLoops(2, LoopType::PingPong).OnComplete([&] { done = true; });
  world.RunFrames(2);
  EXPECT_FLOAT_EQ(ScaleX(go), 2.0f);
  world.RunFrames(2);
  EXPECT_FLOAT_EQ(ScaleX(go), 0.0f);
  EXPECT_TRUE(done);
}

TEST(TweenTest, RestartLoopsJumpBackEachCycle) {
  TestWorld world(0.25f);
  std::vector<float> seen;
  int completed = 0;
  // Each 0.5 s cycle takes two frames, so three cycles make six calls. The jump back to 0 is never
  // reported on its own, and the last two of the eight frames add nothing.
  Tween::Value(0.0f, 1.0f, 0.5f, [&](float v) { seen.push_back(v); })
      .SetLoops(3)
      .OnComplete([&] { ++completed; });
  world.RunFrames(8);
  const std::vector<float> expected = {0.5f, 1.0f, 0.5f, 1.0f, 0.5f, 1.0f};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(completed, 1);
}

TEST(TweenTest, GameTimeTweensPauseAtTimeScaleZero) {
  TestWorld world(0.1f);
  GameObject& hud = Box();
  GameObject& menu = Box();
  Tween::Scale(hud, 1.0f, 1.0f);
  Tween::Scale(menu, 1.0f, 1.0f).SetIgnoreTimeScale();
  Time::SetTimeScale(0.0f);
  world.RunFrames(5);
  // The paused tween has not moved at all, and it must not catch up later: five frames after the
  // time scale returns it is at 0.5, while the menu has had its full second.
  EXPECT_EQ(ScaleX(hud), 0.0f);
  EXPECT_NEAR(ScaleX(menu), 0.5f, 1e-5f);
  Time::SetTimeScale(1.0f);
  world.RunFrames(5);
  EXPECT_NEAR(ScaleX(hud), 0.5f, 1e-5f);
  EXPECT_EQ(ScaleX(menu), 1.0f);
}

TEST(TweenTest, DestroyedObjectsEndTheirTweensSilently) {
  TestWorld world(0.1f);
  GameObject& go = Box();
  bool completed = false, valueAfterDeath = false;
  Tween scale = Tween::Scale(go, 1.0f, 1.0f).OnComplete([&] { completed = true; });
  bool dead = false;
  // The callback records whether it ran after `dead` was set. The flag goes up one frame after
  // Destroy, so a call during the frame that removes the object is not held against it.
  Tween::Value(go, 0.0f, 1.0f, 1.0f, [&](float) { valueAfterDeath = dead; });
  world.RunFrames(3);
  Destroy(go);
  world.RunFrames(1);
  dead = true;
  // Two seconds is longer than either tween had left, so a survivor would have completed by now.
  world.RunFrames(20);
  EXPECT_FALSE(scale.isActive());
  EXPECT_FALSE(completed);
  EXPECT_FALSE(valueAfterDeath);
  EXPECT_EQ(TweenSystem::Get().activeCount(), 0u);
}

TEST(TweenTest, CancelByObjectOrById) {
  TestWorld world(0.1f);
  GameObject& a = Box();
  GameObject& b = Box();
  bool aDone = false, bDone = false;
  Tween::Scale(a, 1.0f, 1.0f).OnComplete([&] { aDone = true; });
  Tween::LocalPosition(a, {1, 1, 1}, 1.0f);
  Tween tb = Tween::Scale(b, 1.0f, 1.0f).OnComplete([&] { bDone = true; });
  world.RunFrames(2);
  EXPECT_TRUE(TweenSystem::Get().IsTweening(a));
  // Cancelling by object ends both of its tweens where they stand, without OnComplete, and leaves
  // those of other objects running.
  TweenSystem::Get().Cancel(a);
  EXPECT_FALSE(TweenSystem::Get().IsTweening(a));
  EXPECT_TRUE(TweenSystem::Get().IsTweening(b));
  const float frozen = ScaleX(a);
  world.RunFrames(20);
  EXPECT_EQ(ScaleX(a), frozen);
  EXPECT_FALSE(aDone);
  EXPECT_TRUE(bDone);

  GameObject& c = Box();
  bool cDone = false;
  Tween tc = Tween::Scale(c, 3.0f, 1.0f).OnComplete([&] { cDone = true; });
  world.RunFrames(2);
  // With complete set, the end value and OnComplete arrive inside this call; no frame runs before
  // the checks.
  TweenSystem::Get().Cancel(tc.id(), /*complete=*/true);
  EXPECT_EQ(ScaleX(c), 3.0f);
  EXPECT_TRUE(cDone);
  EXPECT_FALSE(TweenSystem::Get().IsTweening(tc.id()));
  tc.SetEase(Ease::OutBack).Cancel();  // a finished handle is harmless
  EXPECT_NE(tb.id(), tc.id());
}

TEST(TweenTest, RotationSweepsAddUpAndSurviveASnap) {
  TestWorld world(0.1f);
  GameObject& arm = Box(1.0f);
  const glm::vec3 up(0, 1, 0);
  // The angle is relative to the rotation at hand, so -55 followed by 55 ends at no rotation.
  Tween::RotateAroundLocal(arm, up, -55.0f, 0.5f);
  world.RunFrames(5);
  EXPECT_NEAR(arm.transform().localEulerAngles().y, -55.0f, 1e-3f);
  Tween::RotateAroundLocal(arm, up, 55.0f, 0.5f);
  world.RunFrames(5);
  EXPECT_NEAR(glm::angle(arm.transform().localRotation()), 0.0f, 1e-3f);

  // Wipers switched off mid-sweep snap to rest; the running sweep still moves them by the rest.
  Tween::RotateAroundLocal(arm, up, -55.0f, 0.5f);
  world.RunFrames(2);
  arm.transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  world.RunFrames(3);
  // The sweep adds -11 degrees a frame. Two frames had reached -22 when the snap put the arm back
  // to 0, and the remaining three add -33.
  EXPECT_NEAR(arm.transform().localEulerAngles().y, -33.0f, 1e-2f);

  GameObject& door = Box(1.0f);
  Tween::LocalEulerAngles(door, {0, 90, 0}, 1.0f).SetEase(Ease::InOutSine);
  world.RunFrames(10);
  EXPECT_NEAR(door.transform().localEulerAngles().y, 90.0f, 1e-2f);
}

TEST(TweenTest, CallbacksMayStartTweensAndAThrowingOneIsContained) {
  TestWorld world(0.1f);
  Log::SetCapture(true);
  GameObject& go = Box();
  // Throws whenever it is called. The scale tween beside it must still finish on time, and the
  // message must end up in the log.
  Tween::Value(go, 0.0f, 1.0f, 0.2f, [](float) { throw std::runtime_error("boom"); });
  Tween::Scale(go, 1.0f, 0.2f).OnComplete([&] { Tween::Scale(go, 2.0f, 0.2f); });
  world.RunFrames(2);
  EXPECT_EQ(ScaleX(go), 1.0f);
  world.RunFrames(1);  // the follow-up, made in the frame before, moves from this one on
  EXPECT_NEAR(ScaleX(go), 1.5f, 1e-5f);
  world.RunFrames(1);
  EXPECT_EQ(ScaleX(go), 2.0f);
  EXPECT_NE(Log::Captured().find("boom"), std::string::npos);
  // Capture is switched through a static call and not tied to this world, so it is turned off
  // again for the tests that follow.
  Log::SetCapture(false);
}
