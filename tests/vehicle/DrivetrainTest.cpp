// The drivetrain arithmetic on its own: gear choice, limiter, rev cut.
#include <gtest/gtest.h>

#include "vehicle/Drivetrain.h"

using vehicle::CarControllerInfo;
using vehicle::Drivetrain;

namespace {

TEST(DrivetrainTest, TheAutomaticShiftsWithHysteresisAndNeverLeavesTheBox) {
  CarControllerInfo info;  // four forward gears, up above 3600, down below 1500
  struct Case {
    int gear;
    float rpm;
    int expected;
  } cases[] = {
      {0, 3000, 0}, {0, 3700, 1}, {1, 1400, 0}, {1, 2000, 1},
      {3, 4400, 3},  // top gear: nowhere to go
      {0, 800, 0},   // first: nowhere lower
      {-1, 4400, -1},  // reverse is left alone
  };
  for (const Case& c : cases)
    EXPECT_EQ(Drivetrain::AutomaticGear(info, c.gear, c.rpm), c.expected) << "gear " << c.gear << " at " << c.rpm;

  // A change never lands straight in the opposite shift band (which would hunt up and down).
  for (int gear = 0; gear < 3; ++gear) {
    float after = info.shiftUpRpm * Drivetrain::OverallRatio(info, gear + 1) / Drivetrain::OverallRatio(info, gear);
    EXPECT_GT(after, info.shiftDownRpm) << gear;
  }
  // Gear ratios so close that an upshift would fall below the shift-down point stay put.
  CarControllerInfo close = info;
  close.gearRatios = {4.0f, 1.0f};
  EXPECT_EQ(Drivetrain::AutomaticGear(close, 0, 3700), 0);
}

TEST(DrivetrainTest, DriveForceFadesAtTheLimiterAndStopsAtTheRevCut) {
  CarControllerInfo info;
  EXPECT_FLOAT_EQ(Drivetrain::LimiterFactor(50, 85, 4), 1.0f);
  EXPECT_FLOAT_EQ(Drivetrain::LimiterFactor(83, 85, 4), 0.5f);
  EXPECT_FLOAT_EQ(Drivetrain::LimiterFactor(90, 85, 4), 0.0f);
  EXPECT_FLOAT_EQ(Drivetrain::LimiterFactor(-90, 85, 4), 0.0f);
  EXPECT_FLOAT_EQ(Drivetrain::LimiterFactor(84.9f, 85, 0), 1.0f);

  const float r = 0.36f;
  const float atRest = Drivetrain::WheelForce(info, 0, 1.0f, 0.0f, r);
  EXPECT_GT(atRest, 0.0f);
  EXPECT_FLOAT_EQ(Drivetrain::WheelForce(info, 0, 0.5f, 0.0f, r), atRest * 0.5f);
  EXPECT_LT(Drivetrain::WheelForce(info, 1, 1.0f, 0.0f, r), atRest) << "a higher gear pulls less";
  EXPECT_FLOAT_EQ(Drivetrain::WheelForce(info, 0, 0.0f, 5.0f, r), 0.0f);
  // Past the rev limiter in first: nothing.
  float cut = info.maxRpm / Drivetrain::RpmFromSpeed(info, 0, 1.0f, r);
  EXPECT_GT(Drivetrain::WheelForce(info, 0, 1.0f, cut * 0.98f, r), 0.0f);
  EXPECT_FLOAT_EQ(Drivetrain::WheelForce(info, 0, 1.0f, cut * 1.01f, r), 0.0f);
  // Reverse revs with the speed either way.
  EXPECT_FLOAT_EQ(Drivetrain::RpmFromSpeed(info, -1, -3.0f, r), Drivetrain::RpmFromSpeed(info, -1, 3.0f, r));
}

}  // namespace
