/*
 * Checks how finger drags, keys and a controller's stick all turn one on-screen wheel, whose angle
 * stays within 270 degrees either way and becomes the car's steer input between −1 and 1. A drag
 * adds the change in the finger's bearing round the wheel's centre, and a wheel nobody holds
 * springs back over several frames. Because of that, the tests run frames between an action and
 * its check, and the number of frames matters. The last test covers the arrow and pedal buttons,
 * with the keys that work alongside them.
 */
#include "ControlsFixture.h"

#include <cmath>

#include "game/controls/MySteerInput.h"

using game::MySteerInput;

TEST(SteerInputMaths, InputIsTheAngleInHundredthsOfTheLockHalvesToEven) {
  struct Case {
    float angle, expected;
  };
  for (Case c : {Case{135, 0.5f}, {33.75f, 0.12f}, {-33.75f, -0.12f}, {270, 1}, {-270, -1}, {0.4f, 0}, {40.5f, 0.15f},
                 {37.8f, 0.14f}})
    EXPECT_FLOAT_EQ(MySteerInput::RoundInput(c.angle, 270), c.expected) << c.angle;
}

namespace {
class SteerTest : public ControlsTest {
 protected:
  // Boots straight into the wheel layout instead of going through the base class's SetUp.
  void SetUp() override { Boot("steer", false); }
  const char* kWheel = "CanvasControls/InputType/TypeSteer/SteeringWheel";
};
}  // namespace

TEST_F(SteerTest, OnlyTheChosenLayoutShows) {
  EXPECT_TRUE(Showing(kWheel));
  EXPECT_FALSE(Showing("CanvasControls/InputType/TypeArrow"));
  for (auto [type, arrow, steer] : {std::tuple{"arrow", true, false}, {"analog", false, false}, {"steer", false, true}}) {
    engine::PlayerPrefs::SetString("Setting.ControlType", type);
    // The stored type takes effect on Reload(). "analog" is the case in which both layouts checked
    // here are hidden.
    parts.chooser->Reload();
    EXPECT_EQ(Showing("CanvasControls/InputType/TypeArrow"), arrow) << type;
    EXPECT_EQ(Showing("CanvasControls/InputType/TypeSteer"), steer) << type;
  }
}

// The rotation shown, as a clockwise turn in degrees (−180…180).
float Clockwise(engine::GameObject* wheel) {
  // Euler z grows counter-clockwise, hence the minus. The remainder then folds the range: z = 270
  // becomes −270 and then 90. A turn beyond 180 folds over too, 270 reading as −90, so this suits
  // only the quarter turn.
  float z = -wheel->transform().localEulerAngles().z;
  return std::remainder(z, 360.0f);
}

