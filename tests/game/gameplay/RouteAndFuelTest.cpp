/*
 * Drives a bus through trigger zones in a simulated level and checks what they do to riders,
 * objects, the tank and the end of the run. A test hands a JSON fragment to Drive, which saves,
 * registers and starts the level, and then Roll pushes the bus north into the zone. The fuel tests
 * build on the same fixture: Station adds the fuel window on a canvas, and Fill sets the tank and
 * starts the pump. From there the frames run by the world move fuel and money.
 */
#include <gtest/gtest.h>

#include "GameplayKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Passenger.h"
#include "game/hud/WindowFuelStation.h"
#include "game/ui/NumberFormat.h"

#include <cstdio>

namespace gameplaytest {
namespace {

using Status = game::Passenger::Status;

class ZoneTest : public GameplayFixture {
 protected:
  // The save and the level have to be in place before StartDrive, and play must have begun before
  // a test moves the bus. ASSERT_TRUE requires this helper to return void.
  void Drive(const std::string& extra, float money = 1000, float target = 5000) {
    WriteSave();
    RegisterLevel(LevelJson(extra, money, target));
    StartDrive(true, 3);
    ASSERT_TRUE(RunUntilPlaying());
  }
  // Rolls the floating bus forward at `kmh` for `seconds`.
  void Roll(float kmh, float seconds) {
    // The speed is set again before each frame so that nothing in the simulation can slow the bus.
    // 36 km/h is 10 m/s, so two seconds carry it about 20 m.
    for (float t = 0; t < seconds; t += world.dt()) {
      SetSpeed(kmh, {0, 0, 1});
      world.RunFrames(1);
    }
  }
};

TEST_F(ZoneTest, ADropOffZoneAsksTheFirstBoardedAndIsUsedUp) {
  Drive(R"("passengers": [{"position": [1.2, 0, 1.0]}, {"position": [1.2, 0, 1.0]}, {"position": [1.2, 0, 1.0]}],
           "exitters": [{"position": [0, 0, 20], "number": 2}, {"position": [0, 0, 40], "number": 1}])");
  world.RunSeconds(1.2f);
  auto people = engine::FindObjectsOfType<game::Passenger>();
  ASSERT_EQ(car().PassengerCount(), 3);
  // The long cooldown holds the two who were asked in WAITSTOPEXIT. Without it they could leave
  // during the roll and their status would no longer show who was chosen.
  timers_->StartExitCooldown(100);      // keep them aboard to see who was asked
  Roll(36, 2.0f);                       // through the first zone only
  EXPECT_EQ(people[0]->status(), Status::WAITSTOPEXIT);
  EXPECT_EQ(people[1]->status(), Status::WAITSTOPEXIT);
  EXPECT_EQ(people[2]->status(), Status::SIT);
  // Exitters are numbered from 1 in the order of the JSON list. The first is gone after its use,
  // while the second, at z = 40, has not been reached.
  EXPECT_EQ(engine::GameObject::Find("Level test-level/Exitter 1"), nullptr);
  EXPECT_NE(engine::GameObject::Find("Level test-level/Exitter 2"), nullptr);
}

TEST_F(ZoneTest, OtherBodiesDoNotSetZonesOff) {
  Drive(R"("objects": [{"name": "gate", "position": [30, 0, 0]}],
           "switchZones": [{"position": [0, 0, 20], "deactivate": ["gate"]}])");
  engine::GameObject& ball = engine::GameObject::Create("ball");
  ball.transform().SetPosition({0, 1, 20});
  ball.AddComponent<physics::BoxCollider>(glm::vec3(1));
  // Without gravity the ball stays hanging at the zone's centre, so the five frames really test a
  // foreign body inside it.
  ball.AddComponent<physics::Rigidbody>(1.0f).SetUseGravity(false);
  world.RunFrames(5);
  EXPECT_TRUE(engine::GameObject::Find("Level test-level/Objects/gate")->activeSelf());
  Roll(36, 2.5f);
  // The lookup has to find the gate even while it is switched off, because the result is
  // dereferenced.
  EXPECT_FALSE(engine::GameObject::Find("Level test-level/Objects/gate")->activeSelf());
}

TEST_F(ZoneTest, TheFinishLineStopsTheBusAndFailsBelowTheTarget) {
  Drive(R"("finish": {"position": [0, 0, 20]})", 1000, 5000);
  Roll(36, 2.0f);
  EXPECT_EQ(manager->State(), game::GameState::END);
  // One entry, holding the level number given to StartDrive: the failure is reported once although
  // Roll keeps pushing the bus after the finish.
  EXPECT_EQ(hud->failed, std::vector<int>{3});
  EXPECT_FALSE(car().carController()->canControl());
}

TEST_F(ZoneTest, AFuelPickUpAddsToTheTank) {
  Drive(R"("fuelAdders": [{"position": [0, 0, 20], "addFuel": 0.25}])");
  car().carController()->SetFuelTank(0.5f);
  Roll(36, 2.0f);
  // The exact 0.75 also requires that two seconds of rolling burn no fuel here. The car's own
  // figure is read one frame later.
  EXPECT_FLOAT_EQ(car().carController()->fuelTank(), 0.75f);
  world.RunFrames(1);
  EXPECT_FLOAT_EQ(car().Fuel(), 0.75f);
}

class FuelTest : public ZoneTest {
 protected:
  // The window must exist under the canvas before BindAll, which hands the session to what it
  // finds there.
  void Station(float money) {
    Drive(R"("fuelStations": [{"position": [0, 0, 30], "respawn": {"position": [10, 0.05, 60], "yaw": 90}}])", money);
    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    window = &game::WindowFuelStation::Create(canvas.transform());
    session_->BindAll(canvas);
    world.RunFrames(1);
  }
  // The tank is set a frame before the window opens, and fueling starts from an open window.
  void Fill(float tank) {
    car().carController()->SetFuelTank(tank);
    world.RunFrames(1);
    window->Show();
    window->StartFueling();
  }
  game::WindowFuelStation* window = nullptr;
};

TEST_F(FuelTest, TwoSecondsOfFillingAddOneUnitForTwoHundredFifty) {
  Station(1000);
  Fill(0.0f);
  world.RunSeconds(1.0f);
  // The pump gives half a unit a second, so one second costs 125. At 60 frames a second one frame
  // costs 250 / 120, about 2.08, and the money tolerance of 2.5 allows for one frame more or less.
  EXPECT_NEAR(window->fuelAdded(), 0.5f, 0.01f);
  EXPECT_NEAR(car().carController()->fuelTank(), 0.5f, 0.01f);
  EXPECT_NEAR(manager->GameplayData().Money, 1000 - 125, 2.5f);
  world.RunSeconds(1.2f);
  EXPECT_FALSE(window->fueling());  // the tank is full: one unit in about two seconds
  EXPECT_NEAR(window->fuelAdded(), 1.0f, 0.01f);
  EXPECT_NEAR(manager->GameplayData().Money, 750, 2.5f);
  char shown[16];
  std::snprintf(shown, sizeof shown, "%.2f", window->fuelAdded());
  EXPECT_EQ(window->parts().fuelAdded->text, shown);
  EXPECT_EQ(window->parts().moneySpent->text, game::NumberFormat::N0(window->fuelAdded() * 250));
  EXPECT_EQ(window->parts().pricePerLiter->text, "250");
  // The buttons are swapped by scale: 0 hides the stop button and 1 shows the fill button again.
  EXPECT_EQ(window->parts().stop->transform().localScale().x, 0.0f);
  EXPECT_EQ(window->parts().fill->transform().localScale().x, 1.0f);
}

TEST_F(FuelTest, FillingStopsUnpaidWhenTheMoneyRunsShort) {
  Station(100);
  Fill(0.0f);
  // 100 buys 0.4 units, about 0.8 s of pumping. That is 48 frames at 2.083, so rounding decides
  // whether the last of them is still paid, and the checks below accept either outcome.
  ASSERT_TRUE(world.RunUntil([&] { return !window->fueling(); }, 3.0f));
  float money = manager->GameplayData().Money;
  EXPECT_GE(money, 0.0f);
  EXPECT_LE(money, 250.0f / 120.0f + 0.01f);  // at most one frame's cost is left over
  float paid = 100 - money;
  EXPECT_NEAR(car().carController()->fuelTank(), paid / 250.0f, 1e-3f);
  EXPECT_GT(window->fuelAdded(), paid / 250.0f);  // the unpaid last amount is counted only
}

TEST_F(FuelTest, NoFuelFlowsWhileThePauseHoldsTheClock) {
  Station(1000);
  Fill(0.2f);
  engine::Time::SetTimeScale(0);
  world.RunFrames(60);
  // The time scale is static state, so the test puts it back itself.
  engine::Time::SetTimeScale(1);
  EXPECT_FLOAT_EQ(car().carController()->fuelTank(), 0.2f);
}

TEST_F(FuelTest, TheStationStopsTheBusOpensTheWindowAndTheCloseButtonDrivesOnFromItsExit) {
  Station(1000);
  Roll(36, 2.4f);  // into the zone, which starts at z = 24
  world.RunFrames(1);
  ASSERT_TRUE(window->parts().window->activeSelf());
  SetSpeed(0);
  world.RunSeconds(0.75f);
  EXPECT_FALSE(car().carController()->canControl());
  window->Close();
  world.RunFrames(2);
  glm::vec3 at = car().transform().position();
  EXPECT_NEAR(glm::distance(at, glm::vec3(10, 0.05f, 60)), 0.0f, 0.05f);
  // The respawn yaw of 90 turns the bus to face +x.
  EXPECT_NEAR(car().transform().forward().x, 1.0f, 1e-3f);
  EXPECT_FALSE(window->parts().window->activeSelf());
  EXPECT_TRUE(car().carController()->canControl());
  EXPECT_TRUE(car().carController()->engineRunning());
}

TEST_F(FuelTest, ClosingTheWindowWhileFillingStopsThePump) {
  Station(1000);
  Fill(0.2f);
  world.RunSeconds(0.5f);
  window->Hide();
  // The level is read straight after Hide, so even one more frame of pumping would show as a
  // difference.
  float tank = car().carController()->fuelTank();
  world.RunSeconds(0.5f);
  EXPECT_FALSE(window->fueling());
  EXPECT_FLOAT_EQ(car().carController()->fuelTank(), tank);
}

}  // namespace
}  // namespace gameplaytest
