#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "game/gameplay/DriveSession.h"
#include "game/gameplay/Passenger.h"
#include "game/gameplay/TimerManager.h"
#include "game/hud/CanvasTutorial.h"

namespace {

// The session reaches every piece under a root, inactive ones too, and the pieces that register
// themselves do so when it arrives; pieces of another drive keep their own.
TEST(DriveSession, BindAllHandsItToEveryPieceAndTheTutorialRegisters) {
  engine::testing::TestWorld world;
  auto& first = engine::GameObject::Create("First").AddComponent<game::DriveSession>();
  auto& second = engine::GameObject::Create("Second").AddComponent<game::DriveSession>();
  game::DriveChoice tutorialDrive;
  tutorialDrive.tutorial = true;
  first.SetChoice(tutorialDrive);

  auto& root = engine::GameObject::Create("Level");
  auto& hidden = engine::GameObject::Create("Hidden", &root.transform());
  hidden.SetActive(false);
  auto& rider = engine::GameObject::Create("Rider", &hidden.transform()).AddComponent<game::Passenger>();
  auto& step = engine::GameObject::Create("Step1", &root.transform());
  step.SetActive(false);
  auto& tutorial = engine::GameObject::Create("Tutorial", &root.transform()).AddComponent<game::CanvasTutorial>(&step);
  auto& other = engine::GameObject::Create("Other").AddComponent<game::Passenger>();
  other.BindSession(second);

  first.BindAll(root);
  EXPECT_EQ(rider.session(), &first);
  EXPECT_EQ(tutorial.session(), &first);
  EXPECT_TRUE(step.activeSelf()) << "the tutorial drive shows its first hint when the session arrives";
  EXPECT_EQ(other.session(), &second);
}

// Handles, not owners: a piece destroyed with its scene reads as absent, and so does the session
// for a piece that outlives it.
TEST(DriveSession, HandlesReadAbsentOnceTheirObjectIsGone) {
  engine::testing::TestWorld world;
  auto& sessionGo = engine::GameObject::Create("Drive");
  auto& session = sessionGo.AddComponent<game::DriveSession>();
  auto& timersGo = engine::GameObject::Create("Timers");
  session.SetTimers(&timersGo.AddComponent<game::TimerManager>());
  auto& rider = engine::GameObject::Create("Rider").AddComponent<game::Passenger>();
  rider.BindSession(session);
  ASSERT_NE(session.timers(), nullptr);
  engine::DestroyImmediate(timersGo);
  EXPECT_EQ(session.timers(), nullptr);
  engine::DestroyImmediate(sessionGo);
  EXPECT_EQ(rider.session(), nullptr);
}

}  // namespace