TEST_F(SteerTest, AFingerTurnsTheWheelClockwiseUpToTheLockAndItSpringsBack) {
  MySteerInput& w = *parts.wheel;
  // Drags move the finger by a delta and run a frame each. Points off the vertical axis: on it
  // the rule "right of the centre" is undecided.
  ASSERT_TRUE(world.PointerDown(kWheel, {10, 150}));
  ASSERT_TRUE(world.Drag(kWheel, {140, -140}));  // to (150, 10): a quarter turn clockwise
  world.RunFrames(1);
  // With x first, atan2 gives the bearing clockwise from straight up: 86.19 − 3.81 = 82.37
  // degrees, short of 90 because neither point lies on an axis.
  float quarter = glm::degrees(std::atan2(150.0f, 10.0f) - std::atan2(10.0f, 150.0f));
  EXPECT_NEAR(w.angle(), quarter, 0.05f);
  EXPECT_NEAR(Clockwise(world.Find(kWheel)), quarter, 0.05f) << "shown as a clockwise turn";
  // On round the bottom and up the left side: the bearing shrinks there, the wheel still turns right.
  ASSERT_TRUE(world.Drag(kWheel, {-140, -160}));  // (10, -150)
  // The turns add up: about 172.4 here and 262.4 at the left side. The last drag would make 352.4,
  // which the lock cuts to 270.
  EXPECT_GT(w.angle(), 170);
  ASSERT_TRUE(world.Drag(kWheel, {-160, 140}));  // (-150, -10)
  EXPECT_GT(w.angle(), 250);
  ASSERT_TRUE(world.Drag(kWheel, {140, 160}));  // (-10, 150)
  EXPECT_FLOAT_EQ(w.angle(), 270) << "held at the lock";
  world.RunFrames(1);
  EXPECT_FLOAT_EQ(w.input(), 1);
  // One frame for the wheel's input, and this one for the car to take it over.
  world.RunFrames(1);
  EXPECT_FLOAT_EQ(playerCar->inputs().steerInput, 1);

  // Let go in the frame EndDrag runs: 20 degrees per hundredth of a second from then on.
  ASSERT_TRUE(world.EndDrag(kWheel));
  // At 60 frames a second a step is 33.33 degrees. EndDrag runs the first and the next seven make
  // eight, leaving 3.33, less than a step, so the ninth frame lands on exactly 0.
  float step = 2000 * world.dt();
  EXPECT_NEAR(w.angle(), 270 - step, 0.01f);
  world.RunFrames(7);
  EXPECT_NEAR(w.angle(), 270 - 8 * step, 0.01f);
  ASSERT_LT(w.angle(), 20);
  world.RunFrames(1);
  EXPECT_EQ(w.angle(), 0) << "snaps once less than the return speed is left";
}

TEST_F(SteerTest, APressWithoutADragHoldsTheWheelWhereItIs) {
  MySteerInput& w = *parts.wheel;
  w.TurnTo(100.0f / 270.0f);  // the keys leave it at 100 degrees
  world.RunFrames(1);
  ASSERT_FLOAT_EQ(w.angle(), 100);
  ASSERT_TRUE(world.PointerDown(kWheel, {0, 100}));
  // Ends the hold by the keys, so from here on only the finger's press keeps the wheel from
  // springing back.
  w.LetGo();
  ASSERT_TRUE(world.EndDrag(kWheel));  // lifts before the drag threshold: no end of drag
  world.RunFrames(5);
  EXPECT_TRUE(w.IsPressed());
  EXPECT_FLOAT_EQ(w.angle(), 100);
  // Disabling drops the press and the input but not the angle. Once enabled again, nothing holds
  // the wheel, and it returns from 100 degrees well within the ten frames.
  parts.wheel->SetEnabled(false);
  EXPECT_FALSE(w.IsPressed());
  EXPECT_EQ(w.input(), 0);
  EXPECT_FLOAT_EQ(w.angle(), 100) << "disabling keeps the angle";
  parts.wheel->SetEnabled(true);
  world.RunFrames(10);
  EXPECT_EQ(w.angle(), 0);
}

TEST_F(SteerTest, TheDeadZoneTurnsNothingButKeepsTrackingSoLeavingItDoesNotJump) {
  MySteerInput& w = *parts.wheel;
  ASSERT_TRUE(world.PointerDown(kWheel, {0, 100}));
  ASSERT_TRUE(world.Drag(kWheel, {3, -100}));  // to (3, 0): within 5 px, bearing 90
  EXPECT_EQ(w.angle(), 0);
  EXPECT_FLOAT_EQ(w.lastBearing(), 90) << "tracked inside the dead zone";
  // Had tracking paused inside the dead zone, the last bearing would still be 0 and this drag
  // would turn the wheel by 90 degrees at once.
  ASSERT_TRUE(world.Drag(kWheel, {97, 0}));  // straight out to (100, 0): same bearing
  EXPECT_NEAR(w.angle(), 0, 0.01f) << "no jump on leaving it";
  ASSERT_TRUE(world.Drag(kWheel, {0, -100}));  // (100, -100): 45 degrees on
  EXPECT_NEAR(w.angle(), 45, 0.01f);
}

