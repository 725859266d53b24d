/*
 * Takes the drive's HUD through what follows a drive: failing, continuing after an advert,
 * finishing, the income bonus, a save that fails, the next route and the reload. The tutorial
 * hints are checked here too. The tests cause an event on the game manager or HUD, tap buttons by
 * their path, let world time pass for adverts and scene loads, and then read texts, game state and
 * the save. Order matters around adverts: a reward needs WaitForAds() before the tap, and an
 * interstitial must be closed before the next scene is expected.
 */
#include "HudFixture.h"

#include "../../support/DriveLookup.h"
#include "engine/AtomicFile.h"
#include "engine/Context.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "game/data/save/Files.h"
#include "game/data/save/PlayerSave.h"
#include "game/data/save/Prefs.h"
#include "game/data/save/ProgressSaver.h"
#include "game/gameplay/GameplayReloader.h"
#include "game/hud/CanvasFailed.h"
#include "game/hud/CanvasTutorial.h"

namespace {
const char* kFailWindow = "CanvasHUD/windowFailed/window";
const char* kContinue = "CanvasHUD/windowFailed/window/btnContinueAds";
}  // namespace

TEST_F(HudTest, EachFailureCauseShowsItsReasonAndOnlyFuelAndDamageOfferToContinue) {
  struct Case {
    int cause;
    const char* key;
    const char* icon;
    bool canContinue;
  };
  // The cases run one after another on the same HUD, so each also checks that nothing is left of
  // the one before: cause 3 comes after two causes that offered to continue and must take the
  // button and its handler away again.
  for (const Case& c : {Case{1, "reason_fuel", "icon_fuel", true}, Case{2, "reason_damaged", "icon_health", true},
                        Case{3, "reason_target", "icon_money", false}, Case{7, "reason_target", "icon_money", false}}) {
    SCOPED_TRACE(c.cause);
    gm->GameOver(c.cause);
    EXPECT_EQ(gm->State(), game::GameState::END);
    EXPECT_TRUE(Showing(kFailWindow));
    EXPECT_EQ(TextOf(std::string(kFailWindow) + "/textMessage"), game::I18n::Fields[c.key]);
    EXPECT_EQ(world.Find(std::string(kFailWindow) + "/iconFail")->GetComponent<engine::Image>()->sprite, c.icon);
    EXPECT_EQ(Showing(kContinue), c.canContinue);
    // Cause 2 follows cause 1 on the same button, so a handler left over from the first would make
    // the count 2.
    EXPECT_EQ(world.Find(kContinue)->GetComponent<engine::Button>()->onClick.listenerCount(), c.canContinue ? 1u : 0u)
        << "one handler, never piled up";
    // Hidden again, so that the next case cannot pass on a window that was already open.
    ui->windowFailed->Hide();
  }
}

TEST_F(HudTest, ContinueAfterTheAdvertRefillsOrRepairsAndIsOfferedAgainLater) {
  // The rewarded advert must have loaded before the tap, or continuing does nothing, as the next
  // test shows.
  WaitForAds();
  car->SetFuelTank(0);
  gm->GameOver(1);
  ASSERT_TRUE(world.Tap(kContinue));
  world.RunSeconds(5.2f);  // watched to the end
  // The refill and the return to PLAYING are checked while the advert is still open: the reward
  // comes from watching to the end, not from the close button.
  EXPECT_FLOAT_EQ(car->fuelTank(), 0.5f);
  EXPECT_EQ(gm->State(), game::GameState::PLAYING);
  EXPECT_TRUE(car->engineRunning());
  EXPECT_FALSE(Showing(kFailWindow));
  ASSERT_TRUE(world.Tap("HouseAds/Rewarded/btnClose"));
  world.RunSeconds(1.0f);  // the next video loads

  // Starting below zero tells setting from adding: a repair that added a half would end at 0.3,
  // not 0.5.
  gm->GameplayData().Health = -0.2f;
  gm->GameOver(2);
  ASSERT_TRUE(world.Tap(kContinue));
  world.RunSeconds(5.2f);
  EXPECT_FLOAT_EQ(gm->GameplayData().Health, 0.5f);
  EXPECT_FLOAT_EQ(car->fuelTank(), 0.5f) << "a repair brings no fuel";
  EXPECT_EQ(gm->State(), game::GameState::PLAYING);
  EXPECT_FALSE(Showing(kFailWindow));
}

