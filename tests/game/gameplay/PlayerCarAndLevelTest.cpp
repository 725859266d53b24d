#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "GameplayKit.h"
#include "game/data/catalog/Car.h"
#include "game/data/save/UserV5.h"
#include "game/gameplay/IVehicleAccessories.h"

namespace gameplaytest {
namespace {

game::Engine Part(int inv, float share) {
  game::Engine e;
  e.inventoryId = inv;
  // One share for all five figures means that a single factor predicts every scaled value in the
  // test below.
  e.MaxSpeed = e.Accell = e.Braking = e.Handling = e.FuelConsumption = share;
  return e;
}

// The shares of engine, brake and tire are added, and the sum multiplies the base value. With both
// defaults at 0.25, owning part 13 gives 0.9 + 0.25 + 0.25 = 1.4 times the base, and owning
// nothing gives 0.5 + 0.5 = 1, the base itself.
TEST(UpgradeScaling, TheLastOwnedPartInListOrderIsUsedAndTheSharesMultiply) {
  game::Car car;
  car.defaultEngine = Part(1, 0.5f);
  car.defaultBrake.MaxSpeed = car.defaultBrake.Accell = car.defaultBrake.Braking = car.defaultBrake.Handling =
      car.defaultBrake.FuelConsumption = 0.25f;
  car.defaultTire.MaxSpeed = car.defaultTire.Accell = car.defaultTire.Braking = car.defaultTire.Handling =
      car.defaultTire.FuelConsumption = 0.25f;
  car.engines = {Part(11, 0.6f), Part(12, 0.7f), Part(13, 0.9f)};
  const vehicle::CarControllerInfo base;

  struct Case {
    std::vector<int> inventory;
    float engineShare;
  } cases[] = {{{}, 0.5f}, {{11}, 0.6f}, {{13, 11}, 0.9f}, {{11, 13}, 0.9f}, {{12}, 0.7f}};
  for (const auto& c : cases) {
    game::UserV5 user;
    user.inventory = c.inventory;
    // A fresh info for each case, because ScaleByParts changes it in place and a second call would
    // scale values already scaled.
    vehicle::CarControllerInfo info;
    game::PlayerCar::ScaleByParts(info, car, user);
    float factor = c.engineShare + 0.5f;
    EXPECT_FLOAT_EQ(info.topSpeed, base.topSpeed * factor) << c.engineShare;
    EXPECT_FLOAT_EQ(info.engineTorque, base.engineTorque * factor);
    EXPECT_FLOAT_EQ(info.brakeTorque, base.brakeTorque * factor);
    EXPECT_FLOAT_EQ(info.maxSteerAngle, base.maxSteerAngle * factor);
    EXPECT_FLOAT_EQ(info.fuelConsumption, base.fuelConsumption * factor);
  }
}

// Implements the four accessory interfaces in one component that writes to one list, so a test can
// check the order of calls across devices as well as the calls themselves.
class Accessories : public engine::Component, public game::IHeadLight, public game::ISignLight, public game::IHorn,
                    public game::IWiper {
 public:
  std::vector<std::string> calls;
  void TurnOff() override { calls.push_back("off"); }
  void TurnLow() override { calls.push_back("low"); }
  void TurnHi() override { calls.push_back("hi"); }
  void SetLeftActive(bool on) override { calls.push_back(std::string("left") + (on ? "+" : "-")); }
  void SetRightActive(bool on) override { calls.push_back(std::string("right") + (on ? "+" : "-")); }
  void PlayHorn() override { calls.push_back("horn"); }
  void SetActive(bool on) override { calls.push_back(std::string("wiper") + (on ? "+" : "-")); }
};

class PlayerCarTest : public GameplayFixture {};

TEST_F(PlayerCarTest, DashboardButtonsReachTheAccessoriesAndTheCameraCycles) {
  WriteSave();
  RegisterLevel(LevelJson());
  StartDrive();
  ASSERT_TRUE(RunUntilPlaying());
  auto& acc = car().gameObject().AddComponent<Accessories>();
  game::PlayerCar::Parts parts = car().parts();
  parts.headlight = &acc;
  parts.signLight = &acc;
  parts.horn = &acc;
  parts.wiper = &acc;
  car().Bind(std::move(parts));
  for (int i = -1; i <= 3; ++i) car().OnClick_Headlight(i);
  car().OnClick_SignLight("both", true);
  car().OnClick_SignLight("up", true);
  car().OnClick_SignLight("left", false);
  car().OnClick_PlayHorn();
  car().OnClick_Wiper(true);
  EXPECT_EQ(acc.calls, (std::vector<std::string>{"off", "low", "hi", "left+", "right+", "left-", "horn", "wiper+"}));

  using Mode = vehicle::VehicleCamera::Mode;
  car().SwitchCam();
  EXPECT_EQ(camera->mode(), Mode::FirstPerson);
  EXPECT_FALSE(car().parts().driverInside->activeSelf());
  car().SwitchCam();
  EXPECT_EQ(camera->mode(), Mode::Cinematic);
  EXPECT_TRUE(car().parts().driverInside->activeSelf());
  car().SwitchCam();
  EXPECT_EQ(camera->mode(), Mode::ThirdPerson);
}

TEST_F(PlayerCarTest, FuelTopsUpToTheCapacityAndInputsReachTheController) {
  WriteSave();
  RegisterLevel(LevelJson());
  StartDrive(false);
  ASSERT_TRUE(RunUntilPlaying());
  car().carController()->SetFuelTank(0.2f);
  EXPECT_TRUE(car().AddFuel(0.3f));
  EXPECT_FALSE(car().AddFuel(0.5f));
  EXPECT_FLOAT_EQ(car().carController()->fuelTank(), 1.0f);
  car().carController()->SetFuelTank(0.1f);
  car().Give50Fuel();
  EXPECT_FLOAT_EQ(car().carController()->fuelTank(), 0.6f);

  car().SetGas(0.5f);
  car().SetSteer(-0.25f);
  car().SetHandbrake(0);
  world.RunFrames(1);
  EXPECT_FLOAT_EQ(car().carController()->inputs().throttleInput, 0.5f);
  EXPECT_FLOAT_EQ(car().carController()->inputs().steerInput, -0.25f);
  EXPECT_FLOAT_EQ(car().carController()->inputs().handbrakeInput, 0.0f);

  car().ForceStart();
  EXPECT_TRUE(car().carController()->engineRunning());
  car().ForceKill();
  EXPECT_FALSE(car().carController()->engineRunning());
  EXPECT_FALSE(car().carController()->canControl());
  EXPECT_FLOAT_EQ(glm::length(body().velocity()), 0.0f);
}

TEST(LevelFileTest, TheShippedLevelsReadAndMatchTheirRoutes) {
  const char* content = std::getenv("MINIBUS_CONTENT");
  // An unset variable fails the test instead of skipping it, and the assertion returns before the
  // null pointer can be used as a path.
  ASSERT_NE(content, nullptr);
  std::vector<std::string> problems;
  EXPECT_TRUE(game::LevelFile::CheckContent(content, problems)) << (problems.empty() ? "" : problems.front());
}

TEST(LevelFileTest, ProblemsNameTheirLine) {
  // Each case pairs one faulty member with a fragment of the message it must produce. Only the
  // first reported problem is compared, so the rest of the JSON has to stay valid.
  struct Case {
    std::string member;
    std::string message;
  } cases[] = {
      {R"("speedLimit": -5)", "must be above 0"},
      {R"("passengers": [{"position": [1, 0, 1], "gender": 2}])", "0 (male) or 1 (female)"},
      {R"("exitters": [{"position": [1, 0, 1], "number": 0}])", "at least 1"},
      {R"("fuelAdders": [{"position": [1, 0, 1], "addFuel": -1}])", "above 0"},
      {R"("switchZones": [{"position": [1, 0, 1], "activate": ["nothing"]}])", "not in objects"},
      {R"("objects": [{"name": "a", "position": [0,0,0]}, {"name": "a", "position": [1,0,0]}])", "used twice"},
      {R"("finish": {"position": [1, 0], "size": [1, 1, 1]})", "list of 3 numbers"},
      {R"("fuelStations": [{"position": [1, 0, 1]}])", "respawn"},
  };
  for (const auto& c : cases) {
    std::string json = "{\n\"feeRange\": [1, 2], \"spawnPoint\": {\"position\": [0, 0, 0]},\n"
                       "\"waypoints\": [[0, 0, 0], [0, 0, 1]],\n" + c.member + "\n}";
    game::LevelData data;
    std::vector<std::string> problems;
    EXPECT_FALSE(game::LevelFile::Parse(json, data, problems)) << c.member;
    ASSERT_FALSE(problems.empty()) << c.member;
    EXPECT_NE(problems.front().find(c.message), std::string::npos) << problems.front();
    EXPECT_EQ(problems.front().substr(0, 2), "4:") << problems.front();
  }
  game::LevelData data;
  std::vector<std::string> problems;
  EXPECT_FALSE(game::LevelFile::Parse("{ \"feeRange\": [1, ", data, problems));
  // JSON that breaks off must give exactly one problem, with no further complaints about members
  // that were not read.
  ASSERT_EQ(problems.size(), 1u);
}

TEST(LevelFileTest, TheCatalogRouteMustMatchTheLevel) {
  game::LevelData data;
  data.route = 2;
  data.map = "MapOutskirts";
  game::Route route;
  route.id = 3;
  route.map.SceneName = "MapCity";
  std::vector<std::string> problems;
  game::LevelFile::CrossCheck(data, route, problems);
  // CrossCheck has to go on after the first mismatch, since all three differences are expected in
  // one call.
  EXPECT_EQ(problems.size(), 3u);  // route, map, and a career route without a finish line
}

}  // namespace
}  // namespace gameplaytest