TEST_F(SteerTest, KeysTurnTheSameWheelAndPedalsFollowTheKeys) {
  world.KeyDown(engine::KeyCode::Right);
  world.RunFrames(5);
  EXPECT_GT(parts.wheel->angle(), 0) << "turning in";
  EXPECT_LT(parts.wheel->angle(), 135) << "a key turns the wheel in over time, not at once";
  world.RunFrames(40);
  EXPECT_FLOAT_EQ(parts.wheel->angle(), 270) << "held while the key is";
  EXPECT_FLOAT_EQ(playerCar->inputs().steerInput, 1);
  world.KeyUp(engine::KeyCode::Right);
  world.RunFrames(30);
  EXPECT_EQ(parts.wheel->angle(), 0) << "comes back once let go";
  // A controller's stick turns the same wheel part-way; a key pressed the other way wins when stronger.
  engine::Input::SetAxis("Steer", -0.5f);
  world.RunFrames(3);
  EXPECT_FLOAT_EQ(parts.wheel->angle(), -135);
  EXPECT_FLOAT_EQ(playerCar->inputs().steerInput, -0.5f);
  // The stick stays at −0.5 while D asks for 1. The stronger one wins outright; a sum of the two
  // would stop at 135 degrees.
  world.KeyDown(engine::KeyCode::D);
  world.RunFrames(40);
  EXPECT_FLOAT_EQ(parts.wheel->angle(), 270);
  world.KeyUp(engine::KeyCode::D);
  // The stick has to be centred as well, or the wheel would go back to −135 instead of 0.
  engine::Input::SetAxis("Steer", 0);
  world.RunFrames(30);
  EXPECT_EQ(parts.wheel->angle(), 0);
  world.KeyDown(engine::KeyCode::W);
  world.RunFrames(1);
  EXPECT_EQ(playerCar->inputs().throttleInput, 1);
  world.KeyUp(engine::KeyCode::W);
  world.RunFrames(1);
  EXPECT_EQ(playerCar->inputs().throttleInput, 0);
}

TEST_F(ControlsTest, ArrowAndPedalButtonsHoldWhilePressedAndKeysWorkTheSameButtons) {
  ASSERT_TRUE(world.PointerDown("CanvasControls/InputType/TypeArrow/btnLeft"));
  EXPECT_EQ(playerCar->inputs().steerInput, -1);
  // The trailing 1 is a second finger, so both arrows are down together and −1 and 1 add up to 0.
  ASSERT_TRUE(world.PointerDown("CanvasControls/InputType/TypeArrow/btnRight", {0, 0}, 1));
  EXPECT_EQ(playerCar->inputs().steerInput, 0) << "both arrows cancel out";
  ASSERT_TRUE(world.EndDrag("CanvasControls/InputType/TypeArrow/btnRight", 1));
  EXPECT_EQ(playerCar->inputs().steerInput, -1) << "the left thumb still holds";
  ASSERT_TRUE(world.Tap("CanvasControls/InputType/TypeArrow/btnGas"));
  EXPECT_EQ(playerCar->inputs().throttleInput, 0) << "released";

  engine::Input::SetAxis("Throttle", 0.4f);
  world.RunFrames(1);
  EXPECT_FLOAT_EQ(playerCar->inputs().throttleInput, 0.4f);
  engine::Input::SetAxis("Throttle", 0);
  world.RunFrames(1);
  EXPECT_FLOAT_EQ(playerCar->inputs().throttleInput, 0);

  world.Key(engine::KeyCode::E);
  EXPECT_TRUE(car->engineRunning());
  EXPECT_TRUE(parts.engine->state()) << "the key pressed the engine button";
  world.Key(engine::KeyCode::L);
  EXPECT_EQ(headLight->status(), game::HeadLight::Status::LOW);
  EXPECT_TRUE(Showing("CanvasControls/Dashboard/btnHeadlight/low"));

  world.Key(engine::KeyCode::Escape);
  EXPECT_TRUE(hud->paused());
  world.Key(engine::KeyCode::L);
  // L worked just before the pause, so an unchanged status means the key was ignored.
  EXPECT_EQ(headLight->status(), game::HeadLight::Status::LOW) << "paused: only Esc works";
  world.Key(engine::KeyCode::Escape);
  EXPECT_FALSE(hud->paused());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}
