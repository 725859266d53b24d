/*
 * Taps the dashboard, the engine key and the handbrake, presses gear keys, and checks that the
 * vehicle, the icons and the tutorial hints agree. The checks run in both directions: a tap is
 * read back on the bus, and a change made directly on the car or its controls is read back on the
 * widgets. Timing is part of what is tested, as some changes must show at once, an engine killed
 * on the car itself after a frame, and the fuel and condition bars once a second.
 * TutorialControlsTest boots the same scene with the tutorial on and follows its three hints.
 */
#include "ControlsFixture.h"

#include "engine/ui/Image.h"
#include "game/controls/ButtonEngine.h"
#include "game/controls/ButtonHandbrake.h"
#include "game/controls/CanvasVehicle.h"
#include "game/controls/ControlPanel.h"
#include "game/hud/CanvasFailed.h"

TEST_F(ControlsTest, OneIndicatorAtATimeAndTheHazardOnItsOwn) {
  ASSERT_TRUE(world.Tap(Dash("btnIndicatorLeft")));
  EXPECT_TRUE(signLight->LeftActive());
  EXPECT_TRUE(Showing(Dash("btnIndicatorLeft/on")));
  ASSERT_TRUE(world.Tap(Dash("btnIndicatorRight")));
  EXPECT_FALSE(signLight->LeftActive()) << "the left one is switched off first";
  EXPECT_TRUE(signLight->RightActive());
  EXPECT_FALSE(Showing(Dash("btnIndicatorLeft/on")));
  EXPECT_TRUE(Showing(Dash("btnIndicatorRight/on")));

  ASSERT_TRUE(world.Tap(Dash("btnHazard")));
  EXPECT_TRUE(signLight->LeftActive() && signLight->RightActive());
  EXPECT_TRUE(Showing(Dash("btnHazard/on")));
  // The lamps and the indicator states are separate: both lamps are active here, yet only the
  // right indicator counts as on, from the tap before.
  EXPECT_FALSE(controls->indicatorLeft());
  EXPECT_TRUE(controls->indicatorRight()) << "the hazard leaves the indicator states alone";
  ASSERT_TRUE(world.Tap(Dash("btnHazard")));
  // Switching the hazard off puts out both lamps, the right one included, although its indicator
  // had been on.
  EXPECT_FALSE(signLight->LeftActive() || signLight->RightActive());
  EXPECT_FALSE(Showing(Dash("btnHazard/on")));

  ASSERT_TRUE(world.Tap(Dash("btnWiper")));
  EXPECT_TRUE(wiper->Active());
  EXPECT_TRUE(Showing(Dash("btnWiper/on")));
}

TEST_F(ControlsTest, HeadlightCyclesLowHighOffWithItsIcon) {
  using S = game::HeadLight::Status;
  // Five taps make one full cycle and two steps of the next, so the return from off to low is
  // covered.
  const S expected[] = {S::LOW, S::HI, S::OFF, S::LOW, S::HI};
  const char* icons[] = {"low", "high", "off", "low", "high"};
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(world.Tap(Dash("btnHeadlight")));
    EXPECT_EQ(headLight->status(), expected[i]) << i;
    // All three icons are checked after each tap, so one left showing beside the right one is
    // caught.
    for (const char* ic : {"off", "low", "high"})
      EXPECT_EQ(Showing(Dash("btnHeadlight/") + ic), std::string(ic) == icons[i]) << i << " " << ic;
  }
}

TEST_F(ControlsTest, EngineKeyStartsAndStopsButNeverShowsADeadEngineRunning) {
  ASSERT_TRUE(world.Tap("CanvasControls/btnEngine"));
  EXPECT_TRUE(car->engineRunning());
  EXPECT_TRUE(parts.engine->state());
  ASSERT_TRUE(world.Tap("CanvasControls/btnEngine"));
  EXPECT_FALSE(car->engineRunning());
  EXPECT_FALSE(parts.engine->state());
  car->SetFuelTank(0);
  // The tap itself succeeds, as the key can be pressed, but the engine stays off and the key has
  // to show that.
  ASSERT_TRUE(world.Tap("CanvasControls/btnEngine"));
  EXPECT_FALSE(car->engineRunning());
  EXPECT_FALSE(parts.engine->state());
}

