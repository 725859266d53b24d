/*
 * Checks delayed calls, coroutine routines and the game clock by stepping a TestWorld and then
 * counting or logging what ran. Calls and routines belong to a component, so the tests put a bare
 * Host on a GameObject and pass in lambdas or coroutines that write to the test's local variables.
 * Time moves only through RunSeconds or RunFrames, and the number given to TestWorld is the
 * unscaled frame step. The time scale has to be set before the frames it should affect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {
class Host : public Component {};

// The coroutine keeps a reference to ticks, not a copy, so the counter must still exist whenever
// the routine resumes. The loop has no exit: it ends only when the routine is stopped or its owner
// goes.
Routine Ticker(int& ticks, float every) {
  while (true) {
    co_await WaitForSeconds(every);
    ++ticks;
  }
}

Routine Inner(std::vector<std::string>& log) {
  log.push_back("inner start");
  co_await NextFrame();
  log.push_back("inner end");
}

Routine Outer(std::vector<std::string>& log) {
  log.push_back("outer start");
  // Outer stays suspended until Inner has run to its end, which is why "inner end" comes before
  // "outer end".
  co_await Inner(log);
  log.push_back("outer end");
}
}  // namespace

TEST(InvokeTest, ByNameRepeatsAndCancelsAll) {
  TestWorld world(0.1f);
  auto& host = GameObject::Create("h").AddComponent<Host>();
  int a = 0, b = 0;
  host.Invoke("Hide", 0.5f, [&] { ++a; });
  host.Invoke("Hide", 0.5f, [&] { ++a; });  // a second call, not a replacement
  host.Invoke("Other", 0.5f, [&] { ++b; });
  EXPECT_TRUE(host.IsInvoking("Hide"));
  world.RunSeconds(0.6f);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);

  host.Invoke("Hide", 0.5f, [&] { ++a; });
  host.Invoke("Hide", 0.7f, [&] { ++a; });
  // Shares its due time with a cancelled call, so b reaching 2 shows that cancelling goes by name
  // and leaves other names alone.
  host.Invoke("Other", 0.5f, [&] { ++b; });
  host.CancelInvoke("Hide");  // every pending call of that name
  EXPECT_FALSE(host.IsInvoking("Hide"));
  world.RunSeconds(1.0f);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 2);
}

TEST(InvokeTest, PausedByTimeScaleAndDroppedWithOwner) {
  TestWorld world(0.1f);
  GameObject& go = GameObject::Create("h");
  auto& host = go.AddComponent<Host>();
  int fired = 0;
  host.Invoke("X", 0.3f, [&] { ++fired; });
  Time::SetTimeScale(0.0f);
  world.RunSeconds(1.0f);
  EXPECT_EQ(fired, 0);
  // The wait was frozen, not lost: the full 0.3 s of game time is still to run, so the call fires
  // within the next 0.35 s.
  Time::SetTimeScale(1.0f);
  world.RunSeconds(0.35f);
  EXPECT_EQ(fired, 1);

  host.Invoke("X", 0.3f, [&] { ++fired; });
  Destroy(go);  // gone at the end of this frame, before the call is due
  world.RunSeconds(0.5f);
  EXPECT_EQ(fired, 1);
}

// A repeating call keeps its record while it repeats: its action runs while it adds calls (the
// records may move), can cancel its own repetition, and calls it adds keep due-time-then-call order.
TEST(InvokeTest, RepeatingCallAddsCallsAndCancelsItself) {
  TestWorld world(0.1f);
  auto& host = GameObject::Create("h").AddComponent<Host>();
  std::vector<std::string> log;
  std::string tag = "rep";  // a capture read after the adds, so a moved action would show
  int rounds = 0;
  host.InvokeRepeating("Rep", 0.1f, 0.1f, [&, tag] {
    for (int i = 0; i < 50; ++i) host.Invoke("Added", 0.0f, [] {});
    // Due between two frames: added at 0.1 it is due at 0.15, ahead of the next "rep" at 0.2. Both
    // run in the same frame, yet "once" is logged first, giving the rep, late, once checked below.
    host.Invoke("Once", 0.05f, [&] { log.push_back("once"); });
    log.push_back(tag);
    EXPECT_TRUE(host.IsInvoking("Rep"));  // queued again before it runs
    if (++rounds == 3) host.CancelInvoke("Rep");
  });
  host.InvokeRepeating("Late", 0.1f, 0.1f, [&] { log.push_back("late"); });
  world.RunSeconds(0.55f);
  EXPECT_EQ(rounds, 3);
  EXPECT_FALSE(host.IsInvoking("Rep"));
  EXPECT_TRUE(host.IsInvoking("Late"));
  // An ASSERT, because the next check builds a range up to begin() + 3 and must not run on a
  // shorter log.
  ASSERT_GE(log.size(), 6u);
  EXPECT_EQ((std::vector<std::string>(log.begin(), log.begin() + 3)), (std::vector<std::string>{"rep", "late", "once"}));
  EXPECT_EQ(std::count(log.begin(), log.end(), "rep"), 3);
  EXPECT_EQ(std::count(log.begin(), log.end(), "once"), 3);
  // Counts every name, so the 150 zero-delay "Added" calls must have run as well.
  EXPECT_EQ(World::Get().pendingInvokes(), 1u);  // only "Late" is left
}

TEST(RoutineTest, WaitsOnGameTimeStopsWhenPausedEndsOnDeactivation) {
  TestWorld world(0.1f);
  GameObject& go = GameObject::Create("r");
  auto& host = go.AddComponent<Host>();
  int ticks = 0;
  host.StartRoutine(Ticker(ticks, 1.0f));
  world.RunSeconds(2.05f);
  EXPECT_EQ(ticks, 2);

  Time::SetTimeScale(0.0f);
  world.RunSeconds(3.0f);
  EXPECT_EQ(ticks, 2);
  Time::SetTimeScale(1.0f);
  world.RunSeconds(1.0f);
  EXPECT_EQ(ticks, 3);

  go.SetActive(false);
  go.SetActive(true);  // reactivating does not bring the routine back
  world.RunSeconds(3.0f);
  EXPECT_EQ(ticks, 3);
}

TEST(RoutineTest, StartRunsToFirstWaitAndNestedRoutinesFinishInOrder) {
  TestWorld world;
  auto& host = GameObject::Create("r").AddComponent<Host>();
  std::vector<std::string> log;
  auto handle = host.StartRoutine(Outer(log));
  // No frame has run yet: StartRoutine itself carries the code through both routines up to
  // NextFrame.
  EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
  world.RunFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
  EXPECT_TRUE(handle->finished());
}

TEST(RoutineTest, StoppedRoutineNeverResumesAndDestroyedOwnerEndsIt) {
  TestWorld world(0.1f);
  GameObject& go = GameObject::Create("r");
  auto& host = go.AddComponent<Host>();
  int a = 0, b = 0;
  auto h = host.StartRoutine(Ticker(a, 0.2f));
  host.StartRoutine(Ticker(b, 0.2f));
  host.StopRoutine(h);
  world.RunSeconds(0.5f);
  EXPECT_EQ(a, 0);
  // Ticks at 0.2 and 0.4; the third would come at 0.6, after the 0.5 s run.
  EXPECT_EQ(b, 2);
  DestroyImmediate(go);
  world.RunSeconds(0.5f);
  EXPECT_EQ(b, 2);
}

TEST(TimeTest, ScaledAndUnscaledClocks) {
  TestWorld world(0.25f);
  Time::SetTimeScale(0.5f);
  world.RunFrames(2);
  // Two frames of 0.25 s at half scale give 2 * 0.125 = 0.25 scaled seconds and 0.5 unscaled ones.
  EXPECT_FLOAT_EQ(Time::time(), 0.25f);
  EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.5f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.125f);
  EXPECT_EQ(Time::frameCount(), 2);
}
