// The feel of the default tuning on base parts, on a flat road at the fixed 1/60 s step, and
// that the multipliers the game applies for upgrades are felt.
#include <gtest/gtest.h>

#include <string>

#include "DriveFixture.h"

using bustest::DriveFixture;

namespace {

class TuningTest : public DriveFixture {
 protected:
  void StartInFirst() {
    ASSERT_TRUE(car->StartEngine());
    car->ChangeGear(0);
  }
  void Note(const std::string& key, float value) { RecordProperty(key, std::to_string(value)); }
};

TEST_F(TuningTest, FullThrottleReachesFiftyInEightToTwelveSecondsAndTopsOutBetweenSeventyAndAHundred) {
  StartInFirst();
  float t50 = TimeTo(50.0f);
  Note("seconds_0_50", t50);
  EXPECT_GE(t50, 8.0f);
  EXPECT_LE(t50, 12.0f);
  // The gearbox climbed on its own on the way.
  EXPECT_GE(car->currentGear(), 1);

  float top = 0.0f;
  Drive(Throttle(), 40.0f, [&] {
    top = std::max(top, car->speed());
    return false;
  });
  Note("top_speed_kmh", top);
  EXPECT_GE(top, 70.0f);
  EXPECT_LE(top, 100.0f);
  EXPECT_LE(top, car->tuning().topSpeed + 0.5f);
  // Straight ahead means straight ahead.
  EXPECT_NEAR(position().x, 0.0f, 0.5f);
}

TEST_F(TuningTest, FullBrakeFromFiftyStopsWithinTwentyFiveMetres) {
  StartInFirst();
  ASSERT_LT(TimeTo(50.0f), 20.0f);
  float metres = BrakingDistance();
  Note("braking_metres_from_50", metres);
  EXPECT_LE(metres, 25.0f);
  EXPECT_GT(metres, 8.0f);  // a bus, not a sports car
  EXPECT_LT(car->speed(), 0.3f);
  EXPECT_NEAR(position().x, 0.0f, 0.5f);
}

TEST_F(TuningTest, ReverseIsSlowAndDrivesBackwards) {
  StartInFirst();
  car->ChangeGear(-1);
  float top = 0.0f;
  Drive(Throttle(), 15.0f, [&] {
    top = std::max(top, -car->forwardSpeed());
    return false;
  });
  Note("reverse_top_kmh", top);
  EXPECT_GT(top, 10.0f);
  EXPECT_LE(top, car->tuning().reverseTopSpeed + 0.5f);
  EXPECT_LT(position().z, -110.0f);
  EXPECT_EQ(car->direction(), -1);
  EXPECT_TRUE(car->reverseLampOn());
}

TEST_F(TuningTest, UpgradeMultipliersAreFelt) {
  // Base figures first, then the best engine, brake and top speed shares of the catalog
  // (engine 1.3, brakes 1.45, top speed 1.2) as the game multiplies them in.
  StartInFirst();
  float baseT50 = TimeTo(50.0f);
  float baseBrake = BrakingDistance();

  vehicle::CarControllerInfo tuning = car->tuning();
  tuning.engineTorque *= 1.3f;
  tuning.brakeTorque *= 1.45f;
  tuning.topSpeed *= 1.2f;
  car->Retune(tuning);
  car->ChangeGear(0);
  Drive(Handbrake(), 1.0f);
  float upT50 = TimeTo(50.0f);
  float upBrake = BrakingDistance();
  Note("upgraded_seconds_0_50", upT50);
  Note("upgraded_braking_metres", upBrake);
  EXPECT_LT(upT50, baseT50 * 0.85f);
  EXPECT_LT(upBrake, baseBrake * 0.85f);

  float top = 0.0f;
  Drive(Throttle(), 60.0f, [&] {
    top = std::max(top, car->speed());
    return false;
  });
  Note("upgraded_top_speed_kmh", top);
  EXPECT_GT(top, 90.0f);
}

// The handbrake alone holds the bus, engine running in gear, on the flat and on a gentle slope
// (which without it rolls the bus away).
class HandbrakeTest : public ::testing::TestWithParam<float> {};

TEST_P(HandbrakeTest, HoldsTheBusStill) {
  engine::testing::TestWorld world;
  const float degrees = GetParam();
  bustest::Slope(degrees);
  glm::quat uphill = glm::angleAxis(glm::radians(-degrees), glm::vec3(1, 0, 0));
  vehicle::CarController& car = bustest::Bus(uphill * glm::vec3(0, 0.05f, 0), uphill);
  car.SetSemiAutomaticGear(true);
  ASSERT_TRUE(car.StartEngine());
  car.ChangeGear(0);
  auto hold = [&](float handbrake, float seconds) {
    for (float t = 0; t < seconds; t += world.dt()) {
      car.OverrideInputs({0.0f, 0.0f, 0.0f, handbrake});
      world.RunFrames(1);
    }
  };
  hold(1.0f, 1.0f);  // settle on the springs
  glm::vec3 start = car.transform().position();
  hold(1.0f, 10.0f);
  EXPECT_LT(glm::distance(start, car.transform().position()), 0.05f) << degrees << " degrees";
  EXPECT_LT(car.speed(), 0.2f);
  if (degrees > 0.0f) {
    hold(0.0f, 5.0f);
    EXPECT_GT(glm::distance(start, car.transform().position()), 1.0f) << "the slope should roll a free bus";
  }
}

INSTANTIATE_TEST_SUITE_P(FlatAndGentleSlope, HandbrakeTest, ::testing::Values(0.0f, 6.0f));

}  // namespace
