#include "../support/DriveLookup.h"
#include "DriveKit.h"
#include "engine/SceneManager.h"

namespace e2etest {
namespace {

// The whole first drive, from a new player's save to the paid finish, played through the same
// controls a player touches.
TEST(DriveE2E, AutopilotFinishesRouteOneAndIsPaidExactlyTheDrivesMoney) {
  DriveRun run(1);
  ASSERT_TRUE(run.Start());
  auto before = run.Save();
  ASSERT_TRUE(before) << "a new player's save is written before the drive";
  EXPECT_EQ(before->user.openLevel, 1);
  float moneyBefore = before->user.money;
  float expBefore = before->user.exp;

  ASSERT_TRUE(run.PlayToEnd(400.0f)) << "the drive did not end within 400 s of game time";
  EXPECT_EQ(game::PlayRun::In(engine::World::Get().context()).DrivesSucceeded(), 1)
      << "the drive ended without meeting its target";
  game::GameManager* gm = testsupport::DriveGameManager();
  ASSERT_TRUE(gm);
  float earned = gm->GameplayData().Money;
  EXPECT_GE(earned, gm->level()->incomeTarget);

  auto after = run.Save();
  ASSERT_TRUE(after);
  EXPECT_FLOAT_EQ(after->user.money, moneyBefore + earned);
  EXPECT_FLOAT_EQ(after->user.exp, expBefore + earned * 0.5f);
  EXPECT_EQ(after->user.openLevel, 2);
  EXPECT_EQ(game::PlayRun::In(engine::World::Get().context()).DrivesEnded(), 1);

  // Then, like a player, exit at the finish window, close the advert that comes up and land in
  // the lobby.
  EXPECT_TRUE(run.world.RunUntil([] { return engine::SceneManager::GetSceneByName("Lobby") != nullptr; }, 60.0f))
      << "never got back to the lobby";
  EXPECT_EQ(game::PlayRun::In(engine::World::Get().context()).DrivesEnded(), 1);
}

}  // namespace
}  // namespace e2etest
