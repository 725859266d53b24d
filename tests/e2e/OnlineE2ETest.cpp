// The online flows end to end, headless and through the UI only, against a working account
// server on 127.0.0.1: the daily gift and its interval, a redeem code, an inbox claim, linking an
// email ID and restoring that account on a second device, a pending Google check at the lobby's
// start, and the start-up autopilot getting past popups as a player would.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "AccountServer.h"
#include "GameKit.h"
#include "engine/Application.h"
#include "engine/Context.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/autopilot/PopupAutopilot.h"
#include "game/data/Game.h"
#include "game/data/save/Files.h"
#include "game/data/save/GameData.h"
#include "game/data/save/PlayerSave.h"
#include "game/data/save/Prefs.h"
#include "game/lobby/CanvasGift.h"
#include "game/lobby/LobbyKeyboard.h"
#include "game/online/Launcher.h"
#include "game/online/OrnId.h"
#include "game/online/inbox/CanvasInbox.h"
#include "game/online/inbox/ItemInbox.h"

namespace e2etest {
namespace {

using engine::KeyCode;

// SavedUnder opens this file, so the name must match the one the game saves under; otherwise its
// lookups come back empty.
constexpr const char* kSave = "Data_1bff4.dat";
constexpr const char* kEmail = "budi@example.id";
constexpr const char* kLinks = "Canvas/WindowProfile/window/panel/links/";

// Fixture for an installation that plays online. The GameE2E constructor resets ServerConfig first
// and the account member is built next, so the addresses set in this constructor's body are valid
// and stay in place for the test.
class OnlineE2E : public GameE2E {
 protected:
  OnlineE2E() { PointAt(account.Base()); }
  void PointAt(const std::string& base) {
    game::online::ServerConfig::SetAccountServer(base);
    game::online::ServerConfig::SetEmailIdServer(base);
    game::online::ServerConfig::SetSigninSite("https://signin.example.test");
  }

  // A first start (or another start of the same installation) up to the lobby's menu.
  void StartGame() {
    ASSERT_NE(world().LoadScene("Boot"), nullptr);
    ASSERT_TRUE(LobbyReady());
  }
  // The player closes the game and opens it again.
  void RestartGame() {
    // Requests and queued callbacks are dealt with while the old world still stands, in the same
    // order as in NewHome, so none is left over for the new start. Unlike NewHome this keeps the
    // home, so the save and the prefs survive. The addresses are set before Boot loads because the
    // start itself calls the server.
    game::online::ServerRequest::Reset();
    engine::MainThreadQueue::Drain();
    world().Restart();
    PointAt(account.Base());
    StartGame();
  }
  // Money in the loaded save, not in the file. It is -1 when no save is loaded, so that case
  // cannot pass for a new player's 0.
  float Money() const { return engine::World::Get().context().Get<game::PlayerSave>().data() ? engine::World::Get().context().Get<game::PlayerSave>().data()->user.money : -1; }
  // Reads the save from disk, which shows that a change was written and not only held in memory. A
  // null result and a FileFailure both become nullopt, so a test can simply ask whether a save
  // exists.
  std::optional<game::GameData> SavedUnder(const std::string& uuid) {
    try {
      if (auto data = game::Files::SecureLoad<game::GameData>(kSave, uuid)) return *data;
    } catch (const game::FileFailure&) {
    }
    return std::nullopt;
  }
  // A player waits for the network overlay (it hides a moment after its call) before the next tap.
  void WaitForTheOverlay() {
    ASSERT_TRUE(RunUntilReal(
        [] {
          return !game::GlobalUI::In(engine::World::Get().context())->parts().windowNetLoading->activeInHierarchy();
        },
        10.0f));
  }
  // The reward popup, closed with its button as a player does.
  void CloseRewardPopup() {
    const std::string ok = PathOf(game::GlobalUI::In(engine::World::Get().context())->parts().btnPopupGift);
    ASSERT_TRUE(RunUntilReal([&] { return Showing(ok); }, 5.0f));
    ASSERT_TRUE(world().Tap(ok));
  }
  game::lobby::CanvasGift& GiftWindow() {
    auto* gift = engine::FindObjectOfType<game::lobby::CanvasGift>();
    EXPECT_NE(gift, nullptr);
    return *gift;
  }
  void RedeemTheCode() {
    ASSERT_TRUE(world().Tap("Canvas/Menu/top/btnGift"));
    game::lobby::CanvasGift& gift = GiftWindow();
    const float before = Money();
    Type(PathOf(gift.parts().edRedeem.get()), AccountServer::kRedeemCode);
    ASSERT_TRUE(world().Tap(PathOf(gift.parts().btnRedeem.get())));
    ASSERT_TRUE(RunUntilReal([&] { return Money() == before + AccountServer::kRedeemMoney; }, 10.0f));
    CloseRewardPopup();
    ASSERT_TRUE(world().Tap(PathOf(gift.parts().btnClose.get())));
    WaitForTheOverlay();
  }
  // Profile → email ID → address → code → confirm, as a player signs in.
  void SignInWithEmail() {
    ASSERT_TRUE(world().Tap("Canvas/Menu/top/btnProfile"));
    ASSERT_TRUE(world().Tap(std::string(kLinks) + "EmailId/btnConnect"));
    ASSERT_TRUE(Showing("Canvas/OrnId/windowLogin"));
    Type("Canvas/OrnId/windowLogin/edEmail", kEmail);
    ASSERT_TRUE(world().Tap("Canvas/OrnId/windowLogin/btnLogin"));
    ASSERT_TRUE(RunUntilReal([&] { return Showing("Canvas/OrnId/windowConfirm"); }, 10.0f));
    WaitForTheOverlay();
    // The code pasted into the first box fills all five.
    ASSERT_TRUE(world().Tap("Canvas/OrnId/windowConfirm/c1"));
    // Type would not do here: it expects the tapped field to hold the whole text afterwards, while
    // this code spreads over five boxes.
    engine::Input::QueueText(AccountServer::kEmailCode);
    world().RunFrames(2);
    // Returns without waiting for the answer, since the callers expect different ones: a finished
    // link on the first device, a restore prompt on the second.
    ASSERT_TRUE(world().Tap("Canvas/OrnId/windowConfirm/btnConfirm"));
  }
  std::string MenuMoney() const {
    engine::GameObject* label = world().Find("Canvas/Menu/top/money/textMoney");
    return label && label->GetComponent<engine::Text>() ? label->GetComponent<engine::Text>()->text : "<none>";
  }

