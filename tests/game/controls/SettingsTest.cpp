/*
 * Opens the settings window as a player would, by taps and slider moves, and checks what reaches
 * the quality level, the mixer volumes, the stored preferences and the texts on screen.
 * SettingsTest builds the window in a lobby-like scene through Open(), which has to come after any
 * preference the window should start from. DriveSettingsTest ties the same window to the HUD and
 * the steering chooser of a drive. Stored preferences survive world.Restart(), so a second scene
 * shows what was saved. Quality level, mixers and language are static state, and tests reset them
 * by hand to tell a restored value from a leftover one.
 */
#include <cmath>

#include "ControlsFixture.h"
#include "engine/Application.h"
#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/audio/AudioMixer.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/controls/CanvasSettings.h"
#include "game/data/catalog/Database.h"
#include "game/ui/GlobalUI.h"
#include "game/ui/I18n.h"
#include "game/ui/Statis.h"
#include "vehicle/VehicleCamera.h"

using game::CanvasSettings;

namespace {

float Db(const char* mixer) { return engine::AudioMixer::Get(mixer).GetFloat("volume"); }

// The settings window as the lobby has it: under a canvas, with the popup layer and the catalog.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetCapture(true);
    // The level is static and outlives a test, so without this a level applied by one test would
    // still be in force in the next.
    engine::QualitySettings::Reset();
  }
  void TearDown() override { engine::Log::SetCapture(false); }
  // A scene carrying the window, built from the preferences stored now.
  CanvasSettings& Open() {
    // The catalog and the popup layer are in the scene before the window is created.
    auto& boot = engine::GameObject::Create("Boot");
    boot.AddComponent<game::Database>();
    game::GlobalUI& ui = game::GlobalUI::Create();
    world.RunFrames(1);  // its start shows the loading screen, gone 2 s after hiding
    ui.HideLoading();
    world.RunSeconds(2.1f);
    auto& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::RectTransform::Of(canvas);
    settings = &CanvasSettings::Create(&canvas);
    world.RunFrames(1);
    settings->Show();
    world.RunFrames(1);
    return *settings;
  }
  // Holds only for the window made by Open(), which hangs under "Canvas"; in the drive tests it
  // has no parent and its path starts at "CanvasSettings".
  std::string P(const std::string& child) { return "Canvas/CanvasSettings/window/panel/" + child; }
  // The child must exist and carry an Image, as the result of Find is used unchecked.
  engine::Image* ImageAt(const std::string& child) { return world.Find(P(child))->GetComponent<engine::Image>(); }
  // A missing object counts as not showing.
  bool Showing(const std::string& path) {
    engine::GameObject* go = world.Find(path);
    return go && engine::UI::IsShowing(*go);
  }

  engine::testing::TestWorld world;
  // Null until Open() and set anew by each call, so after world.Restart() it is good again only
  // once Open() has run.
  CanvasSettings* settings = nullptr;
};

}  // namespace

// Nothing is stored beforehand, so the values seen here are the window's defaults, and closing it
// untouched writes those defaults out.
TEST_F(SettingsTest, AFirstStartGivesLevelThreeFullVolumeArrowsAndIndonesian) {
  CanvasSettings& s = Open();
  EXPECT_EQ(s.graphicLevel(), 3);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 3);
  EXPECT_EQ(s.audioVolume(), 1);
  EXPECT_EQ(Db("Game"), 0);
  EXPECT_EQ(Db("Vehicle"), 0);
  EXPECT_EQ(s.controlType(), "arrow");
  EXPECT_EQ(s.parts().graphicSlider->value(), 3);
  EXPECT_EQ(s.parts().audioSlider->value(), 1);
  EXPECT_EQ(ImageAt("btnControlArrow")->sprite, s.def().selectedSprite);
  EXPECT_EQ(ImageAt("btnControlSteer")->sprite, s.def().unselectedSprite);
  EXPECT_EQ(ImageAt("btnControlAnalog")->sprite, s.def().unselectedSprite);
  EXPECT_NE(s.def().selectedSprite, s.def().unselectedSprite);
  EXPECT_EQ(ImageAt("btnEN")->color, CanvasSettings::kGrey) << "the other language looks inactive";
  EXPECT_NE(ImageAt("btnID")->color, CanvasSettings::kGrey);
  EXPECT_TRUE(Showing(P("btnClose")));
  ASSERT_TRUE(world.Tap(P("btnClose")));
  EXPECT_FALSE(s.IsOpen());
  // The fallback of −1 is neither a valid level nor a valid volume, so a key that was not written
  // cannot pass for the default.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Setting.GraphicLevel", -1), 3);
  EXPECT_EQ(engine::PlayerPrefs::GetFloat("Setting.AudioVolume", -1), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetString("Setting.ControlType"), "arrow");
}