// The key shows the engine as it is, whoever stopped it: the drive taking control away (a fuel
// stop, the end of a drive), or the tank running dry on the way.
TEST_F(ControlsTest, TheEngineKeyShowsAnEngineStoppedFromOutsideAsOffAndOnePressStartsIt) {
  ASSERT_TRUE(world.Tap("CanvasControls/btnEngine"));
  playerCar->ForceKill();
  // Read with no frame in between: a forced stop has to reach the key at once.
  EXPECT_FALSE(parts.engine->state());
  // A key that kept an on/off state of its own would spend this press on switching off an engine
  // already stopped.
  ASSERT_TRUE(world.Tap("CanvasControls/btnEngine"));
  EXPECT_TRUE(car->engineRunning()) << "one press starts it again";
  EXPECT_TRUE(parts.engine->state());

  car->KillEngine();  // as the controller does when the last drop burns
  world.RunFrames(1);
  EXPECT_FALSE(parts.engine->state());
  playerCar->ForceStart();
  EXPECT_TRUE(parts.engine->state());
}

// Another vehicle becoming the player's (a drive restarted in place) takes the controls with it;
// the old one no longer hears them.
TEST_F(ControlsTest, TheControlsFollowTheVehicleThatBecomesThePlayers) {
  auto& next = engine::GameObject::Create("Bus2");
  auto& nextCar = next.AddComponent<vehicle::CarController>();
  nextCar.SetFuelTank(1);
  auto& nextControls = next.AddComponent<vehicle::DriveControls>();
  // Set to the opposite of the first bus, whose handbrake is on, so the lever has to move when the
  // vehicles change over.
  nextControls.SetHandbrake(false);
  ASSERT_TRUE(parts.handbrake->state());
  vehicle::VehicleRegistry::SetPlayerVehicle(&nextCar);
  EXPECT_EQ(parts.panel->controls(), &nextControls);
  EXPECT_FALSE(parts.handbrake->state()) << "the lever shows the new vehicle's handbrake";
  EXPECT_FALSE(Showing("CanvasHUD/HUD/btnDriverOut"));
  // The lever must also hear later changes from the new vehicle, not just copy its state at the
  // changeover.
  nextControls.SetHandbrake(true);
  EXPECT_TRUE(parts.handbrake->state());
  ASSERT_TRUE(world.Tap("CanvasControls/btnEngine"));
  EXPECT_TRUE(nextCar.engineRunning());
  EXPECT_FALSE(car->engineRunning());
  // The first bus still exists and its hazard does switch, but the dashboard must no longer listen
  // to it.
  controls->ToggleHazard();
  EXPECT_FALSE(Showing(Dash("btnHazard/on"))) << "the old vehicle's dashboard is not shown";
}

TEST_F(ControlsTest, HandbrakeHoldsTheBusAndOffersSteppingOutOnlyWhileOn) {
  // The handbrake is on from the start without the fixture setting it.
  EXPECT_TRUE(parts.handbrake->state());
  EXPECT_EQ(playerCar->inputs().handbrakeInput, 1.0f);
  EXPECT_TRUE(Showing("CanvasHUD/HUD/btnDriverOut"));
  ASSERT_TRUE(world.Tap("CanvasControls/btnHandbrake"));
  EXPECT_EQ(playerCar->inputs().handbrakeInput, 0.0f);
  EXPECT_FALSE(Showing("CanvasHUD/HUD/btnDriverOut"));
  // Put on again because the button for stepping out, tapped next, is hidden while the handbrake
  // is off.
  ASSERT_TRUE(world.Tap("CanvasControls/btnHandbrake"));
  EXPECT_EQ(playerCar->inputs().handbrakeInput, 1.0f);
  ASSERT_TRUE(world.Tap("CanvasHUD/HUD/btnDriverOut"));
  EXPECT_FALSE(driver->activeSelf());
  EXPECT_TRUE(Showing("CanvasHUD/HUD/btnDriverIn"));
  EXPECT_FALSE(Showing("CanvasHUD/HUD/btnDriverOut"));
  ASSERT_TRUE(world.Tap("CanvasHUD/HUD/btnDriverIn"));
  EXPECT_TRUE(driver->activeSelf());
  EXPECT_TRUE(Showing("CanvasHUD/HUD/btnDriverOut"));
}

TEST_F(ControlsTest, ReadoutsRefreshOnceASecondWithBarsTintedByFraction) {
  gm->GameplayData().Health = 0.25f;
  car->SetFuelTank(0.5f);
  auto* fuel = world.Find(Dash("sliderFuel"))->GetComponent<engine::Slider>();
  auto* health = world.Find(Dash("sliderHealth"))->GetComponent<engine::Slider>();
  // The two waits, 0.9 and then 0.2 seconds, lie on either side of the one-second refresh.
  world.RunSeconds(0.9f);
  EXPECT_EQ(health->value(), 1.0f) << "nothing new during the first second";
  world.RunSeconds(0.2f);
  EXPECT_FLOAT_EQ(health->value(), 0.25f);
  EXPECT_FLOAT_EQ(fuel->value(), 0.5f);
  // Red is one minus the fraction and green the fraction itself: 0.25 gives (0.75, 0.25, 0), and a
  // full bar is pure green.
  EXPECT_EQ(world.Find(Dash("sliderHealth/Fill"))->GetComponent<engine::Image>()->color, glm::vec4(0.75f, 0.25f, 0, 1));
  EXPECT_EQ(world.Find(Dash("textSpeed"))->GetComponent<engine::Text>()->text, "0");
  gm->GameplayData().Health = 1.0f;
  // About 1.6 seconds in, the old value still stands; the next wait passes the two-second refresh.
  world.RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(health->value(), 0.25f);
  world.RunSeconds(0.6f);
  EXPECT_FLOAT_EQ(health->value(), 1.0f);
  EXPECT_EQ(world.Find(Dash("sliderHealth/Fill"))->GetComponent<engine::Image>()->color, glm::vec4(0, 1, 0, 1));
}

