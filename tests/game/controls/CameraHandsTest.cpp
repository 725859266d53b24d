// The player's hands on the follow camera (mouse, wheel, right stick) and what a crash shows.
#include <cmath>

#include "ControlsFixture.h"
#include "game/controls/ConditionFlash.h"
#include "game/controls/CrashFeedback.h"
#include "game/controls/FollowCameraInput.h"
#include "physics/Collision.h"
#include "vehicle/VehicleCamera.h"

namespace {

using engine::Input;
using engine::PointerEvent;

// Adds to the driving screen a follow camera aimed at the bus, the component that turns it by
// mouse, wheel and stick, and the two that answer a crash: one flashes the condition bar, the
// other passes the crash on to it.
class CameraHandsTest : public ControlsTest {
 protected:
  void SetUp() override {
    // Has to come first, because the car and the dashboard widgets used below are created there.
    ControlsTest::SetUp();
    cam_ = &engine::GameObject::Create("VehicleCamera").AddComponent<vehicle::VehicleCamera>();
    cam_->SetTarget(&car->gameObject());
    vehicle::VehicleRegistry::SetPlayerCamera(cam_);
    engine::GameObject::Create("CameraHands").AddComponent<game::FollowCameraInput>();
    flash_ = &parts.dashboard->widgets().sliderHealth->gameObject().AddComponent<game::ConditionFlash>();
    feedback_ =
        &engine::GameObject::Create("Crashes").AddComponent<game::CrashFeedback>(game::CrashFeedback::Def{flash_});
    world.RunFrames(1);
  }
  void TearDown() override {
    // Axis values are set through static calls on Input, not on the fixture, so they are centred
    // here even when a test stops halfway.
    Input::SetAxis("LookX", 0);
    Input::SetAxis("LookY", 0);
    ControlsTest::TearDown();
  }
  // The mouse over the open road in the middle of the screen, pointer 0 following it.
  void Mouse(PointerEvent::Type type, int pointer, glm::vec2 at) {
    Input::QueuePointer({type, pointer, at});
    // Each event gets a frame of its own, so a drag arrives as separate steps.
    world.RunFrames(1);
  }

