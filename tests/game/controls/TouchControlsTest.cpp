/*
 * Checks that the on-screen driving controls vanish when a key or a controller is used and return
 * at a touch, and that the tutorial hint names the control of the device in use. Visibility is
 * read from the list of drawn items, since a hidden control goes on working and its object alone
 * would not tell. One scenario runs for several kinds of input through a parameterised suite. The
 * pin setting and the language are static, so tests that change them put them back.
 */
#include <functional>
#include <string>

#include "ControlsFixture.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "game/controls/CanvasSettings.h"
#include "game/controls/TouchControlsVisibility.h"
#include "game/hud/TutorialHint.h"
#include "game/ui/I18n.h"
#include "game/ui/Statis.h"

namespace {

constexpr const char* kGas = "CanvasControls/InputType/TypeArrow/btnGas";
constexpr const char* kLever = "CanvasControls/SliderGear";
constexpr const char* kGearLetter = "CanvasControls/SliderGear/textGear";

class TouchControlsTest : public ControlsTest {
 protected:
  void TearDown() override {
    // The pin is static and would otherwise keep the controls on screen in later tests, even after
    // a failed assertion ended this one early.
    game::TouchControlsVisibility::SetPinned(false);
    ControlsTest::TearDown();
  }
  // The alpha the object is drawn with; -1 when it is not drawn at all.
  float DrawnAlpha(const std::string& path) {
    engine::GameObject* go = world.Find(path);
    for (auto& item : engine::UI::Collect().items)
      if (item.object == go) return item.color.a;
    return -1;
  }
  // An object that is not drawn (−1) and one drawn at half alpha or fainter both count as unseen.
  bool Seen(const std::string& path) { return DrawnAlpha(path) > 0.5f; }
  std::string Hint() { return world.Find("CanvasHUD/CanvasTutorial/step1/text")->GetComponent<engine::Text>()->text; }
};

struct DeviceCase {
  const char* what;
  std::function<void(engine::testing::TestWorld&)> use;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DeviceCase; failure messages then show the device's description.
void PrintTo(const DeviceCase& c, std::ostream* os) { *os << c.what; }

// TouchControlsTest is a plain fixture, so the parameter support is mixed in here for TEST_P to
// work.
class TouchControlsDeviceTest : public TouchControlsTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(TouchControlsDeviceTest, TheOnScreenControlsHideForKeysOrAControllerAndComeBackAtATouch) {
  EXPECT_TRUE(Seen(kGas));
  EXPECT_TRUE(Seen(kLever));
  GetParam().use(world);
  world.RunFrames(1);
  EXPECT_FALSE(Seen(kGas)) << GetParam().what;
  EXPECT_FALSE(Seen(kLever)) << GetParam().what;
  EXPECT_TRUE(parts.visibility && !parts.visibility->shown());
  // Unseen, the lever still works for the keys, and its letter stays as the gear readout.
  world.Key(engine::KeyCode::F);
  EXPECT_EQ(world.Find(kGearLetter)->GetComponent<engine::Text>()->text, "D");
  EXPECT_TRUE(Seen(kGearLetter));
  // The engine key and the dashboard stay: they show the state.
  EXPECT_TRUE(Seen("CanvasControls/btnEngine"));
  EXPECT_TRUE(Seen("CanvasControls/Dashboard/btnHorn"));