  // Outlives RestartGame and NewHome, so a second start or a second device meets the same records,
  // and request counts are totals since the test began.
  AccountServer account;
};

TEST_F(OnlineE2E, TheDailyGiftIsClaimedOnceAndItsIntervalHoldsAcrossARestart) {
  StartGame();
  ASSERT_TRUE(world().Tap("Canvas/Menu/top/btnGift"));
  game::lobby::CanvasGift* gift = &GiftWindow();
  const float before = Money();
  ASSERT_TRUE(world().Tap(PathOf(gift->parts().btnGift.get())));
  ASSERT_TRUE(RunUntilReal([&] { return Money() == before + AccountServer::kDailyMoney; }, 10.0f));
  CloseRewardPopup();
  EXPECT_EQ(SavedUnder(game::Prefs::UUID())->user.money, before + AccountServer::kDailyMoney);
  EXPECT_NEAR(game::Prefs::LastDailyClaim(), game::Game::CurrentUnixTime(), 5);
  // The interval the server pushed, in full (a second of the clock may have gone meanwhile).
  const std::string full = gift->parts().textLeftGift->text;
  // rfind with position 0 is a starts-with test: 02:59:50 to 02:59:59 pass, 02:59:49 does not.
  EXPECT_TRUE(full == "03:00:00" || full.rfind("02:59:5", 0) == 0) << full;
  // The button still takes the tap inside the interval; what must not follow is a second request,
  // so the server's count is the check. 30 frames give it one second of game time to show up.
  ASSERT_TRUE(world().Tap(PathOf(gift->parts().btnGift.get())));
  world().RunFrames(30);
  EXPECT_EQ(account.server().Count("/v3_22/account/gift/daily"), 1);

  RestartGame();
  ASSERT_TRUE(world().Tap("Canvas/Menu/top/btnGift"));
  gift = &GiftWindow();
  world().RunFrames(2);
  // Counting down from the claim on the clock, not from this start.
  const std::string left = gift->parts().textLeftGift->text;
  // Looser than the check before the restart, since starting again takes real time: 02:59:31
  // passes, 02:58:59 fails.
  EXPECT_TRUE(left == "03:00:00" || left.rfind("02:59:", 0) == 0) << left;
  EXPECT_FALSE(gift->parts().redDot->activeSelf());
  ASSERT_TRUE(world().Tap(PathOf(gift->parts().btnGift.get())));
  world().RunFrames(30);
  EXPECT_EQ(account.server().Count("/v3_22/account/gift/daily"), 1) << "claimed again inside the interval";
  EXPECT_EQ(Money(), before + AccountServer::kDailyMoney);
}

TEST_F(OnlineE2E, ARedeemCodeGrantsItsMoney) {
  StartGame();
  const float before = Money();
  RedeemTheCode();
  EXPECT_EQ(SavedUnder(game::Prefs::UUID())->user.money, before + AccountServer::kRedeemMoney);
  // The save already holds the money, but the menu label gets 1.1 s of game time to catch up. A
  // new player's 0 plus the redeem money then reads 60,000.
  world().RunSeconds(1.1f);
  EXPECT_EQ(MenuMoney(), "60,000");
}

TEST_F(OnlineE2E, AnInboxGiftIsClaimedFromTheMessage) {
  StartGame();
  ASSERT_TRUE(RunUntilReal([&] { return account.server().Count("/v3_22/account/inbox") == 1; }, 10.0f));
  auto* inbox = engine::FindObjectOfType<game::online::CanvasInbox>();
  ASSERT_NE(inbox, nullptr);
  ASSERT_TRUE(RunUntilReal([&] { return Showing(PathOf(inbox->parts().redDot.get())); }, 5.0f)) << "no unread mark";
  ASSERT_TRUE(world().Tap("Canvas/Menu/top/btnInbox"));
  // The gift is in the child at index 1, so both children must exist before GetChild is called.
  ASSERT_TRUE(RunUntilReal([&] { return inbox->parts().itemContainer->transform().childCount() == 2; }, 3.0f));
  auto* row =
      inbox->parts().itemContainer->transform().GetChild(1)->gameObject().GetComponent<game::online::ItemInbox>();
  ASSERT_TRUE(world().Tap(PathOf(row->parts().btnMe.get())));
  ASSERT_TRUE(Showing(PathOf(inbox->parts().btnClaim.get())));
  const float before = Money();
  ASSERT_TRUE(world().Tap(PathOf(inbox->parts().btnClaim.get())));
  // No wait here: the claim must have paid out by the time the tap returns, unlike a redeem code,
  // whose money comes with the server's answer.
  EXPECT_EQ(Money(), before + AccountServer::kInboxMoney);
  EXPECT_EQ(SavedUnder(game::Prefs::UUID())->user.money, before + AccountServer::kInboxMoney);
  EXPECT_TRUE(Showing(PathOf(inbox->parts().textClaimed.get())));
  CloseRewardPopup();
  // Claimed once: the message keeps its mark through a restart and offers nothing more.
  RestartGame();
  ASSERT_TRUE(world().Tap("Canvas/Menu/top/btnInbox"));
  inbox = engine::FindObjectOfType<game::online::CanvasInbox>();
  row = inbox->parts().itemContainer->transform().GetChild(1)->gameObject().GetComponent<game::online::ItemInbox>();
  ASSERT_TRUE(world().Tap(PathOf(row->parts().btnMe.get())));
  EXPECT_FALSE(Showing(PathOf(inbox->parts().btnClaim.get())));
  EXPECT_EQ(Money(), before + AccountServer::kInboxMoney);
}

TEST_F(OnlineE2E, AnEmailIdLinkedOnOneDeviceRestoresItsProgressOnASecondOne) {
  // The first device: progress, an email ID linked, and the progress synced at the next start.
  StartGame();
  const std::string firstUuid = game::Prefs::UUID();
  const std::string firstToken = game::Prefs::AccessToken();
  ASSERT_NE(firstToken, "NOTSET");
  RedeemTheCode();
  SignInWithEmail();
  // 3 is the index Prefs keeps the email ID link under, as the uid compared next shows.
  ASSERT_TRUE(RunUntilReal([&] { return game::Prefs::IsConnected(3); }, 10.0f));
  EXPECT_EQ(game::Prefs::ConnectUid(3), AccountServer::EmailUid(kEmail));
  EXPECT_FALSE(Showing("Canvas/OrnId/windowConfirm"));
  EXPECT_TRUE(Showing(std::string(kLinks) + "EmailId/connectedIndicator"));
  EXPECT_FALSE(Showing(std::string(kLinks) + "EmailId/btnConnect"));
  RestartGame();
  // Asks the server's own record, because the second device can only restore what has been synced
  // before it signs in.
  ASSERT_TRUE(RunUntilReal([&] { return account.RecordOf(firstUuid)["user"]["money"] == AccountServer::kRedeemMoney; },
                           15.0f))
      << "the first device's progress never reached the server";

  // The second device starts as a new player, then signs in with the same email ID.
  NewHome();
  PointAt(account.Base());
  StartGame();
  const std::string secondUuid = game::Prefs::UUID();
  ASSERT_NE(secondUuid, firstUuid);
  EXPECT_EQ(Money(), 0);
  SignInWithEmail();
  game::GlobalUI& ui = *game::GlobalUI::In(engine::World::Get().context());
  ASSERT_TRUE(RunUntilReal([&] { return ui.parts().windowConnect->activeInHierarchy(); }, 10.0f))
      << "no restore prompt";
  // find must return 0, so the text has to begin with 60: 60,000 passes, 160,000 does not.
  EXPECT_EQ(ui.parts().textConnectMoney->text.find("60"), 0u) << ui.parts().textConnectMoney->text;
  ASSERT_TRUE(world().Tap(PathOf(ui.parts().btnYesConnect)));

  // Accepting replaces the device's identity, token as well as identifier. No frames are run in
  // between, so the switch must be done when the tap returns.
  EXPECT_EQ(game::Prefs::UUID(), firstUuid);
  EXPECT_EQ(game::Prefs::AccessToken(), firstToken);
  auto restored = SavedUnder(firstUuid);
  ASSERT_TRUE(restored.has_value()) << "the second device holds no save under the first one's identifier";
  EXPECT_EQ(restored->user.money, AccountServer::kRedeemMoney);
  EXPECT_EQ(restored->user.uuid, firstUuid);
  EXPECT_EQ(Money(), AccountServer::kRedeemMoney);
  world().RunSeconds(1.1f);
  EXPECT_EQ(MenuMoney(), "60,000");
  EXPECT_TRUE(Showing(std::string(kLinks) + "EmailId/connectedIndicator"));

  // And it stays so: the next start of the second device plays and syncs the first one's account.
  const int syncs = account.server().Count("/v3_22/account/sync");
  RestartGame();
  EXPECT_EQ(Money(), AccountServer::kRedeemMoney);
  ASSERT_TRUE(RunUntilReal([&] { return account.server().Count("/v3_22/account/sync") > syncs; }, 15.0f));
  EXPECT_EQ(account.server().RequestsTo("/v3_22/account/sync").back().Header("Authorization"), "Bearer " + firstToken);
}

TEST_F(OnlineE2E, APendingGoogleCheckRunsWhenTheLobbyStartsAndTheLinksWorkByKeyboard) {
  // The call itself succeeds with status 200 and the 404 sits in the body, so the check is
  // answered but links nothing: the Google connect button must still be reachable further down.
  account.server().On("/v3_22/account/connect/check_temp", online_test::Reply{200, R"({"result":404})"});
  StartGame();
  EXPECT_EQ(account.server().Count("/v3_22/account/connect/check_temp"), 0);
  game::Prefs::SetNeeGoogleCheck(true);  // the browser was open when the game was closed
  RestartGame();
  ASSERT_TRUE(RunUntilReal([&] { return account.server().Count("/v3_22/account/connect/check_temp") == 1; }, 10.0f));
  // The flag is cleared even though the answer linked nothing, so a pending check is not sent
  // again at each later start.
  EXPECT_FALSE(game::Prefs::NeeGoogleCheck());

  // Keys only: Tab to the profile, Enter, Tab to the email ID's connect button, Enter.
  auto focused = [&] {
    auto* keys = world().Find("Lobby")->GetComponent<game::lobby::LobbyKeyboard>();
    return keys->focused() ? keys->focused()->gameObject().path() : std::string();
  };
  auto focusOn = [&](const std::string& path, std::vector<std::string>* seen) {
    // Tab is pressed before looking, so a target that already has focus is found only when focus
    // comes round to it again. The limit of 60 ends the search for a path that is never reached.
    // The list, when given, collects the stops passed, the target included.
    for (int i = 0; i < 60; ++i) {
      world().Key(KeyCode::Tab);
      if (seen) seen->push_back(focused());
      if (focused() == path) return true;
    }
    return false;
  };
  ASSERT_TRUE(focusOn("Canvas/Menu/top/btnProfile", nullptr));
  world().Key(KeyCode::Return);
  ASSERT_TRUE(Showing("Canvas/WindowProfile/window"));
  std::vector<std::string> seen;
  ASSERT_TRUE(focusOn(std::string(kLinks) + "EmailId/btnConnect", &seen));
  ASSERT_TRUE(focusOn(std::string(kLinks) + "Google/btnConnect", &seen));
  // The two searches above run from the opened window to the email button and on to the Google
  // one; no stop on that way may belong to Apple.
  for (const auto& path : seen) EXPECT_EQ(path.find("links/Apple"), std::string::npos) << "Apple is offered here";
  ASSERT_TRUE(focusOn(std::string(kLinks) + "EmailId/btnConnect", nullptr));
  world().Key(KeyCode::Return);
  EXPECT_TRUE(Showing("Canvas/OrnId/windowLogin"));
  world().Key(KeyCode::Escape);
  EXPECT_FALSE(Showing("Canvas/OrnId/windowLogin")) << "Esc closes the email window first";
  EXPECT_TRUE(Showing("Canvas/WindowProfile/window"));
}

// Starts with both autopilot flags on, one in PlayRun and one in ServerConfig. They are set before
// Boot loads, so they already hold during start-up.
class StartupAutopilotE2E : public OnlineE2E {
 protected:
  StartupAutopilotE2E() {
    game::PlayRun::In(engine::World::Get().context()).SetAutopilot(true);
    game::online::ServerConfig::SetAutopilot(true);
  }
};

TEST_F(StartupAutopilotE2E, ARefusedRegistrationIsRetriedOnceThenPlayedOffline) {
  account.server().On("/v3_22/account/register", online_test::Reply{200, R"({"result":500})"});
  ASSERT_NE(world().LoadScene("Boot"), nullptr);
  ASSERT_TRUE(ReachScene("Lobby", 30.0f)) << "stuck at start-up";
  // The first try and one retry make 2; 1 would mean no retry, 3 a retry too many.
  EXPECT_EQ(account.server().Count("/v3_22/account/register"), 2);
  EXPECT_EQ(game::Prefs::AccessToken(), "NOTSET");
  EXPECT_TRUE(SavedUnder(game::Prefs::UUID()).has_value());
}

TEST_F(StartupAutopilotE2E, AMigrationThatNeverSucceedsIsRetriedOnceThenSkippedKeepingTheOldFiles) {
  const std::string legacy = game::Files::PathOf(game::online::Launcher::kLegacyUserFile);
  // Copied before Boot loads, so the start finds the old user file. copy_file reports an error
  // when the target exists, so this needs the fresh home. LEGACY_FIXTURES is a string the build
  // must define.
  std::filesystem::copy_file(std::string(LEGACY_FIXTURES) + "/user_basic.bin", legacy);
  account.server().On("/v3_22/account/migrate", online_test::Reply{500, ""});
  ASSERT_NE(world().LoadScene("Boot"), nullptr);
  ASSERT_TRUE(ReachScene("Lobby", 30.0f)) << "stuck at start-up";
  // Giving up on the migration must lead into the game, not out of it.
  EXPECT_FALSE(engine::Application::quitRequested());
  EXPECT_EQ(account.server().Count("/v3_22/account/migrate"), 2);
  EXPECT_TRUE(std::filesystem::exists(legacy)) << "skipping the migration keeps the old files";
  EXPECT_TRUE(SavedUnder(game::Prefs::UUID()).has_value());
}

}  // namespace
}  // namespace e2etest
