/*
 * Works the bus through its on-screen controls in two ways: simulated touches on the analog stick,
 * and calls on ControlPanel, through which a program steers, presses pedals and uses the
 * dashboard. Both ways end in the player car's inputs, which the tests read back; steering is
 * given some frames to get there, while pedals are read at once. The steering setting has to be
 * stored before the controls are built, so the fixtures here hand it to Boot. The tests on the
 * plain fixture start from the arrow layout and check that a press works what is showing at that
 * moment.
 */
#include <cmath>
#include <functional>
#include <tuple>

#include "ControlsFixture.h"
#include "engine/ui/Canvas.h"
#include "game/controls/AnalogStick.h"
#include "game/controls/ControlPanel.h"
#include "game/controls/MySteerInput.h"

using game::ControlPanel;

namespace {
class AnalogTest : public ControlsTest {
 protected:
  // Replaces the base SetUp and does not call it, since that would build a second scene with the
  // arrow layout.
  void SetUp() override { Boot("analog", false); }
  const char* kStick = "CanvasControls/InputType/TypeAnalog/Stick";
};

// Each steering setting with the layout that must show for it.
class LayoutTest : public ControlsTest, public ::testing::WithParamInterface<std::tuple<const char*, ControlPanel::Layout>> {
 protected:
  // The first element of the parameter is the stored setting; the second, the layout expected for
  // it, is read in the test body.
  void SetUp() override { Boot(std::get<0>(GetParam()), false); }
};
}  // namespace

TEST_F(AnalogTest, TheStickShowsAloneAndSteersByItsSidewaysOffset) {
  EXPECT_TRUE(Showing(kStick));
  EXPECT_FALSE(Showing("CanvasControls/InputType/TypeArrow"));
  EXPECT_FALSE(Showing("CanvasControls/InputType/TypeSteer"));

  game::AnalogStick& s = *parts.stick;
  // The point is an offset from the stick's centre. The 60 sideways sets the value; the 40 upward
  // moves the knob but does not steer.
  ASSERT_TRUE(world.PointerDown(kStick, {60, 40}));
  // Half the 120 radius, less the 10 % dead zone.
  EXPECT_NEAR(s.value(), (0.5f - 0.1f) / 0.9f, 1e-4f);
  EXPECT_EQ(world.Find("CanvasControls/InputType/TypeAnalog/Stick/Knob")->GetComponent<engine::RectTransform>()->anchoredPosition,
            glm::vec2(60, 40));
  world.RunFrames(1);
  EXPECT_NEAR(playerCar->inputs().steerInput, s.value(), 1e-6f);
  // Drags are relative: (60, 40) plus (-300, -40) puts the finger at (-240, 0), twice the radius
  // of 120.
  ASSERT_TRUE(world.Drag(kStick, {-300, -40}));  // far out to the left: the knob stays on the rim
  EXPECT_FLOAT_EQ(s.value(), -1);
  EXPECT_NEAR(glm::length(parts.stick->knob()->anchoredPosition), 120, 1e-3f);
  // Counted from the finger at -240, not from the knob held at -120: -240 + 235 = -5, about 4 % of
  // the radius and so under the 10 % dead zone.
  ASSERT_TRUE(world.Drag(kStick, {235, 0}));  // (-5, 0): inside the dead zone
  EXPECT_EQ(s.value(), 0);
  ASSERT_TRUE(world.EndDrag(kStick));
  EXPECT_FALSE(s.IsPressed());
  world.RunFrames(1);
  EXPECT_EQ(playerCar->inputs().steerInput, 0);

  // A short press that never becomes a drag lets go too.
  ASSERT_TRUE(world.PointerDown(kStick, {-120, 0}));
  EXPECT_FLOAT_EQ(s.value(), -1);
  ASSERT_TRUE(world.EndDrag(kStick));
  EXPECT_EQ(s.value(), 0);
  EXPECT_EQ(parts.stick->knob()->anchoredPosition, glm::vec2(0, 0));
}

TEST_P(LayoutTest, ProgramSteeringTurnsTheLayoutThatShowsAndLetsGo) {
  auto layout = std::get<1>(GetParam());
  ControlPanel& p = *ControlPanel::Current();
  EXPECT_EQ(&p, parts.panel);
  EXPECT_EQ(p.ActiveLayout(), layout);
  p.Steer(-0.5f);
  world.RunFrames(3);
  EXPECT_FLOAT_EQ(playerCar->inputs().steerInput, -0.5f);
  if (layout == ControlPanel::Layout::Wheel) {
    // Half steering is 135 degrees, so full lock on the wheel is 270 each way.
    EXPECT_FLOAT_EQ(parts.wheel->angle(), -135);
  }
  if (layout == ControlPanel::Layout::Analog) {
    EXPECT_FLOAT_EQ(parts.stick->value(), -0.5f);
  }
  // NAN compares false with everything, so an ordinary range check could let it through to the
  // car.
  p.Steer(NAN);
  world.RunFrames(3);
  EXPECT_EQ(playerCar->inputs().steerInput, 0) << "a broken value steers straight";
  // Out of range: held at full lock, 1.
  p.Steer(2);
  world.RunFrames(3);
  EXPECT_FLOAT_EQ(playerCar->inputs().steerInput, 1);
  p.LetGoSteering();
  // Twelve frames, against three above, leave the steering time to return to the centre by itself.
  world.RunFrames(12);
  EXPECT_EQ(playerCar->inputs().steerInput, 0);

  p.Gas(1);
  // No frame is run first: the pedals reach the car within the call.
  EXPECT_EQ(playerCar->inputs().throttleInput, 1);
  p.Gas(0);
  p.Brake(0.3f);
  EXPECT_EQ(playerCar->inputs().throttleInput, 0);
  EXPECT_FLOAT_EQ(playerCar->inputs().brakeInput, 0.3f);
}