  // The first touch brings them back and already works the pedal under the finger.
  ASSERT_TRUE(world.PointerDown(kGas));
  world.RunFrames(1);
  EXPECT_TRUE(Seen(kGas));
  EXPECT_TRUE(Seen(kLever));
  // The same touch that reveals the pedal also presses it; the finger does not have to come down a
  // second time.
  EXPECT_EQ(playerCar->inputs().throttleInput, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, TouchControlsDeviceTest,
    ::testing::Values(DeviceCase{"a key", [](engine::testing::TestWorld& w) { w.Key(engine::KeyCode::W); }},
                      DeviceCase{"a controller button",
                                 [](engine::testing::TestWorld& w) {
                                   // The key code is an ordinary one; the device argument is what
                                   // marks it as a controller's. A frame runs between press and
                                   // release so that the press is handled on its own.
                                   engine::Input::QueueKey(engine::KeyCode::H, true, engine::InputDevice::Controller);
                                   w.RunFrames(1);
                                   engine::Input::QueueKey(engine::KeyCode::H, false, engine::InputDevice::Controller);
                                 }},
                      DeviceCase{"a controller's trigger",
                                 [](engine::testing::TestWorld& w) {
                                   engine::Input::SetAxis("Throttle", 0.6f);
                                   w.RunFrames(1);
                                   // The trigger is at rest again before the checks, so the
                                   // controls have to stay hidden without further input, and the
                                   // full throttle seen later comes from the touch alone.
                                   engine::Input::SetAxis("Throttle", 0);
                                 }}),
    [](const auto& info) {
      // Test names must be unique and free of spaces, so the descriptions cannot serve. The index
      // follows the order of the cases above, and a fourth case needs a name of its own here.
      return std::string(info.index == 0 ? "Key" : info.index == 1 ? "Button" : "Trigger");
    });

TEST_F(TouchControlsTest, TheSettingPinsThemOnTheScreenAtOnce) {
  auto& settings = game::CanvasSettings::Create(nullptr, parts.chooser, hud);
  world.RunFrames(1);
  settings.Show();
  const std::string pin = "CanvasSettings/window/panel/btnPinTouch";
  auto caption = [&] { return world.Find(pin + "/text")->GetComponent<engine::Text>()->text; };
  EXPECT_EQ(caption(), game::I18n::Fields["settings.touch.auto"]);
  ASSERT_TRUE(world.Tap(pin));
  EXPECT_TRUE(game::TouchControlsVisibility::Pinned());
  EXPECT_EQ(caption(), game::I18n::Fields["settings.touch.always"]);
  // The window is closed before W is pressed, because an open one keeps the keys from the drive.
  ASSERT_TRUE(world.Tap("CanvasSettings/window/panel/btnClose"));
  world.Key(engine::KeyCode::W);
  world.RunFrames(1);
  EXPECT_TRUE(Seen(kGas));
  EXPECT_TRUE(Seen(kLever));
  // Unpinned, the next key hides them again.
  game::TouchControlsVisibility::SetPinned(false);
  world.Key(engine::KeyCode::W);
  world.RunFrames(1);
  EXPECT_FALSE(Seen(kGas));
}

class TutorialHintTest : public TouchControlsTest {
 protected:
  void SetUp() override { Boot("arrow", true); }
};

// Each hint names the control of the device in use, and follows it when the player switches.
TEST_F(TutorialHintTest, TheHintNamesTheButtonOfTheDeviceInUse) {
  const std::string touch = game::I18n::Fields["tutorial.engine.touch"];
  const std::string keys = game::I18n::Fields["tutorial.engine.keyboard"];
  const std::string pad = game::I18n::Fields["tutorial.engine.controller"];
  // The wordings have to differ, or the comparisons below would hold without the hint ever
  // changing.
  EXPECT_NE(touch, keys);
  EXPECT_NE(keys, pad);
  EXPECT_EQ(Hint(), touch);
  // H is not the engine key, so the tutorial stays on its first step and only the device in use
  // changes.
  world.Key(engine::KeyCode::H);
  EXPECT_EQ(Hint(), keys);
  // E is the key that starts the engine, so the keyboard wording has to mention it.
  EXPECT_NE(Hint().find('E'), std::string::npos);
  engine::Input::QueueKey(engine::KeyCode::H, true, engine::InputDevice::Controller);
  world.RunFrames(2);
  engine::Input::QueueKey(engine::KeyCode::H, false, engine::InputDevice::Controller);
  EXPECT_EQ(Hint(), pad);
  ASSERT_TRUE(world.Tap("CanvasControls/Dashboard/btnHorn"));
  world.RunFrames(1);
  EXPECT_EQ(Hint(), touch);
}

// Every hint has its three wordings in both languages.
TEST(TutorialHintKeys, EveryStepHasATextPerDeviceInBothLanguages) {
  // For each language, three steps by three devices make nine keys. Lang is set before the reset
  // so that the lookup runs against that language's texts.
  for (const char* lang : {"id", "en"}) {
    game::Statis::Lang = lang;
    game::I18n::Reset();
    for (const char* step : {"tutorial.engine", "tutorial.gear", "tutorial.handbrake"})
      for (auto device : {engine::InputDevice::Pointer, engine::InputDevice::Keyboard, engine::InputDevice::Controller})
        EXPECT_TRUE(game::I18n::Fields.ContainsKey(game::TutorialHint::KeyFor(step, device))) << lang << " " << step;
  }
  // Puts back Indonesian, which other tests expect to start from.
  game::Statis::Lang = "id";
  game::I18n::Reset();
}

}  // namespace