  vehicle::VehicleCamera* cam_ = nullptr;
  game::ConditionFlash* flash_ = nullptr;
  game::CrashFeedback* feedback_ = nullptr;
};

TEST_F(CameraHandsTest, ARightDragOverTheCityTurnsTheViewAndLetGoItComesBack) {
  const glm::vec2 start(960, 450);
  Mouse(PointerEvent::Type::Move, 0, start);
  // The press comes on the right button's own pointer while the moves stay on pointer 0, so the
  // camera input has to bring the two together.
  Mouse(PointerEvent::Type::Down, Input::kRightButtonPointer, start);
  Mouse(PointerEvent::Type::Move, 0, start + glm::vec2(150, 0));
  Mouse(PointerEvent::Type::Move, 0, start + glm::vec2(300, 60));
  // 300 pixels on a 1080-pixel screen: 300 × 0.3 × 720 / 1080 degrees.
  EXPECT_NEAR(cam_->orbitYaw(), 60.0f, 0.01f);
  // The same rule for 60 pixels: 60 × 0.3 × 720 / 1080 = 12 degrees.
  EXPECT_NEAR(cam_->orbitPitch(), 12.0f, 0.01f) << "dragged down: the camera rises";
  world.RunSeconds(3.0f);
  EXPECT_NEAR(cam_->orbitYaw(), 60.0f, 0.01f) << "held without moving, it stays";
  Mouse(PointerEvent::Type::Up, Input::kRightButtonPointer, start);
  world.RunSeconds(5.0f);
  EXPECT_EQ(cam_->orbitYaw(), 0.0f);
  EXPECT_EQ(cam_->orbitPitch(), 0.0f);
  EXPECT_EQ(playerCar->inputs().throttleInput, 0.0f) << "the city is no pedal";
}

TEST_F(CameraHandsTest, TheRightButtonOnAPedalHoldsThePedalAndLeavesTheView) {
  ASSERT_TRUE(world.PointerDown("CanvasControls/InputType/TypeArrow/btnGas", {0, 0}, Input::kRightButtonPointer));
  EXPECT_EQ(playerCar->inputs().throttleInput, 1.0f);
  // The press began on the pedal, so these moves across the screen must not turn into a camera
  // drag.
  Mouse(PointerEvent::Type::Move, 0, {100, 100});
  Mouse(PointerEvent::Type::Move, 0, {600, 300});
  EXPECT_EQ(cam_->orbitYaw(), 0.0f);
  EXPECT_EQ(cam_->orbitPitch(), 0.0f);
}

TEST_F(CameraHandsTest, TheWheelZoomsAndTheRightStickTurnsAndZoomsButNotWhilePaused) {
  Input::QueueWheel(2);
  world.RunFrames(1);
  // Each notch multiplies the zoom by 0.88, so two give 0.7744.
  EXPECT_NEAR(cam_->zoom(), 0.88f * 0.88f, 1e-4f) << "away from the player: closer";
  Input::QueueWheel(-2);
  // The second frame is the point: notches still counted there would carry the zoom past 1 to
  // about 1.29.
  world.RunFrames(2);
  EXPECT_NEAR(cam_->zoom(), 1.0f, 1e-4f) << "one frame's notches count once";

  Input::SetAxis("LookX", 1.0f);
  world.RunSeconds(0.5f);
  // Full deflection turns about 130 degrees a second, hence 65 in half a second, give or take 3.
  EXPECT_NEAR(cam_->orbitYaw(), 65.0f, 3.0f);
  Input::SetAxis("LookX", 0.0f);
  Input::SetAxis("LookY", 1.0f);
  world.RunSeconds(0.25f);
  EXPECT_LT(cam_->zoom(), 0.8f);
  Input::SetAxis("LookY", 0.0f);
  world.RunSeconds(5.0f);
  EXPECT_EQ(cam_->orbitYaw(), 0.0f) << "the stick let go, the view swings back";

  // A time scale of 0 is the pause; the base TearDown sets it back to 1.
  engine::Time::SetTimeScale(0.0f);
  float zoom = cam_->zoom();
  Input::SetAxis("LookX", 1.0f);
  Input::QueueWheel(3);
  world.RunFrames(10);
  EXPECT_EQ(cam_->orbitYaw(), 0.0f);
  EXPECT_EQ(cam_->zoom(), zoom);
}

TEST_F(CameraHandsTest, ACrashShakesTheViewAndFlashesTheConditionBarByHowHardItWas) {
  // Strength rises in a straight line from 0.15 at 1 m/s to 1 at 11 m/s and is held at those ends:
  // 6 m/s is halfway, 0.15 + 0.5 × 0.85 = 0.575. NAN falls to the lowest strength.
  struct Case {
    float metresPerSecond, strength;
  } cases[] = {{0.5f, 0.15f}, {1.0f, 0.15f}, {6.0f, 0.575f}, {11.0f, 1.0f}, {30.0f, 1.0f}, {NAN, 0.15f}};
  for (const Case& c : cases) {
    physics::Collision hit;
    hit.relativeSpeed = c.metresPerSecond;
    EXPECT_NEAR(game::CrashFeedback::Strength(hit), c.strength, 1e-4f) << c.metresPerSecond;
  }
  // Working out a strength shows nothing by itself, so the bar is still dark here.
  EXPECT_EQ(flash_->level(), 0.0f);
  physics::Collision hard;
  hard.relativeSpeed = 11.0f;
  // Raised through the registry, not by calling feedback_, so the path from a collision to the
  // camera and the bar is covered as well.
  vehicle::VehicleRegistry::RaisePlayerCollision(*car, hard);
  EXPECT_EQ(cam_->shaking(), 1.0f);
  EXPECT_TRUE(flash_->flashing());
  float brightest = 0;
  // The flash rises and fades, so the peak is gathered frame by frame; one reading at the end
  // could miss it.
  for (int i = 0; i < 30; ++i) {
    world.RunFrames(1);
    brightest = std::max(brightest, flash_->level());
  }
  EXPECT_GT(brightest, 0.8f);
  world.RunSeconds(1.0f);
  EXPECT_FALSE(flash_->flashing());
  EXPECT_EQ(flash_->level(), 0.0f);
  EXPECT_EQ(cam_->shaking(), 0.0f);

  // A light knock: a shorter, paler flash.
  feedback_->Show(0.15f);
  float light = 0;
  for (int i = 0; i < 36; ++i) {
    world.RunFrames(1);
    light = std::max(light, flash_->level());
  }
  EXPECT_GT(light, 0.3f);
  EXPECT_LT(light, brightest - 0.2f);
  EXPECT_FALSE(flash_->flashing()) << "over in about half a second";
}

}  // namespace
