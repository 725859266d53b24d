// The driver's controls on the vehicle: their rules and what they tell their listeners.
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "vehicle/CarController.h"
#include "vehicle/DriveControls.h"

using vehicle::DriveControls;
using Change = DriveControls::Change;

namespace {

// Works the driver's controls and checks both the resulting state and the list of changes told to
// a listener. The vehicle is a bare object with a CarController and no wheels, so the tests cover
// switching rather than driving. A subscription appends what it hears to changes, which the tests
// compare in order. What happens to the car behind the controls' back is told when the world runs
// a frame. The world is declared first and so destroyed last, which lets the subscription go while
// its controls still exist.
class DriveControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& go = engine::GameObject::Create("Bus");
    car = &go.AddComponent<vehicle::CarController>();
    car->SetFuelTank(1);
    controls = &go.AddComponent<DriveControls>();
    // Bound last, so nothing told while the vehicle is being put together can end up in changes.
    heard.Bind(controls, [this](Change c) { changes.push_back(c); });
  }

  engine::testing::TestWorld world;
  vehicle::CarController* car = nullptr;
  DriveControls* controls = nullptr;
  DriveControls::Subscription heard;
  std::vector<Change> changes;
};

}  // namespace

TEST_F(DriveControlsTest, AnEmptyTankDoesNotStartAndAnEngineThatStopsByItselfIsToldNextFrame) {
  car->SetFuelTank(0);
  EXPECT_FALSE(controls->StartEngine());
  EXPECT_FALSE(controls->ToggleEngine());
  EXPECT_FALSE(controls->engineOn());
  EXPECT_TRUE(changes.empty()) << "a refused start changes nothing";

  car->SetFuelTank(1);
  EXPECT_TRUE(controls->ToggleEngine());
  EXPECT_TRUE(car->engineRunning());
  EXPECT_TRUE(controls->StartEngine()) << "already running";
  EXPECT_EQ(changes, std::vector<Change>{Change::Engine});

  // This goes past the controls straight to the car, so they can notice it only by looking at the
  // engine in the next frame.
  car->KillEngine();  // the tank ran dry, or the drive took control away
  world.RunFrames(1);
  EXPECT_FALSE(controls->engineOn());
  EXPECT_EQ(changes, (std::vector<Change>{Change::Engine, Change::Engine}));
  world.RunFrames(2);
  EXPECT_EQ(changes.size(), 2u) << "told once";
  controls->StopEngine();
  EXPECT_EQ(changes.size(), 2u) << "stopping a stopped engine is no change";
}

TEST_F(DriveControlsTest, TheGearLeverTakesReverseNeutralAndDriveOnly) {
  car->SetNeutralGear(true);
  EXPECT_TRUE(controls->handbrakeOn()) << "a new vehicle stands with the handbrake on";
  EXPECT_EQ(controls->gear(), DriveControls::kNeutral);
  ASSERT_TRUE(controls->SetGear(DriveControls::kDrive));
  world.RunSeconds(1.0f);  // the shift takes its time
  EXPECT_FALSE(car->neutralGear());
  EXPECT_EQ(car->currentGear(), 0);
  ASSERT_TRUE(controls->SetGear(DriveControls::kReverse));
  world.RunSeconds(1.0f);
  EXPECT_EQ(car->direction(), -1);
  // Neutral is checked with no frame in between: unlike reverse and drive above, it is given no
  // shift time.
  ASSERT_TRUE(controls->SetGear(DriveControls::kNeutral));
  EXPECT_TRUE(car->neutralGear());
  for (int bad : {2, -2, 7}) EXPECT_FALSE(controls->SetGear(bad)) << bad;
  EXPECT_TRUE(controls->SetGear(DriveControls::kNeutral)) << "the gear it is in";
  // Three entries for drive, reverse and neutral. The neutral set directly on the car, the refused
  // gears and the repeated neutral add nothing.
  EXPECT_EQ(changes, (std::vector<Change>{Change::Gear, Change::Gear, Change::Gear}));
}

TEST_F(DriveControlsTest, OneIndicatorAtATimeTheHazardOnItsOwnAndTheLampsCycle) {
  controls->ToggleIndicatorLeft();
  controls->ToggleIndicatorRight();
  EXPECT_FALSE(controls->indicatorLeft());
  EXPECT_TRUE(controls->indicatorRight());
  controls->ToggleHazard();
  EXPECT_TRUE(controls->hazard());
  EXPECT_TRUE(controls->indicatorRight()) << "the hazard leaves the indicators alone";
  // Left on, left off because right was chosen, right on, then the hazard: four entries from three
  // toggles.
  EXPECT_EQ(changes, (std::vector<Change>{Change::IndicatorLeft, Change::IndicatorLeft, Change::IndicatorRight,
                                          Change::Hazard}))
      << "the side switched off is told before the side switched on";

  using H = DriveControls::Headlight;
  // The fourth step shows that the cycle wraps from Off back to Low.
  const H cycle[] = {H::Low, H::High, H::Off, H::Low};
  for (H expected : cycle) {
    controls->CycleHeadlight();
    EXPECT_EQ(controls->headlight(), expected);
  }
  changes.clear();
  controls->SetWiper(true);
  // Repeating a setting is no change, so the wiper appears once. Releasing the handbrake does
  // count, because it starts out on.
  controls->SetWiper(true);
  controls->SetHandbrake(false);
  controls->SoundHorn();
  EXPECT_EQ(changes, (std::vector<Change>{Change::Wiper, Change::Handbrake, Change::Horn}));
}

TEST_F(DriveControlsTest, ASubscriptionHearsOnlyTheControlsItIsBoundTo) {
  auto& other = engine::GameObject::Create("Other");
  auto& second = other.AddComponent<DriveControls>();
  heard.Bind(&second, [this](Change c) { changes.push_back(c); });
  controls->ToggleHazard();
  EXPECT_TRUE(changes.empty()) << "rebinding took it off the first";
  second.ToggleHazard();
  EXPECT_EQ(changes.size(), 1u);
  {
    DriveControls::Subscription brief;
    brief.Bind(&second, [this](Change c) { changes.push_back(c); });
  }
  second.ToggleHazard();
  // The first toggle gave one entry and this one adds a single entry from heard; brief, if still
  // bound, would have made it three.
  EXPECT_EQ(changes.size(), 2u) << "a subscription that is gone hears nothing";
  // The controls go before the subscription bound to them, the reverse of the usual order, so
  // Reset must not reach for them.
  engine::DestroyImmediate(other);
  heard.Reset();  // its controls are gone: nothing to take off, and no crash
  EXPECT_EQ(heard.controls(), nullptr);
}
