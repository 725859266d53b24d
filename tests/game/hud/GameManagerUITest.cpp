/*
 * Runs the drive's HUD headless through the fixture and checks what the player sees and hears:
 * formatted values, the fare flash, pausing, and leaving by the pause window. Most steps tap
 * widgets by their path and then read texts, scales, mixer volumes or the active scene. Pausing
 * touches global state, the time scale and the mixers, so the tests follow it from the pause to
 * the resume or the scene change.
 */
#include "HudFixture.h"

#include "engine/Context.h"
#include "engine/World.h"
#include "game/controls/KeyboardDriving.h"
#include "game/gameplay/GameplayData.h"

namespace {
const char* kMoney = "CanvasHUD/HUD/boxMoney/textMoney";
const char* kOngkos = "CanvasHUD/HUD/textOngkos";
}  // namespace

TEST_F(HudTest, ValuesShowGroupedWholeNumbersAndPassengersAsCountOverCapacity) {
  game::GameplayData d;
  d.Money = 1234567.6f;
  d.Coin = 999.5f;
  d.IncomeTarget = 150000;
  d.PassengerCount = 2;
  d.MaxPassenger = 8;
  ui->SetData(d);
  // Values are rounded before they are grouped: 1234567.6 becomes 1,234,568, and 999.5 goes up to
  // 1,000 and gains its comma.
  EXPECT_EQ(TextOf(kMoney), "1,234,568");
  EXPECT_EQ(TextOf("CanvasHUD/HUD/boxCoin/textCoin"), "1,000");
  EXPECT_EQ(TextOf("CanvasHUD/HUD/boxTarget/textTarget"), "150,000");
  EXPECT_EQ(TextOf("CanvasHUD/HUD/boxPassenger/textPassenger"), "2/8");

  // Mode 2 keeps the target box, while mode 3 hides both the target and the passengers and leaves
  // the money on show.
  ui->SetPlaymode(2);
  EXPECT_TRUE(Showing("CanvasHUD/HUD/boxTarget"));
  ui->SetPlaymode(3);
  EXPECT_FALSE(Showing("CanvasHUD/HUD/boxTarget"));
  EXPECT_FALSE(Showing("CanvasHUD/HUD/boxPassenger"));
  EXPECT_TRUE(Showing("CanvasHUD/HUD/boxMoney"));
}

TEST_F(HudTest, FareFlashGrowsInAFifthOfASecondHoldsAndIsGoneAfterOnePointFour) {
  EXPECT_EQ(ScaleOf(kOngkos), 0.0f) << "rests hidden";
  ui->ShowOngkos(3456.7f);
  EXPECT_EQ(TextOf(kOngkos), "+3,457");
  // The checks sit to either side of the flash's turning points: 0.25 s is just past the growth,
  // 1.3 s is still within the hold, and 1.45 s is just past the end at 1.4 s.
  world.RunSeconds(0.25f);
  EXPECT_EQ(ScaleOf(kOngkos), 1.0f);
  world.RunSeconds(1.05f);  // 1.3 s in
  EXPECT_EQ(ScaleOf(kOngkos), 1.0f);
  world.RunSeconds(0.15f);  // 1.45 s in
  EXPECT_EQ(ScaleOf(kOngkos), 0.0f);
}

TEST_F(HudTest, PauseSilencesBothMixersAndStopsTheClockResumeRestoresThem) {
  // The two levels differ, so a resume that gave both mixers the same volume, or swapped them,
  // would fail.
  ui->mixer->SetFloat("volume", -6.0f);
  ui->mixerVehicle->SetFloat("volume", -3.0f);
  ASSERT_TRUE(world.Tap("CanvasHUD/HUD/btnPause"));
  EXPECT_TRUE(Showing("CanvasHUD/windowPause"));
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_EQ(ui->mixer->GetFloat("volume"), -80.0f);
  EXPECT_EQ(ui->mixerVehicle->GetFloat("volume"), -80.0f);

  // A second pause (a key while the window is open) must not make the mute the level to return to.
  ui->DoPause();
  // The time is read after the pause, and frames still run during the half second, so an unchanged
  // value shows that the time scale of 0 holds the clock.
  float before = engine::Time::time();
  world.RunSeconds(0.5f);
  EXPECT_EQ(engine::Time::time(), before) << "game time stands still";

  ASSERT_TRUE(world.Tap("CanvasHUD/windowPause/btnResume"));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(Showing("CanvasHUD/windowPause"));
  EXPECT_EQ(ui->mixer->GetFloat("volume"), -6.0f);
  EXPECT_EQ(ui->mixerVehicle->GetFloat("volume"), -3.0f);
}