TEST_F(SettingsTest, TheVolumeIsHeardAtOnceButStoredOnlyOnClose) {
  CanvasSettings& s = Open();
  s.parts().audioSlider->SetValue(0.1f);
  EXPECT_NEAR(Db("Game"), -20, 1e-4f);
  EXPECT_NEAR(Db("Vehicle"), -20, 1e-4f);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("Setting.AudioVolume"));
  // The logarithm of 0 is minus infinity, so silence needs a fixed floor.
  s.parts().audioSlider->SetValue(0);
  EXPECT_EQ(Db("Game"), engine::AudioMixer::kSilentDb) << "silence, not an unbounded value";
  s.parts().audioSlider->SetValue(0.5f);
  ASSERT_TRUE(world.Tap(P("btnClose")));
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("Setting.AudioVolume"), 0.5f);

  // The next scene applies the stored volume as it is built.
  world.Restart();
  // With the mixers reset, the volume read after Open() can only come from the stored 0.5, about
  // −6.02 dB.
  engine::AudioMixer::ResetAll();
  Open();
  EXPECT_NEAR(Db("Game"), 20 * std::log10(0.5f), 1e-4f);
  EXPECT_FLOAT_EQ(settings->parts().audioSlider->value(), 0.5f);
}

TEST_F(SettingsTest, AGraphicsLevelAppliesOnCloseAndIsLostWithoutIt) {
  CanvasSettings& s = Open();
  ASSERT_TRUE(world.Tap(P("sliderGraphic")));  // the middle of a 0…6 bar
  EXPECT_EQ(s.graphicLevel(), 3);
  s.parts().graphicSlider->SetValue(5);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 3) << "nothing applied before closing";
  // The label follows the slider at once, while the level itself waits for the window to close.
  EXPECT_EQ(world.Find(P("sliderGraphic/textGraphic"))->GetComponent<engine::Text>()->text,
            engine::QualitySettings::names()[5]);

  // Leaving the scene without closing keeps the old level.
  world.Restart();
  // Level 5 was never stored, so the second window has to come up with the default 3 again.
  engine::QualitySettings::Reset();
  CanvasSettings& again = Open();
  EXPECT_EQ(again.graphicLevel(), 3);
  again.parts().graphicSlider->SetValue(1);
  ASSERT_TRUE(world.Tap(P("btnClose")));
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Setting.GraphicLevel"), 1);
}

// Both values are stored before Open() because the window reads them as it is built. Level 9
// becomes the top level, and volume 2.5 becomes 1; left as it was, it would amplify the mixers by
// about 8 dB.
TEST_F(SettingsTest, StoredValuesOutOfRangeAreTakenAsTheNearestValidOnes) {
  engine::PlayerPrefs::SetInt("Setting.GraphicLevel", 9);
  engine::PlayerPrefs::SetFloat("Setting.AudioVolume", 2.5f);
  CanvasSettings& s = Open();
  EXPECT_EQ(s.graphicLevel(), engine::QualitySettings::kLevels - 1);
  EXPECT_EQ(s.audioVolume(), 1);
  EXPECT_EQ(Db("Game"), 0);
}