// The last setting matches no layout, so nothing shows, yet the same script must still steer the
// car: program steering does not depend on a visible widget.
INSTANTIATE_TEST_SUITE_P(Settings, LayoutTest,
                         ::testing::Values(std::tuple{"arrow", ControlPanel::Layout::Arrow},
                                           std::tuple{"steer", ControlPanel::Layout::Wheel},
                                           std::tuple{"analog", ControlPanel::Layout::Analog},
                                           std::tuple{"joystick?", ControlPanel::Layout::None}));

TEST_F(ControlsTest, ProgramPressesWorkTheSameControlsAFingerDoes) {
  ControlPanel& p = *parts.panel;
  EXPECT_EQ(p.controls(), controls);
  EXPECT_FALSE(controls->engineOn());
  ASSERT_TRUE(p.PressEngine());
  EXPECT_TRUE(car->engineRunning());
  EXPECT_TRUE(controls->engineOn());

  EXPECT_EQ(controls->gear(), 0);
  ASSERT_TRUE(p.MoveGear(1));
  EXPECT_EQ(controls->gear(), 1);
  EXPECT_FALSE(car->neutralGear);
  EXPECT_EQ(world.Find("CanvasControls/SliderGear/textGear")->GetComponent<engine::Text>()->text, "D");
  // There is no gear 2. The call reports failure and leaves the gear alone; it does not settle for
  // the nearest one.
  EXPECT_FALSE(p.MoveGear(2));
  EXPECT_EQ(controls->gear(), 1);

  EXPECT_TRUE(controls->handbrakeOn());
  // Stepping out has to be tried before the handbrake is released below, as it is refused from
  // then on.
  ASSERT_TRUE(p.PressDriverOut());
  EXPECT_FALSE(driver->activeSelf());
  ASSERT_TRUE(p.PressDriverIn());
  ASSERT_TRUE(p.PressHandbrake());
  EXPECT_FALSE(controls->handbrakeOn());
  EXPECT_EQ(playerCar->inputs().handbrakeInput, 0);
  EXPECT_FALSE(p.PressDriverOut()) << "stepping out is offered only with the handbrake on";
  EXPECT_TRUE(driver->activeSelf());

  ASSERT_TRUE(p.Press(ControlPanel::Dash::Headlight));
  EXPECT_TRUE(Showing(Dash("btnHeadlight/low")));
  ASSERT_TRUE(p.Press(ControlPanel::Dash::IndicatorRight));
  EXPECT_TRUE(Showing(Dash("btnIndicatorRight/on")));

  // Hiding the canvas hides the key with it. The engine is still running at this point, so a press
  // that got through would show as the engine stopping.
  world.Find("CanvasControls")->SetActive(false);
  EXPECT_FALSE(p.PressEngine()) << "a hidden control cannot be pressed";
  EXPECT_TRUE(controls->engineOn());
}

// The layout a press works is the one showing at that moment: whatever hid it or showed another
// since the last press (the settings, a parent scaled to nothing, the controls' canvas switched
// off) counts at the very next press, with no frame in between.
TEST_F(ControlsTest, ALayoutHiddenOrSwitchedBetweenTwoPressesCountsAtTheNext) {
  ControlPanel& p = *parts.panel;
  engine::GameObject& layouts = *world.Find("CanvasControls/InputType");
  auto& canvas = *world.Find("CanvasControls")->GetComponent<engine::Canvas>();
  // Storing the setting is not enough: the chooser takes up the new value when it reloads.
  auto choose = [&](const char* type) {
    engine::PlayerPrefs::SetString(game::InputTypeChooser::kKey, type);
    parts.chooser->Reload();
  };
  struct Case {
    const char* what;
    // Each change carries its undo, so the next case starts from the arrow layout again.
    std::function<void()> change, undo;
    ControlPanel::Layout then;
  };
  const Case cases[] = {
      {"the settings chose the wheel", [&] { choose("steer"); }, [&] { choose("arrow"); }, ControlPanel::Layout::Wheel},
      {"the layouts' parent scaled to nothing", [&] { layouts.transform().SetLocalScale({0, 0, 1}); },
       [&] { layouts.transform().SetLocalScale({1, 1, 1}); }, ControlPanel::Layout::None},
      {"the controls' canvas switched off", [&] { canvas.SetEnabled(false); }, [&] { canvas.SetEnabled(true); },
       ControlPanel::Layout::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Steering first gives the panel a chance to settle on the arrow layout; an answer kept from
    // this press would then be caught after the change.
    p.Steer(0.25f);
    ASSERT_EQ(p.ActiveLayout(), ControlPanel::Layout::Arrow);
    c.change();
    EXPECT_EQ(p.ActiveLayout(), c.then);
    c.undo();
    EXPECT_EQ(p.ActiveLayout(), ControlPanel::Layout::Arrow);
  }
  // And the press goes to the layout that shows: with the wheel chosen, the wheel turns.
  p.Steer(0);
  choose("steer");
  p.Steer(-0.5f);
  world.RunFrames(3);
  EXPECT_FLOAT_EQ(parts.wheel->angle(), -135);
  EXPECT_FLOAT_EQ(playerCar->inputs().steerInput, -0.5f);
}