namespace {
class TutorialControlsTest : public ControlsTest {
 protected:
  void SetUp() override { Boot("arrow", true); }
  // Gives the number of the first active hint, or 0 when none is. The three hint objects must
  // exist even while hidden, because the result of Find is used without a check.
  int Step() {
    for (int i = 1; i <= 3; ++i)
      if (world.Find("CanvasHUD/CanvasTutorial/step" + std::to_string(i))->activeSelf()) return i;
    return 0;
  }
};
}  // namespace

TEST_F(TutorialControlsTest, EngineGearAndHandbrakeWalkTheFirstDriveThroughItsHints) {
  EXPECT_EQ(Step(), 1);
  ASSERT_TRUE(world.Tap("CanvasControls/btnEngine"));
  EXPECT_EQ(Step(), 2);
  world.Key(engine::KeyCode::R);
  // The second hint waits for the forward gear, so neither reverse nor neutral moves it on.
  EXPECT_EQ(Step(), 2) << "reverse does not count";
  EXPECT_EQ(world.Find("CanvasControls/SliderGear/textGear")->GetComponent<engine::Text>()->text, "R");
  EXPECT_FALSE(car->neutralGear());
  world.Key(engine::KeyCode::N);
  EXPECT_TRUE(car->neutralGear());
  EXPECT_EQ(world.Find("CanvasControls/SliderGear/textGear")->GetComponent<engine::Text>()->text, "N");
  world.Key(engine::KeyCode::F);
  EXPECT_EQ(Step(), 3);
  EXPECT_FALSE(car->neutralGear());
  EXPECT_EQ(world.Find("CanvasControls/SliderGear/textGear")->GetComponent<engine::Text>()->text, "D");
  ASSERT_TRUE(world.Tap("CanvasControls/btnHandbrake"));
  // Releasing the handbrake is the last step, after which no hint is left.
  EXPECT_EQ(Step(), 0);
  // The first tap stops the running engine and the second starts it, repeating the event that
  // completed step 1.
  ASSERT_TRUE(world.Tap("CanvasControls/btnEngine"));
  ASSERT_TRUE(world.Tap("CanvasControls/btnEngine"));
  EXPECT_EQ(Step(), 0) << "a later engine start shows nothing again";
}

// The hints follow the vehicle's controls, however they were set, not the widgets.
TEST_F(TutorialControlsTest, TheHintsFollowTheControlsWhoeverSetsThem) {
  EXPECT_EQ(Step(), 1);
  car->SetFuelTank(0);
  ASSERT_TRUE(world.Tap("CanvasControls/btnEngine"));
  EXPECT_EQ(Step(), 1) << "an engine that did not start is no step";
  car->SetFuelTank(1);
  // Goes straight to the vehicle's controls, with no widget touched, and must still move the hint
  // on.
  ASSERT_TRUE(controls->StartEngine());
  EXPECT_EQ(Step(), 2);
  ASSERT_TRUE(controls->SetGear(1));
  EXPECT_EQ(Step(), 3);
  playerCar->ForceKill();
  playerCar->ForceStart();
  EXPECT_EQ(Step(), 3) << "the engine started again does not bring step 2 back";
  controls->SetHandbrake(false);
  EXPECT_EQ(Step(), 0);
}

TEST_F(ControlsTest, EscOverAResultWindowPausesNothing) {
  hud->ShowWindowFinish();
  world.Key(engine::KeyCode::Escape);
  EXPECT_FALSE(hud->paused());
  hud->ShowWindowFailed(1);
  // Both windows have been opened by now; hiding the finish window leaves the failed one to hold
  // off the pause alone.
  hud->parts().windowFinish->SetActive(false);
  ASSERT_TRUE(hud->parts().windowFailed->showing());
  world.Key(engine::KeyCode::Escape);
  EXPECT_FALSE(hud->paused());
  // Pausing would stop the clock, so the time scale is checked as well as the flag.
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}