TEST_F(SettingsTest, TheOtherLanguageTakesOverEveryTextAtOnceWithTheWindowOpen) {
  // The language lives in three places: the preference, Statis::Lang and the loaded texts. All
  // three are set before the window is built, with Lang ahead of the reset so that the texts come
  // up in English.
  engine::PlayerPrefs::SetString("lang", "en");
  game::Statis::Lang = "en";
  game::I18n::Reset();
  Open();
  // Looks the object up on each call and returns a copy, so a later call sees the text as it is
  // then.
  auto text = [&](const std::string& child) { return world.Find(P(child))->GetComponent<engine::Text>()->text; };
  EXPECT_EQ(text("textTitle"), "SETTINGS");
  EXPECT_EQ(ImageAt("btnID")->color, CanvasSettings::kGrey);
  ASSERT_TRUE(world.Tap(P("btnEN")));
  EXPECT_EQ(engine::PlayerPrefs::GetString("lang"), "en") << "the current language's button does nothing";

  ASSERT_TRUE(world.Tap(P("btnID")));
  world.RunFrames(1);
  EXPECT_EQ(engine::PlayerPrefs::GetString("lang"), "id");
  EXPECT_EQ(game::Statis::Lang, "id");
  EXPECT_FALSE(engine::Application::quitRequested()) << "nothing restarts";
  EXPECT_FALSE(Showing("GlobalUI/windowPopup"));
  EXPECT_TRUE(Showing("Canvas/CanvasSettings/window")) << "the window stays open";
  // The open window speaks the new language: fixed labels, button captions and the level's name.
  EXPECT_EQ(text("textTitle"), "PENGATURAN");
  EXPECT_EQ(text("labelAudio"), "Suara");
  EXPECT_EQ(text("btnControlArrow/text"), "PANAH");
  EXPECT_EQ(text("btnClose/text"), "Tutup");
  EXPECT_EQ(text("sliderGraphic/textGraphic"), "Tinggi");
  EXPECT_EQ(ImageAt("btnEN")->color, CanvasSettings::kGrey) << "English is now the other language";
  // So do the layer's hidden windows and the next loading tip.
  EXPECT_EQ(world.Find("GlobalUI/windowLoading/textLoading")->GetComponent<engine::Text>()->text, "Memuat...");
  // Equality alone would also hold if neither side had changed language, so the next check looks
  // for an Indonesian word in the tip.
  EXPECT_EQ(game::GlobalUI::In(engine::World::Get().context())->tips()[0], game::I18n::Fields["tips.1"]);
  EXPECT_NE(game::I18n::Fields["tips.1"].find("Penumpang"), std::string::npos);

  // Back again, and what was chosen is on disk for the next start.
  ASSERT_TRUE(world.Tap(P("btnEN")));
  EXPECT_EQ(text("textTitle"), "SETTINGS");
  world.Restart();
  EXPECT_EQ(engine::PlayerPrefs::GetString("lang"), "en");
  // Language state is static, so Indonesian is put back for the tests that follow.
  game::Statis::Lang = "id";
  game::I18n::Reset();
}

TEST_F(SettingsTest, TheBackKeyOfAnotherWorldLeavesThisWorldsWindowOpen) {
  CanvasSettings& s = Open();
  // A context with no window in it: the search must stay within the context passed in and not find
  // the one open in this world.
  engine::Context other;
  EXPECT_FALSE(CanvasSettings::AnyOpen(other));
  EXPECT_FALSE(CanvasSettings::CloseOpen(other));
  EXPECT_TRUE(s.IsOpen());
  engine::Context& own = engine::World::Get().context();
  EXPECT_TRUE(CanvasSettings::AnyOpen(own));
  EXPECT_TRUE(CanvasSettings::CloseOpen(own));
  EXPECT_FALSE(s.IsOpen());
}