TEST_F(HudTest, ContinueWithoutAReadyAdvertKeepsTheWindowAndItsWayOut) {
  // No WaitForAds() here, so no rewarded advert is ready when the button is tapped.
  gm->GameOver(1);
  ASSERT_TRUE(world.Tap(kContinue));
  // Longer than the 5.2 seconds in which the other tests watch an advert through, so a reward that
  // came late would show up here as well.
  world.RunSeconds(6.0f);
  EXPECT_TRUE(Showing(kFailWindow));
  EXPECT_EQ(gm->State(), game::GameState::END);
  ASSERT_TRUE(world.Tap(std::string(kFailWindow) + "/btnRestart"));
  world.RunFrames(2);
  EXPECT_NE(ActiveSceneName(), "GameplayReloader") << "the interstitial that loaded meanwhile comes first";
  CloseInterstitial();
  EXPECT_EQ(ActiveSceneName(), "GameplayReloader");
}

TEST_F(HudTest, ARouteWhoseLevelDoesNotLoadSaysWhyAndLeadsBackToTheLobby) {
  WaitForAds();
  game::Route broken;
  broken.id = 3;
  broken.templateLevel = "no-such-level";
  EXPECT_FALSE(gm->InitRoute(broken));
  auto* popup = game::GlobalUI::In(engine::World::Get().context());
  ASSERT_TRUE(popup->parts().windowPopup->activeSelf());
  // rfind with position 0 can match only at the very start, so this asks whether the popup begins
  // with the translated text. The file that was looked for may come anywhere after it.
  EXPECT_EQ(popup->parts().textPopup->text.rfind(game::I18n::Fields["level.broken"], 0), 0u)
      << popup->parts().textPopup->text;
  EXPECT_NE(popup->parts().textPopup->text.find("no file levels/no-such-level.json"), std::string::npos)
      << popup->parts().textPopup->text;
  ASSERT_TRUE(world.Tap("GlobalUI/windowPopup/btnOkPopup"));
  CloseInterstitial();
  EXPECT_EQ(ActiveSceneName(), "Lobby");
}

namespace {
class FinishTest : public HudTest {
 protected:
  // Chooses the route and opens the finish window directly, without gm->Finish(), so these tests
  // do not go through its save. The tests about saving call gm->Finish() themselves.
  void Finish(int route) {
    session_->SetChoice(
        game::DriveChoice{}.On(game::Database::In(engine::World::Get().context())->routeById.Find(route)));
    ui->ShowWindowFinish();
  }
};
}  // namespace

TEST_F(FinishTest, OnTheLastRouteNextLevelOnlySaysSo) {
  Finish(15);
  ASSERT_TRUE(world.Tap("CanvasHUD/windowFinish/btnNextLevel"));
  EXPECT_TRUE(game::GlobalUI::In(engine::World::Get().context())->parts().windowPopup->activeSelf());
  EXPECT_EQ(game::GlobalUI::In(engine::World::Get().context())->parts().textPopup->text,
            game::I18n::Fields["this_is_last_level"]);
  // The same two frames are enough for the next test to arrive in the Gameplay scene, so staying
  // out of it here means that no load was asked for.
  world.RunFrames(2);
  EXPECT_EQ(session_->choice().route->id, 15);
  EXPECT_NE(ActiveSceneName(), "Gameplay");
}

TEST_F(FinishTest, NextLevelStartsTheFollowingRoute) {
  Finish(14);
  ASSERT_TRUE(world.Tap("CanvasHUD/windowFinish/btnNextLevel"));
  EXPECT_TRUE(game::GlobalUI::In(engine::World::Get().context())->parts().windowLoading->activeSelf());
  world.RunFrames(2);
  EXPECT_EQ(ActiveSceneName(), "Gameplay");
  // The next route travels with the load; nothing else remembers it.
  const auto* next = engine::SceneManager::GetActiveScene()->arg<game::DriveChoice>();
  // Stops here when the scene came without a drive choice, before the pointer is used.
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->route->id, 15);
}

