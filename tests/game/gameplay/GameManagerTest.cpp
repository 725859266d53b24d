/*
 * Runs whole drives through GameManager in a test world and checks what reaches the HUD, the save
 * file, the car and the camera. A test writes a save, registers a level and adjusts the route or
 * choice before StartDrive builds the scene, then steps the world until the state is PLAYING. From
 * there it calls the manager directly or provokes it through the physics or the fuel tank. FakeHud
 * keeps the calls it receives, so the tests read its last data, its fares and its failure causes.
 * Saved results are read back from disk rather than from the manager.
 */
#include <gtest/gtest.h>

#include "GameplayKit.h"
#include "engine/World.h"
#include "game/data/save/Files.h"
#include "game/data/save/PlayerSave.h"

namespace gameplaytest {
namespace {

using game::GameState;

class GameManagerTest : public GameplayFixture {};

// The save holds 1000 but the drive must open with 1500, so here the money comes from the level
// and not from the balance. Coin 7 is what WriteSave stores, and three passengers is the capacity
// BuildBus gives by default.
TEST_F(GameManagerTest, ADriveStartsFromTheSaveOnTheRoutesMapAndLevel) {
  WriteSave(1000, 1);
  RegisterLevel(LevelJson("", 1500, 8000));
  // SetUp resets isNight to false, so the night seen below can only come from starting this route.
  route.dayOrNight = 2;
  auto& gm = StartDrive();
  ASSERT_TRUE(RunUntilPlaying());

  EXPECT_TRUE(game::ORNCity::isNight);
  ASSERT_TRUE(session_->playerCar());
  // The spawn point is LevelJson's. The floating bus has neither wheels nor gravity, so it is
  // still there once the drive is on.
  EXPECT_NEAR(glm::distance(car().transform().position(), glm::vec3(0, 0.05f, 0)), 0.0f, 0.05f);
  EXPECT_EQ(vehicle::VehicleRegistry::playerVehicle(), car().carController());
  EXPECT_TRUE(car().carController()->neutralGear());
  EXPECT_TRUE(car().carController()->semiAutomaticGear());
  EXPECT_EQ(camera->target(), &car().gameObject());
  EXPECT_FLOAT_EQ(car().inputs().handbrakeInput, 1.0f);

  const game::GameplayData& d = gm.GameplayData();
  EXPECT_FLOAT_EQ(d.Money, 1500);
  EXPECT_FLOAT_EQ(d.IncomeTarget, 8000);
  EXPECT_FLOAT_EQ(d.Coin, 7);
  EXPECT_EQ(d.MaxPassenger, 3);
  EXPECT_EQ(d.PassengerCount, 0);
  EXPECT_FLOAT_EQ(d.Health, 1);
  EXPECT_FLOAT_EQ(d.Fuel, 1);
  ASSERT_FALSE(hud->data.empty());
  EXPECT_FLOAT_EQ(hud->data.back().Money, 1500);
  EXPECT_EQ(hud->playmode, 0);
  // Without a weather controller the drive goes on and says so.
  EXPECT_NE(game::Files::ReadFileContent("ErrorLog.log").find("GameManager:91 - WeatherControl is null"),
            std::string::npos);
}

// The level's own 1000 and 5000 must both be ignored: roam takes the saved balance and a fixed,
// very high target.
TEST_F(GameManagerTest, RoamDrivesWithTheBalanceAndNoTarget) {
  WriteSave(123456, 4);
  RegisterLevel(LevelJson());
  choice_.playMode = game::DriveChoice::kRoam;
  auto& gm = StartDrive();
  ASSERT_TRUE(RunUntilPlaying());
  EXPECT_FLOAT_EQ(gm.GameplayData().Money, 123456);
  EXPECT_FLOAT_EQ(gm.GameplayData().IncomeTarget, 99000000);
  EXPECT_EQ(hud->playmode, 3);
  EXPECT_FALSE(game::ORNCity::isNight);
}

TEST_F(GameManagerTest, AMissingLevelOrVehicleLeavesTheDriveLoadingWithALogLine) {
  WriteSave();
  route.templateLevel = "no-such-level";
  StartDrive();
  // The state is expected not to change, so the test runs a fixed time instead of waiting for
  // PLAYING.
  world.RunSeconds(0.5f);
  EXPECT_EQ(manager->State(), GameState::LOADING);
  EXPECT_NE(game::Files::ReadFileContent("ErrorLog.log").find("GameManager:111 - _level is null"), std::string::npos);
}

// The level is registered this time, so loading gets past the level check and stops at the
// vehicle.
TEST_F(GameManagerTest, AnUnknownVehicleLeavesTheDriveLoading) {
  WriteSave();
  RegisterLevel(LevelJson());
  choice_.carId = 987;
  StartDrive();
  world.RunSeconds(0.5f);
  EXPECT_EQ(manager->State(), GameState::LOADING);
  EXPECT_FALSE(session_->playerCar());
  EXPECT_NE(game::Files::ReadFileContent("ErrorLog.log").find("GameManager:141 - car Dictionary key not found"),
            std::string::npos);
}

TEST_F(GameManagerTest, AFareAddsTheRangeTimesAHundredAndSetsTheCooldown) {
  WriteSave();
  RegisterLevel(LevelJson("", 1000, 5000, "[30, 50]"));
  auto& gm = StartDrive();
  ASSERT_TRUE(RunUntilPlaying());
  float money = gm.GameplayData().Money;
  // Fares are drawn from the range, so many are taken to test both ends: [30, 50] times 100 gives
  // 3000 to 5000.
  for (int i = 0; i < 200; ++i) {
    // Clearing the cooldown first means the 1.5 seconds below must have been set by this very
    // fare.
    timers_->StartExitCooldown(0);
    gm.AddPassengerFee();
    float fare = gm.GameplayData().Money - money;
    money = gm.GameplayData().Money;
    // The fare is the difference of two growing float totals. Near a million a float moves in
    // steps of 0.0625, hence the half unit of slack.
    ASSERT_GE(fare, 3000.0f - 0.5f);
    ASSERT_LE(fare, 5000.0f + 0.5f);
    ASSERT_FLOAT_EQ(timers_->timeExitPassenger(), 1.5f);
    ASSERT_NEAR(hud->fares.back(), fare, 0.5f);
  }
  EXPECT_EQ(hud->fares.size(), 200u);
  EXPECT_FLOAT_EQ(hud->data.back().Money, money);
}

TEST_F(GameManagerTest, ARangeOfOneValuePaysExactlyThatFare) {
  WriteSave();
  RegisterLevel(LevelJson("", 0, 0, "[40, 40]"));
  auto& gm = StartDrive();
  ASSERT_TRUE(RunUntilPlaying());
  gm.AddPassengerFee();
  EXPECT_FLOAT_EQ(gm.GameplayData().Money, 4000);
}

// One finished drive: the id of the route driven, the highest open level in the save before it,
// and the one expected after.
struct FinishCase {
  int route;
  int openLevelBefore;
  int openLevelAfter;
};

class FinishTest : public GameplayFixture, public ::testing::WithParamInterface<FinishCase> {};

// Money equal to the target counts as reached. The 5000 earned joins the saved 1000, and half of
// it goes to experience: 10 + 2500 = 2510.
TEST_P(FinishTest, ReachingTheTargetExactlyPaysInAndOpensTheNextRouteButNeverLowersProgress) {
  const FinishCase c = GetParam();
  WriteSave(1000, c.openLevelBefore, 10);
  RegisterLevel(LevelJson("", 5000, 5000));
  route.id = c.route;
  auto& gm = StartDrive();
  ASSERT_TRUE(RunUntilPlaying());
  gm.Finish();
  EXPECT_EQ(gm.State(), GameState::END);
  EXPECT_EQ(hud->finishShown, 1);
  EXPECT_TRUE(hud->failed.empty());
  EXPECT_EQ(camera->mode(), vehicle::VehicleCamera::Mode::Cinematic);
  auto saved = ReadSave();
  ASSERT_TRUE(saved);
  EXPECT_FLOAT_EQ(saved->user.money, 6000);
  EXPECT_FLOAT_EQ(saved->user.exp, 2510);
  EXPECT_EQ(saved->user.openLevel, c.openLevelAfter);
  // The save held in memory must agree with the file, or a later write from it could undo the
  // progress.
  EXPECT_EQ(engine::World::Get().context().Get<game::PlayerSave>().data()->user.openLevel, c.openLevelAfter);
}

// Finishing route n opens n + 1, up to 15, unless the save is already further: route 1 gives 2,
// route 3 leaves 7 alone, and route 15 lifts 3 straight to 15. Route 100 is outside that sequence
// and opens nothing.
INSTANTIATE_TEST_SUITE_P(Routes, FinishTest,
                         ::testing::Values(FinishCase{1, 1, 2}, FinishCase{3, 7, 7}, FinishCase{6, 7, 7},
                                           FinishCase{7, 7, 8}, FinishCase{14, 14, 15}, FinishCase{15, 15, 15},
                                           FinishCase{15, 3, 15}, FinishCase{100, 5, 5}));

TEST_F(GameManagerTest, FinishingBelowTheTargetFailsWithCauseThreeAndSavesNothing) {
  WriteSave(1000, 2);
  RegisterLevel(LevelJson("", 4999, 5000));
  auto& gm = StartDrive();
  ASSERT_TRUE(RunUntilPlaying());
  // Taken once the drive is running, so the comparison covers only what Finish does. Comparing the
  // whole decrypted text catches a change in any field.
  std::string before = game::Files::DecryptFile(game::Files::PathOf(game::GameManager::kSaveFile), game::Prefs::UUID());
  gm.Finish();
  EXPECT_EQ(gm.State(), GameState::END);
  ASSERT_EQ(hud->failed, std::vector<int>{3});
  EXPECT_EQ(hud->finishShown, 0);
  EXPECT_EQ(camera->mode(), vehicle::VehicleCamera::Mode::Cinematic);
  EXPECT_FALSE(car().carController()->canControl());
  EXPECT_EQ(game::Files::DecryptFile(game::Files::PathOf(game::GameManager::kSaveFile), game::Prefs::UUID()), before);
}

// The bonus adds half of the drive's 10000, giving 15000 in the drive and in the save. Experience
// stays at 0.4 + 5000 from the finish, so the bonus earns none.
TEST_F(GameManagerTest, TheIncomeBonusPaysHalfAgainAndSaves) {
  WriteSave(0, 1, 0.4f);
  RegisterLevel(LevelJson("", 10000, 5000));
  auto& gm = StartDrive();
  ASSERT_TRUE(RunUntilPlaying());
  gm.Finish();
  ASSERT_FLOAT_EQ(ReadSave()->user.money, 10000);
  gm.X2Income();
  EXPECT_FLOAT_EQ(gm.GameplayData().Money, 15000);
  EXPECT_FLOAT_EQ(hud->data.back().Money, 15000);
  auto saved = ReadSave();
  EXPECT_FLOAT_EQ(saved->user.money, 15000);
  EXPECT_FLOAT_EQ(saved->user.exp, 5000.4f);
}

// Condition runs from 1 down: 100 / 400 leaves 0.75, and a further 300 / 400 leaves exactly 0,
// which already counts as a wreck.
TEST_F(GameManagerTest, ACrashCostsSpeedOverFourHundredAndAWreckFailsWithCauseTwo) {
  WriteSave();
  RegisterLevel(LevelJson());
  auto& gm = StartDrive();
  ASSERT_TRUE(RunUntilPlaying());
  gm.ApplyCrash(100);
  EXPECT_FLOAT_EQ(gm.GameplayData().Health, 0.75f);
  EXPECT_TRUE(hud->failed.empty());
  gm.ApplyCrash(300);
  EXPECT_FLOAT_EQ(gm.GameplayData().Health, 0.0f);
  EXPECT_EQ(hud->failed, std::vector<int>{2});
  EXPECT_EQ(gm.State(), GameState::END);
  EXPECT_FALSE(car().carController()->engineRunning());

  // Continue after the advert: half the condition back, the vehicle running again.
  gm.Give50Health();
  gm.ContinueAds();
  EXPECT_FLOAT_EQ(gm.GameplayData().Health, 0.5f);
  EXPECT_EQ(gm.State(), GameState::PLAYING);
  EXPECT_TRUE(car().carController()->engineRunning());
  EXPECT_TRUE(car().carController()->canControl());
  // 0.5 - 500 / 400 is -0.75, and a drive that was continued can fail a second time.
  gm.ApplyCrash(500);
  EXPECT_LT(gm.GameplayData().Health, 0.0f);  // not clamped
  EXPECT_EQ(hud->failed, (std::vector<int>{2, 2}));
}

TEST_F(GameManagerTest, ACrashIntoAWallReachesTheDriveThroughTheCollisionEvent) {
  WriteSave();
  RegisterLevel(LevelJson());
  auto& gm = StartDrive();
  ASSERT_TRUE(RunUntilPlaying());
  engine::GameObject& wall = engine::GameObject::Create("wall");
  wall.layer = physics::LayerMask::CityCollider;
  wall.transform().SetPosition({0, 1.5f, 12});
  wall.AddComponent<physics::BoxCollider>(glm::vec3(10, 3, 1));
  // Health is checked before the speed is set again, so the bus is held at 60 km/h up to the
  // impact and no longer pushed once damage shows. The gap of about 9 m takes roughly half a
  // second, well inside the limit.
  ASSERT_TRUE(world.RunUntil([&] {
    if (gm.GameplayData().Health < 1) return true;
    SetSpeed(60);
    return false;
  }, 3.0f));
  // 60 km/h into a wall costs 60 / 400 of the condition, the speed before the impact counting.
  EXPECT_NEAR(gm.GameplayData().Health, 0.85f, 0.02f);
  EXPECT_LT(hud->data.back().Health, 1.0f);
}

TEST_F(GameManagerTest, AnEmptyTankFailsWithCauseOneAndHalfATankContinues) {
  WriteSave();
  RegisterLevel(LevelJson());
  auto& gm = StartDrive();
  ASSERT_TRUE(RunUntilPlaying());
  car().carController()->SetFuelTank(0);
  world.RunFrames(2);
  EXPECT_EQ(gm.State(), GameState::END);
  EXPECT_EQ(hud->failed, std::vector<int>{1});
  world.RunFrames(5);
  EXPECT_EQ(hud->failed.size(), 1u);  // once, not every frame

  // Fuel has to come before the continue: an empty tank in a running drive ends it again within
  // two frames.
  car().Give50Fuel();
  gm.ContinueAds();
  world.RunFrames(2);
  EXPECT_EQ(gm.State(), GameState::PLAYING);
  EXPECT_FLOAT_EQ(car().Fuel(), 0.5f);
  EXPECT_TRUE(car().carController()->engineRunning());
}

// A refused amount leaves the balance untouched rather than taking part of it, while an amount
// equal to the balance is allowed and leaves 0.
TEST_F(GameManagerTest, MinMoneyRefusesAnAmountAboveTheBalance) {
  WriteSave();
  RegisterLevel(LevelJson("", 100));
  auto& gm = StartDrive();
  ASSERT_TRUE(RunUntilPlaying());
  gm.MinMoney(150);
  EXPECT_FLOAT_EQ(gm.GameplayData().Money, 100);
  gm.MinMoney(40);
  EXPECT_FLOAT_EQ(gm.GameplayData().Money, 60);
  gm.MinMoney(60);
  EXPECT_FLOAT_EQ(gm.GameplayData().Money, 0);
}

// Stepping out swaps two sets of objects: the walking driver and the mirrors go on while the
// dashboard and the seated driver go off. Getting back in reverses it. BuildBus starts the mirrors
// inactive, so finding one active shows that ExitDriver switched it.
TEST_F(GameManagerTest, TheDriverStepsOutAtTheDriversDoorAndBackIn) {
  WriteSave();
  RegisterLevel(LevelJson());
  auto& gm = StartDrive();
  ASSERT_TRUE(RunUntilPlaying());
  gm.ExitDriver();
  EXPECT_TRUE(driverWalk->activeSelf());
  EXPECT_NEAR(glm::distance(driverWalk->transform().position(), car().DoorDriver()->transform().position()), 0, 1e-3f);
  EXPECT_FALSE(related->activeSelf());
  EXPECT_FALSE(car().parts().driverInside->activeSelf());
  EXPECT_TRUE(car().parts().mirrors[0]->activeSelf());
  gm.EnterDriver();
  EXPECT_FALSE(driverWalk->activeSelf());
  EXPECT_TRUE(related->activeSelf());
  EXPECT_TRUE(car().parts().driverInside->activeSelf());
  EXPECT_FALSE(car().parts().mirrors[1]->activeSelf());
}

}  // namespace
}  // namespace gameplaytest