namespace {
// The window in a drive: opened from the HUD, with the drive's steering layouts.
class DriveSettingsTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    auto& boot = engine::GameObject::Create("Boot");
    boot.AddComponent<game::Database>();
    auto& camGo = engine::GameObject::Create("VehicleCamera");
    camera = &camGo.AddComponent<vehicle::VehicleCamera>();
    vehicle::VehicleRegistry::SetPlayerCamera(camera);
    // With no parent canvas the window is a root object, hence the shorter paths in the drive
    // tests. It receives the chooser and the HUD here, and the next line gives the HUD its way
    // back to the window, which the settings button needs.
    settings = &CanvasSettings::Create(nullptr, parts.chooser, hud);
    hud->windowSetting = settings;
    world.RunFrames(1);
  }
  vehicle::VehicleCamera* camera = nullptr;
  CanvasSettings* settings = nullptr;
};
}  // namespace

TEST_F(DriveSettingsTest, AChosenLayoutShowsAsTheWindowClosesWithTheNewRenderDistance) {
  ASSERT_TRUE(world.Tap("CanvasHUD/HUD/btnSetting"));
  ASSERT_TRUE(settings->IsOpen());
  // The result of this tap is left unchecked on purpose; the engine button's state tells whether
  // the tap got through.
  world.Tap("CanvasControls/btnEngine");
  EXPECT_FALSE(parts.engine->state()) << "the window covers the controls";
  ASSERT_TRUE(world.Tap("CanvasSettings/window/panel/btnControlAnalog"));
  EXPECT_TRUE(Showing("CanvasControls/InputType/TypeArrow")) << "not before closing";
  settings->parts().graphicSlider->SetValue(6);
  ASSERT_TRUE(world.Tap("CanvasSettings/window/panel/btnClose"));
  EXPECT_EQ(engine::PlayerPrefs::GetString("Setting.ControlType"), "analog");
  EXPECT_FALSE(Showing("CanvasControls/InputType/TypeArrow"));
  EXPECT_FALSE(Showing("CanvasControls/InputType/TypeSteer"));
  EXPECT_TRUE(Showing("CanvasControls/InputType/TypeAnalog"));
  // Compared with the catalog's own distance for level 6, so a change of catalog data does not
  // break the test.
  EXPECT_EQ(camera->camera().farClipPlane, game::Database::In(engine::World::Get().context())->RenderDistanceFor(6));
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 6);
}

TEST_F(DriveSettingsTest, EscClosesTheWindowBeforeItPausesAndKeysDoNotDriveBehindIt) {
  world.KeyDown(engine::KeyCode::W);
  world.RunFrames(1);
  ASSERT_EQ(playerCar->inputs().throttleInput, 1);
  // W is still held down here, so the throttle falls to 0 because the window opened and not
  // because the key was released.
  settings->Show();
  world.RunFrames(1);
  EXPECT_EQ(playerCar->inputs().throttleInput, 0) << "let go under the window";
  world.Key(engine::KeyCode::L);
  EXPECT_EQ(headLight->status(), game::HeadLight::Status::OFF);
  // W goes up before the window closes, so no held key acts on the car afterwards.
  world.KeyUp(engine::KeyCode::W);
  world.Key(engine::KeyCode::Escape);
  EXPECT_FALSE(settings->IsOpen());
  EXPECT_FALSE(hud->paused());
  world.Key(engine::KeyCode::Escape);
  EXPECT_TRUE(hud->paused());
}

TEST_F(DriveSettingsTest, AVolumeChosenWhilePausedIsTheOneTheDriveResumesWith) {
  world.Key(engine::KeyCode::Escape);
  ASSERT_TRUE(hud->paused());
  settings->Show();
  settings->parts().audioSlider->SetValue(0.1f);
  EXPECT_EQ(Db("Game"), game::GameManagerUI::kMutedDb) << "still muted while paused";
  world.Key(engine::KeyCode::Escape);  // closes the window
  world.Key(engine::KeyCode::Escape);  // resumes
  ASSERT_FALSE(hud->paused());
  // The volume was changed during the pause, so −20 dB shows that resuming uses the window's
  // current value and not the one in force when the pause began.
  EXPECT_NEAR(Db("Game"), -20, 1e-4f);
  EXPECT_NEAR(Db("Vehicle"), -20, 1e-4f);
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("Setting.AudioVolume"), 0.1f);
}