TEST_F(FinishTest, IncomeBonusCanBeAskedOnceAndPaysHalfAgainAfterTheAdvert) {
  WaitForAds();
  Finish(3);
  // Set after the window has opened, so the bonus has to be worked out from the money held later
  // on: 10,000 and half of it again make 15,000.
  gm->GameplayData().Money = 10000;
  ASSERT_TRUE(world.Tap("CanvasHUD/windowFinish/btnX2"));
  EXPECT_FALSE(Showing("CanvasHUD/windowFinish/btnX2"));
  world.RunSeconds(5.2f);
  EXPECT_FLOAT_EQ(gm->GameplayData().Money, 15000);
  EXPECT_EQ(TextOf("CanvasHUD/HUD/boxMoney/textMoney"), "15,000");
  // The button went away with the first tap, so a second tap finds nothing to press and the bonus
  // cannot be paid twice.
  EXPECT_FALSE(world.Tap("CanvasHUD/windowFinish/btnX2"));
  ASSERT_TRUE(world.Tap("HouseAds/Rewarded/btnClose"));
  EXPECT_EQ(game::GlobalUI::In(engine::World::Get().context())->parts().textPopup->text,
            game::I18n::Fields["income_multiplied"]);
  ASSERT_TRUE(world.Tap("GlobalUI/windowPopup/btnOkPopup"));
  ASSERT_TRUE(world.Tap("CanvasHUD/windowFinish/btnExit"));
  CloseInterstitial();
  EXPECT_EQ(ActiveSceneName(), "Lobby");
}

TEST_F(FinishTest, AFinishWhoseSaveFailsSaysSoOffersARetryAndKeepsTheEarningsForTheNextSave) {
  session_->SetChoice(game::DriveChoice{}.On(game::Database::In(engine::World::Get().context())->routeById.Find(3)));
  gm->GameplayData().Money = 8000;
  const std::string save = game::Files::PathOf(game::ProgressSaver::kSaveFile);
  // One call fails one write only. It is armed again below for the retry that fails, and left
  // alone before the save that has to work.
  engine::AtomicFile::FailNextWriteAfter(0);  // as a full disk would
  gm->Finish();
  auto* popup = game::GlobalUI::In(engine::World::Get().context());
  EXPECT_FALSE(Showing("CanvasHUD/windowFinish")) << "no success while the earnings are not saved";
  ASSERT_TRUE(popup->parts().windowPopup->activeSelf());
  EXPECT_EQ(popup->parts().textPopup->text, game::I18n::Fields["save.failed"]);
  EXPECT_EQ(popup->parts().textPositive->text, game::I18n::Fields["save.retry"]);
  // The earnings now live in memory only: the player's data holds the 8000 and is marked unsaved,
  // while no file has been written.
  EXPECT_TRUE(game::ProgressSaver::Unsaved(engine::World::Get().context().Get<game::PlayerSave>()));
  EXPECT_FLOAT_EQ(engine::World::Get().context().Get<game::PlayerSave>().data()->user.money, 8000);
  EXPECT_FALSE(game::Files::Exists(game::ProgressSaver::kSaveFile));

  // A retry that fails again asks again.
  engine::AtomicFile::FailNextWriteAfter(0);
  ASSERT_TRUE(world.Tap("GlobalUI/windowPopup/btnPositivePopup"));
  EXPECT_TRUE(popup->parts().windowPopup->activeSelf());
  EXPECT_FALSE(Showing("CanvasHUD/windowFinish"));
  // Going on without the save: the finish window says the earnings are not saved yet.
  ASSERT_TRUE(world.Tap("GlobalUI/windowPopup/btnNegativePopup"));
  EXPECT_TRUE(Showing("CanvasHUD/windowFinish"));
  EXPECT_NE(ui->textFinishIncome->text.find(game::I18n::Fields["finish.unsaved"]), std::string::npos)
      << ui->textFinishIncome->text;
  EXPECT_FLOAT_EQ(engine::World::Get().context().Get<game::PlayerSave>().data()->user.money, 8000);

  // The next save that works writes what was kept, and the reload at the next scene keeps it.
  gm->X2Income();
  EXPECT_FALSE(game::ProgressSaver::Unsaved(engine::World::Get().context().Get<game::PlayerSave>()));
  auto stored = game::Files::SecureLoad<game::GameData>(game::ProgressSaver::kSaveFile, game::Prefs::UUID());
  ASSERT_TRUE(stored);
  EXPECT_FLOAT_EQ(stored->user.money, 12000);
  // Finishing route 3 opened level 4, and that progress was kept through the failed saves together
  // with the money.
  EXPECT_EQ(stored->user.openLevel, 4);
  EXPECT_EQ(popup->parts().textPopup->text, game::I18n::Fields["income_multiplied"]);
}