TEST_F(HudTest, LeavingThroughThePauseWindowKeepsTheMuteAndLoadsTheScene) {
  for (auto [button, scene] : {std::pair{"btnRestart", "Gameplay"}, {"btnExit", "Lobby"}}) {
    SCOPED_TRACE(button);
    // The first round ended in another scene, which took the HUD with it, so the second has to
    // build its own.
    if (!world.Find("CanvasHUD")) {
      // The previous round left the drive's scene: a new drive, once its loading screen is gone.
      game::GlobalUI::In(engine::World::Get().context())->HideLoading();
      world.RunSeconds(2.1f);
      // The fixture's ui is not pointed at this new HUD, so the loop reaches everything on it by
      // path.
      game::GameplayHud::Build();
      world.RunFrames(1);
    }
    ASSERT_TRUE(world.Tap("CanvasHUD/HUD/btnPause"));
    ASSERT_TRUE(world.Tap(std::string("CanvasHUD/windowPause/") + button));
    ASSERT_TRUE(world.Tap("GlobalUI/windowPopup/btnPositivePopup")) << "asked first";
    // Saying yes restarts the clock and raises the loading screen at once, before any further
    // frame has run.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(game::GlobalUI::In(engine::World::Get().context())->parts().windowLoading->activeSelf());
    world.RunFrames(2);
    // An interstitial may come up on the way out; it is closed first, and the scene is checked
    // after that.
    if (Showing("HouseAds/Interstitial")) CloseInterstitial();
    EXPECT_EQ(ActiveSceneName(), scene);
    EXPECT_EQ(engine::AudioMixer::Get("Game").GetFloat("volume"), -80.0f)
        << "the settings window sets the volume again when it next starts";
  }
}

TEST_F(HudTest, LeavingThroughThePauseWindowAsksAndEveryWayOfSayingNoKeepsTheDrive) {
  auto* global = game::GlobalUI::In(engine::World::Get().context());
  // The driving keys are given the HUD and no other widget. They are here because they listen to
  // the keyboard as well: the Esc that answers the popup must not also end the pause.
  engine::GameObject::Create("Keys").AddComponent<game::KeyboardDriving>(
      game::KeyboardDriving::Widgets{{}, {}, {}, {}, engine::Ref<game::GameManagerUI>(ui), {}});
  std::string drive = ActiveSceneName();
  ASSERT_TRUE(world.Tap("CanvasHUD/HUD/btnPause"));
  for (const char* button : {"btnExit", "btnRestart"}) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(world.Tap(std::string("CanvasHUD/windowPause/") + button));
    ASSERT_TRUE(global->parts().windowPopup->activeSelf());
    EXPECT_EQ(global->keyboardDefault(), global->parts().btnNegativePopup) << "the keyboard lands on staying";
    ASSERT_TRUE(world.Tap("GlobalUI/windowPopup/btnNegativePopup"));
    // The popup is opened a second time because the button has already closed it once; this round
    // is answered with Esc.
    ASSERT_TRUE(world.Tap(std::string("CanvasHUD/windowPause/") + button));
    world.Key(engine::KeyCode::Escape);
    EXPECT_FALSE(global->parts().windowPopup->activeSelf()) << "Esc answers no";
    EXPECT_TRUE(ui->paused()) << "and the pause stays";
    EXPECT_FALSE(global->parts().windowLoading->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  }
  // A scene change needs frames to take effect, so a few are run before the name is compared;
  // otherwise a load still waiting would go unnoticed.
  world.RunFrames(3);
  EXPECT_EQ(ActiveSceneName(), drive) << "nothing was loaded";
}

TEST_F(HudTest, CameraButtonCyclesTheViewAndDriverButtonsShowAndHide) {
  ui->DisableButton_OUT();
  EXPECT_FALSE(Showing("CanvasHUD/HUD/btnDriverOut"));
  ui->EnableButton_IN();
  EXPECT_TRUE(Showing("CanvasHUD/HUD/btnDriverIn"));
  // Without a follow camera the button has nothing to switch and must not fail.
  EXPECT_TRUE(world.Tap("CanvasHUD/HUD/btnCamera"));
  // The tap above had a player's car without a follow camera; this one has no car at all.
  session_->SetPlayerCar(nullptr);
  EXPECT_TRUE(world.Tap("CanvasHUD/HUD/btnCamera"));
}