TEST_F(FinishTest, ARetryThatWorksShowsTheFinishWindow) {
  session_->SetChoice(game::DriveChoice{}.On(game::Database::In(engine::World::Get().context())->routeById.Find(3)));
  gm->GameplayData().Money = 8000;
  // Just the first write fails, so the retry from the popup goes through.
  engine::AtomicFile::FailNextWriteAfter(0);
  gm->Finish();
  ASSERT_TRUE(world.Tap("GlobalUI/windowPopup/btnPositivePopup"));
  EXPECT_FALSE(game::GlobalUI::In(engine::World::Get().context())->parts().windowPopup->activeSelf());
  EXPECT_TRUE(Showing("CanvasHUD/windowFinish"));
  // The note about unsaved earnings belongs only to a finish that went on without its save.
  EXPECT_EQ(ui->textFinishIncome->text.find(game::I18n::Fields["finish.unsaved"]), std::string::npos);
  EXPECT_FALSE(game::ProgressSaver::Unsaved(engine::World::Get().context().Get<game::PlayerSave>()));
  auto stored = game::Files::SecureLoad<game::GameData>(game::ProgressSaver::kSaveFile, game::Prefs::UUID());
  ASSERT_TRUE(stored);
  EXPECT_FLOAT_EQ(stored->user.money, 8000);
}

namespace {
// Which hint shows: 0 for none, else the step number.
int Step() {
  // Goes through all three steps instead of stopping at the first active one, so that two hints
  // showing together are reported. EXPECT is used because gtest's ASSERT macros cannot return from
  // a function with a result.
  int shown = 0;
  for (int i = 1; i <= 3; ++i)
    if (engine::GameObject::Find("CanvasHUD/CanvasTutorial/step" + std::to_string(i))->activeSelf()) {
      EXPECT_EQ(shown, 0) << "one hint at a time";
      shown = i;
    }
  return shown;
}
}  // namespace

TEST_F(HudTest, TutorialStepsGoOnlyForwardAndStayAwayOnceDone) {
  EXPECT_EQ(Step(), 0) << "not a tutorial drive";
  engine::FindObjectOfType<game::CanvasTutorial>()->GoStep2();
  EXPECT_EQ(Step(), 0);

  // The HUD is built again because the drive choice has to say tutorial before Build() runs. The
  // frame in between lets the old canvas go, so the lookups below find the new one.
  engine::Destroy(world.Find("CanvasHUD"));
  world.RunFrames(1);
  game::DriveChoice tutorialDrive;
  tutorialDrive.tutorial = true;
  session_->SetChoice(tutorialDrive);
  game::GameplayHud::Build();
  session_->BindScene(*engine::SceneManager::GetActiveScene());
  ASSERT_TRUE(engine::FindObjectOfType<game::CanvasTutorial>());
  game::CanvasTutorial& tut = *engine::FindObjectOfType<game::CanvasTutorial>();
  EXPECT_EQ(Step(), 1);
  tut.GoStep2();
  EXPECT_EQ(Step(), 2);
  tut.GoStep3();
  EXPECT_EQ(Step(), 3);
  tut.Done();
  EXPECT_EQ(Step(), 0);
  // After Done() the same calls that moved the hints on before must leave all of them hidden.
  tut.GoStep2();  // the engine started again later
  tut.GoStep3();
  EXPECT_EQ(Step(), 0);
}

TEST_F(HudTest, ReloaderForgetsTheDriveAndLoadsItAgainThreeSecondsLater) {
  engine::SceneRegistry::Register("GameplayReloader", game::GameplayReloader::BuildScene);
  ASSERT_TRUE(world.LoadScene("GameplayReloader"));
  world.RunFrames(1);
  EXPECT_FALSE(testsupport::DriveGameManager());
  EXPECT_FALSE(testsupport::DrivePlayerCar());
  // The two waits sit on either side of three seconds: about 2.8 have passed at the first check
  // and 3.2 at the second, so both a load that is too early and one that is too late fail.
  world.RunSeconds(2.8f);
  EXPECT_EQ(ActiveSceneName(), "GameplayReloader");
  world.RunSeconds(0.4f);
  EXPECT_EQ(ActiveSceneName(), "Gameplay");
}
