// Account linking (Google, Apple, email ID) and the email-ID sign-in window.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "OnlineFixture.h"
#include "TestScenes.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/data/OnlineState.h"
#include "game/data/save/Files.h"
#include "game/data/save/PlayerSave.h"
#include "game/data/save/Prefs.h"
#include "game/online/AppleConnector.h"
#include "game/online/GoogleConnector.h"
#include "game/online/OrnConnector.h"
#include "game/online/OrnId.h"
#include "game/online/ServerConfig.h"
#include "game/online/scenes/OnlineWidgets.h"

namespace online_test {
namespace {

using game::Prefs;

// Judges visibility by horizontal scale and ignores the active flag, so a widget scaled to zero
// counts as hidden even if its object is still active.
bool Shown(engine::GameObject& go) { return go.transform().localScale().x > 0.0f; }

// Puts each test on a device that already plays as dev-1 with token tok-1, holding the same record
// on disk and in memory. The panel is left to the test, because several tests must script answers,
// set a flag or clear addresses before the connectors exist.
class LinkTest : public OnlineTest {
 protected:
  LinkTest() {
    // Also makes dev-1 the device's identifier, which is why the expected requests below carry
    // that uuid.
    local = SaveNewPlayer("dev-1");
    Prefs::SetAccessToken("tok-1");
    // The world gets its own copy of the record, so local stays as it was and can serve as the
    // expected value after a call.
    engine::World::Get().context().Get<game::PlayerSave>().Replace(std::make_shared<game::GameData>(local));
    engine::Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
  }
  // The opener is held statically and captures this fixture, so it must be cleared before the list
  // it writes to is destroyed.
  ~LinkTest() override { engine::Application::SetUrlOpener({}); }

  // Call this after scripting the server and setting the prefs the test depends on. The two frames
  // at the end let start-up work run; a Google check left pending is sent without any focus
  // change.
  void BuildPanel() {
    RegisterScenes();
    world.LoadScene("Empty");
    engine::GameObject& canvas = game::online::BuildCanvas("Canvas");
    // The email-ID window has to exist first, because the email connector built below takes a
    // reference to it.
    orn = &game::online::BuildOrnIdWindow(canvas.transform());
    google = &game::online::BuildGoogleConnector(canvas.transform());
    apple = &game::online::BuildAppleConnector(canvas.transform());
    email = &game::online::BuildOrnConnector(canvas.transform(), *orn);
    world.RunFrames(2);
  }
  // Builds the answer that proposes switching to another account. The links are pasted in as raw
  // JSON, so a test can pass an object or, for a broken offer, the word null.
  std::string Offer(const game::GameData& record, const std::string& links) {
    return R"({"result":201,"token":"tok-other","gameData":)" + RecordJsonText(record) + R"(,"linkInfo":)" + links + "}";
  }
  // Plays a trip to the browser and back. A frame runs after each half, so the loss and the return
  // of focus are not merged into one step.
  void Focus() {
    engine::Application::SetFocus(false);
    world.RunFrames(1);
    engine::Application::SetFocus(true);
    world.RunFrames(1);
  }

  // The record as it was when the test began, compared with the live save to show that a declined
  // offer left it alone.
  game::GameData local;
  std::vector<std::string> opened;
  // The four pointers refer to objects that belong to the scene, not to the fixture, and are null
  // until BuildPanel has run.
  game::online::OrnId* orn = nullptr;
  game::online::GoogleConnector* google = nullptr;
  game::online::AppleConnector* apple = nullptr;
  game::online::OrnConnector* email = nullptr;
};

// Follows one Google link from start to end: the tap opens the page and raises the pending flag,
// the return of focus sends the check, and the answer stores the uid, swaps the button for the
// indicator and lowers the flag.
TEST_F(LinkTest, GoogleOpensTheSignInPageAndChecksOnFocusRegain) {
  server.On("/v3_22/account/connect/check_temp", Reply{200, R"({"result":200,"platform_uid":"g-55"})"});
  BuildPanel();
  EXPECT_TRUE(Shown(google->parts().btnConnect->gameObject()));
  ASSERT_TRUE(world.Tap("Canvas/Google/btnConnect"));
  // The address is the sign-in site set by the fixture plus the device's uuid as the u parameter.
  ASSERT_EQ(opened, std::vector<std::string>{"https://signin.example.test/connect/v3_2/google?u=dev-1"});
  EXPECT_TRUE(Prefs::NeeGoogleCheck());
  Focus();
  ASSERT_TRUE(WaitForRequests("/v3_22/account/connect/check_temp"));
  auto sent = server.RequestsTo("/v3_22/account/connect/check_temp");
  // socialUid goes out empty because the game does not know the Google uid yet; it learns g-55
  // from platform_uid in the answer.
  EXPECT_EQ(sent[0].body, R"({"socialPlatformId":2,"socialUid":"","uuid":"dev-1"})");
  EXPECT_EQ(sent[0].Header("Authorization"), "Bearer tok-1");
  EXPECT_EQ(Prefs::ConnectUid(2), "g-55");
  EXPECT_FALSE(Shown(google->parts().btnConnect->gameObject()));
  EXPECT_TRUE(Shown(*google->parts().connectedIndicator));
  // The recording UI translates a key by putting it in brackets, so the tests compare keys and do
  // not depend on a language.
  EXPECT_EQ(ui->toasts, std::vector<std::string>{"[link.linked]"});
  EXPECT_FALSE(Prefs::NeeGoogleCheck());
  EXPECT_EQ(ui->netLoads, std::vector<std::string>{"[ui.please_wait]"});
  EXPECT_EQ(ui->netLoadHides, 1);
  Focus();  // a later focus change alone checks nothing
  // Gives a stray second request time to show up; the count must still be the one from the first
  // return.
  world.RunFrames(20);
  EXPECT_EQ(server.Count("/v3_22/account/connect/check_temp"), 1);
}

// With no addresses set, both link buttons must answer with a toast and start nothing.
TEST_F(LinkTest, WithoutTheServersTheLinkButtonsSayTheyNeedAConnection) {
  // The fixture has already pointed all three addresses at test values, so they are cleared here,
  // before the connectors are built.
  game::online::ServerConfig::SetAccountServer("");
  game::online::ServerConfig::SetEmailIdServer("");
  game::online::ServerConfig::SetSigninSite("");
  BuildPanel();
  // Invoking the click event runs the handler directly, without looking the button up by its path
  // in the scene.
  google->parts().btnConnect->onClick.Invoke();
  email->parts().btnConnect->onClick.Invoke();
  world.RunFrames(2);
  EXPECT_EQ(ui->toasts, (std::vector<std::string>{"[link.offline]", "[link.offline]"}));
  EXPECT_TRUE(opened.empty()) << "no sign-in page opens";
  // A raised flag would make the next return of focus run a check for a sign-in that was never
  // begun.
  EXPECT_FALSE(Prefs::NeeGoogleCheck());
  EXPECT_FALSE(orn->parts().windowLogin->activeSelf()) << "no email window that could only fail";
}

// Setting the flag before the panel is built stands for a game that was closed while the player
// was signing in.
TEST_F(LinkTest, PendingGoogleCheckAfterARestartRunsOnceAndClearsTheFlag) {
  Prefs::SetNeeGoogleCheck(true);
  // The HTTP status is 200 and the refusal is in the body's result. It still counts as a finished
  // check: the flag drops, one error toast appears and the button stays available.
  server.On("/v3_22/account/connect/check_temp", Reply{200, R"({"result":404})"});
  BuildPanel();
  ASSERT_TRUE(WaitForRequests("/v3_22/account/connect/check_temp"));
  // The check has been answered by now, so this return of focus must not send it again; the count
  // stays at one.
  Focus();
  world.RunFrames(20);
  EXPECT_EQ(server.Count("/v3_22/account/connect/check_temp"), 1);
  EXPECT_FALSE(Prefs::NeeGoogleCheck());
  EXPECT_EQ(ui->toasts, std::vector<std::string>{"[net.error_later]"});
  EXPECT_TRUE(Shown(google->parts().btnConnect->gameObject()));
}

// Neither the button nor the linked mark is shown, so the player sees no Apple state at all.
TEST_F(LinkTest, AppleIsHiddenAsUnsupported) {
  BuildPanel();
  EXPECT_FALSE(game::online::AppleConnector::Supported());
  EXPECT_FALSE(Shown(apple->parts().btnConnect->gameObject()));
  EXPECT_FALSE(Shown(*apple->parts().connectedIndicator));
  // Calls the login directly, past the hidden button, to show that the method itself also sends
  // nothing when Apple is unsupported.
  apple->DoLoginApple();
  world.RunFrames(5);
  EXPECT_TRUE(server.Requests().empty());
}

// An offer must have no effect until the player accepts it. After the refusal the identity, token,
// link, file and live record are each compared with their earlier values.
TEST_F(LinkTest, RestoreOfferDeclinedChangesNothing) {
  // Money and coin differ from the local 1500 and 20, so the prompt assertions can tell which
  // record the player is being shown.
  game::GameData other = ServerRecord("other-uuid", 7777, 55, {1, 101, 201, 301, 2});
  other.user.username = "Siti";
  server.On("/v3_22/account/connect/check_temp", Reply{200, Offer(other, R"({"ggl":"g-1","orn":"-","apl":"-"})")});
  BuildPanel();
  // The raw bytes are compared later, so a change to the stored file shows up without having to
  // decode it.
  const std::string before = RawFile("Data_1bff4.dat");
  // Starts the check directly, skipping the sign-in page and the change of focus that normally
  // lead to it.
  google->RunCheck();
  ASSERT_TRUE(WaitForRequests("/v3_22/account/connect/check_temp"));
  ASSERT_EQ(ui->prompts.size(), 1u);
  EXPECT_EQ(ui->prompts[0].text, "[connect_prompt_ggl]");
  EXPECT_EQ(ui->prompts[0].offered.user.username, "Siti");
  EXPECT_FLOAT_EQ(ui->prompts[0].offered.user.coin, 55);
  EXPECT_FLOAT_EQ(ui->prompts[0].offered.user.money, 7777);
  // The refusal takes effect inside this call; no frames run before the results are read.
  ui->prompts[0].no();
  EXPECT_EQ(ui->toasts.back(), "[link.cancelled]");
  EXPECT_EQ(Prefs::UUID(), "dev-1");
  EXPECT_EQ(Prefs::AccessToken(), "tok-1");
  // The offer named g-1 for Google, but a declined offer must not record it as linked.
  EXPECT_EQ(Prefs::ConnectUid(2), "-");
  EXPECT_EQ(RawFile("Data_1bff4.dat"), before);
  EXPECT_EQ(*engine::World::Get().context().Get<game::PlayerSave>().data(), local);
}

// Accepting replaces identity, token, live record and file together, then passes the account's
// other links on to the server. The offer arrives through the email connector, so Google and Apple
// are the ones left to merge.
TEST_F(LinkTest, RestoreOfferAcceptedSwitchesAccountAndMergesTheOtherLinks) {
  game::GameData other = ServerRecord("other-uuid", 7777, 55, {1, 101, 201, 301, 2});
  server.On("/v3_22/account/connect/check", Reply{200, Offer(other, R"({"ggl":"g-1","orn":"o-9","apl":""})")});
  server.On("/v3_22/account/connect/merge", Reply{200, "{}"});
  BuildPanel();
  // Stands in for a finished email sign-in; the confirm test at the end of the file reaches the
  // same check through the window itself.
  email->OnSuccessLogin("o-9");
  ASSERT_TRUE(WaitForRequests("/v3_22/account/connect/check"));
  EXPECT_EQ(server.RequestsTo("/v3_22/account/connect/check")[0].body,
            R"({"socialPlatformId":3,"socialUid":"o-9","uuid":"dev-1"})");
  ASSERT_EQ(ui->prompts.size(), 1u);
  EXPECT_EQ(ui->prompts[0].text, "[connect_prompt_orn]");
  ui->prompts[0].yes();
  // Waits for two requests, one for each platform other than the email one that made the check.
  ASSERT_TRUE(WaitForRequests("/v3_22/account/connect/merge", 2));

  EXPECT_EQ(Prefs::UUID(), "other-uuid");
  EXPECT_EQ(Prefs::AccessToken(), "tok-other");
  EXPECT_EQ(*engine::World::Get().context().Get<game::PlayerSave>().data(), other);
  EXPECT_TRUE(game::OnlineState::In(engine::World::Get().context()).profileChanged());
  // The file is keyed by uuid, so the save must have been written again under the new identifier
  // to be readable here.
  EXPECT_EQ(StoredSave("other-uuid"), other);
  EXPECT_FALSE(StoredSave("dev-1").has_value());  // readable only under the new identity
  EXPECT_EQ(ui->toasts.back(), "[link.restored]");
  EXPECT_EQ(Prefs::ConnectUid(2), "g-1");
  EXPECT_EQ(Prefs::ConnectUid(4), "");
  EXPECT_FALSE(Shown(email->parts().btnConnect->gameObject()));
  auto merges = server.RequestsTo("/v3_22/account/connect/merge");
  ASSERT_EQ(merges.size(), 2u);
  // Both are sent at once, so they may reach the server in either order.
  std::vector<std::string> bodies{merges[0].body, merges[1].body};
  std::sort(bodies.begin(), bodies.end());
  EXPECT_EQ(bodies, (std::vector<std::string>{R"({"socialPlatformId":2,"socialUid":"g-1"})",
                                              R"({"socialPlatformId":4,"socialUid":""})"}));
  // The merges must go out after the token has been switched; with tok-1 they would be authorised
  // as the account the player has just left.
  EXPECT_EQ(merges[0].Header("Authorization"), "Bearer tok-other");
}

// An offer lacking any part of what a switch needs must not reach the player. The three bodies
// lack the record, the links, and the record's inventory together with the link entries.
TEST_F(LinkTest, IncompleteRestoreOfferIsAFailure) {
  for (std::string body : {std::string(R"({"result":201,"token":"t","linkInfo":{"ggl":"-","orn":"-","apl":"-"}})"),
                           Offer(ServerRecord("x", 1, 1, {1}), "null"),
                           std::string(R"({"result":201,"token":"t","gameData":{"user":{"uuid":"x"}},"linkInfo":{}})")}) {
    server.On("/v3_22/account/connect/check_temp", Reply{200, body});
    // The panel is built once, in the first round, after its answer has been scripted; later
    // rounds reuse the same connector.
    if (!google) BuildPanel();
    int hides = ui->netLoadHides;
    google->RunCheck();
    // These failures give neither toast nor prompt, so the closing of the loading popup is the
    // only sign that the call has ended.
    ASSERT_TRUE(RunUntil([&] { return ui->netLoadHides == hides + 1; }));
    // More frames catch a second completion, which would raise the counter by two instead of one.
    world.RunFrames(5);
    EXPECT_EQ(ui->netLoadHides, hides + 1);
  }
  EXPECT_TRUE(ui->prompts.empty());
  EXPECT_TRUE(ui->toasts.empty());
  EXPECT_EQ(Prefs::UUID(), "dev-1");
  EXPECT_EQ(Prefs::AccessToken(), "tok-1");
}

// Adds the two steps that lead into the email window. A failed ASSERT in a helper ends that helper
// only, so the test goes on to its next line.
class OrnIdTest : public LinkTest {
 protected:
  void OpenWindow() {
    BuildPanel();
    ASSERT_TRUE(world.Tap("Canvas/EmailId/btnConnect"));
    ASSERT_TRUE(orn->parts().windowLogin->activeSelf());
  }
  // Needs OpenWindow first. It leaves one login request in the server's count and the accepting
  // answer in place, so a later resend is answered the same way and brings the count to two.
  void SendCode() {
    server.On("/api/ornid/v2/connect/login", Reply{200, R"({"result":1})"});
    orn->parts().edEmail->SetText("a@b.c");
    ASSERT_TRUE(world.Tap("Canvas/OrnId/windowLogin/btnLogin"));
    ASSERT_TRUE(RunUntil([&] { return orn->parts().windowConfirm->activeSelf(); }));
  }
};

TEST_F(OrnIdTest, CodeBoxesTakePastesAndOneCharacterEach) {
  OpenWindow();
  SendCode();
  // A full code put into the first box is spread over all five, one character each.
  orn->parts().c1->SetText("AB3DE");
  EXPECT_EQ(orn->parts().c1->text() + orn->parts().c2->text() + orn->parts().c3->text() + orn->parts().c4->text() +
                orn->parts().c5->text(),
            "AB3DE");
  // A shorter text in a middle box is cut to its first character, and the focus moves to the next
  // box.
  orn->parts().c3->SetText("XY");
  EXPECT_EQ(orn->parts().c3->text(), "X");
  world.RunFrames(1);
  EXPECT_TRUE(orn->parts().c4->isFocused());
  // The last box has no successor to move on to, but it cuts its text in the same way.
  orn->parts().c5->SetText("QR");
  EXPECT_EQ(orn->parts().c5->text(), "Q");
  orn->parts().c1->SetText("ab");
  EXPECT_EQ(orn->parts().c1->text(), "a");
}

// Three addresses are refused before anything is sent, each with its own toast, and then two
// acceptable ones produce exactly one request each.
TEST_F(OrnIdTest, AddressRulesAndOneRequestPerClickAfterReopening) {
  OpenWindow();
  // If opening the window attached the click handler again, the later taps would send two requests
  // each and the exact counts below would fail.
  ASSERT_TRUE(world.Tap("Canvas/EmailId/btnConnect"));  // opened a second time
  server.On("/api/ornid/v2/connect/login", Reply{200, R"({"result":0})"});
  orn->parts().edEmail->SetText("a@bc");
  ASSERT_TRUE(world.Tap("Canvas/OrnId/windowLogin/btnLogin"));
  EXPECT_EQ(ui->toasts, std::vector<std::string>{"[orn.bad_email]"});
  orn->parts().edEmail->SetText("abcde");
  ASSERT_TRUE(world.Tap("Canvas/OrnId/windowLogin/btnLogin"));
  EXPECT_EQ(ui->toasts.size(), 2u);
  orn->parts().edEmail->SetText("\xC3\xA9\xC3\xA9@b");  // four characters in six bytes
  ASSERT_TRUE(world.Tap("Canvas/OrnId/windowLogin/btnLogin"));
  EXPECT_EQ(ui->toasts.size(), 3u);
  // The refusals are local, so even after extra frames the server must have seen no login at all.
  world.RunFrames(10);
  EXPECT_EQ(server.Count("/api/ornid/v2/connect/login"), 0);

  orn->parts().edEmail->SetText("\xC3\xA9@b.c");  // five characters
  ASSERT_TRUE(world.Tap("Canvas/OrnId/windowLogin/btnLogin"));
  ASSERT_TRUE(WaitForRequests("/api/ornid/v2/connect/login"));
  // The accented letter travels as its UTF-8 bytes, not as a JSON escape.
  EXPECT_EQ(server.RequestsTo("/api/ornid/v2/connect/login")[0].body, "{\"email\":\"\xC3\xA9@b.c\"}");
  EXPECT_EQ(ui->toasts.size(), 4u);  // answered result 0

  orn->parts().edEmail->SetText("a@b.c");
  ASSERT_TRUE(world.Tap("Canvas/OrnId/windowLogin/btnLogin"));
  // Counts are totals for the whole test: one request for the accented address and one for this. A
  // doubled click handler would make it more.
  ASSERT_TRUE(WaitForRequests("/api/ornid/v2/connect/login", 2));
  EXPECT_EQ(server.Count("/api/ornid/v2/connect/login"), 2);
  EXPECT_EQ(server.RequestsTo("/api/ornid/v2/connect/login")[1].body, R"({"email":"a@b.c"})");
  EXPECT_EQ(ui->toasts.back(), "[orn.error]");
  // A refused login must also close the loading window, or the player could not try again.
  EXPECT_FALSE(orn->parts().windowLoading->activeSelf());
}

// The wait is two minutes of game time, run in frames, so the test does not take two real minutes.
TEST_F(OrnIdTest, CountdownAndResend) {
  OpenWindow();
  SendCode();
  EXPECT_EQ(orn->parts().txtYourEmail->text, "a@b.c");
  EXPECT_FALSE(orn->parts().btnResend->gameObject().activeSelf());
  // The small surplus carries the clock just past a whole second: 120 less 1.02 leaves 118.98,
  // shown rounded up as 01:59.
  world.RunSeconds(1.02f);
  EXPECT_EQ(orn->parts().txtWait->text, "[orn.resend_in] 01:59");
  // 119.02 seconds have passed now. Less than one is left, which still reads 00:01 and keeps the
  // resend button hidden.
  world.RunSeconds(118.0f);
  EXPECT_EQ(orn->parts().txtWait->text, "[orn.resend_in] 00:01");
  EXPECT_TRUE(orn->parts().txtWait->gameObject().activeSelf());
  // The total reaches 120.07 seconds, so the countdown is over and the text gives way to the
  // button.
  world.RunSeconds(1.05f);
  EXPECT_EQ(orn->parts().txtWait->text, "[orn.resend_in] 00:00");
  EXPECT_FALSE(orn->parts().txtWait->gameObject().activeSelf());
  EXPECT_TRUE(orn->parts().btnResend->gameObject().activeSelf());
  ASSERT_TRUE(world.Tap("Canvas/OrnId/windowConfirm/btnResend"));
  // The second login request is the resend; the first came from SendCode. The button must hide
  // again, so that the wait starts over.
  ASSERT_TRUE(WaitForRequests("/api/ornid/v2/connect/login", 2));
  EXPECT_FALSE(orn->parts().btnResend->gameObject().activeSelf());
}

// Takes the confirm step through an incomplete code, a code the server refuses and one it accepts,
// and checks that only the last one leads to the account server.
TEST_F(OrnIdTest, ConfirmRulesAndTheSuccessEvent) {
  OpenWindow();
  SendCode();
  orn->parts().c1->SetText("AB3DE");
  // Emptying the middle box leaves four characters, AB and DE, which must be refused without a
  // request.
  orn->parts().c3->SetText("");
  orn->parts().btnConfirm->onClick.Invoke();
  EXPECT_EQ(ui->toasts, std::vector<std::string>{"[orn.bad_code]"});
  world.RunFrames(5);
  EXPECT_EQ(server.Count("/api/ornid/v2/connect/confirm"), 0);

  orn->parts().c3->SetText("3");
  // This answer carries a uid as well, but here 201 means a wrong code. The uid must not be used,
  // so no account check may follow.
  server.On("/api/ornid/v2/connect/confirm", Reply{200, R"({"result":201,"uid":"o-1"})"});
  orn->parts().btnConfirm->onClick.Invoke();
  ASSERT_TRUE(WaitForRequests("/api/ornid/v2/connect/confirm"));
  EXPECT_EQ(ui->toasts.back(), "[orn.wrong_code]");
  EXPECT_EQ(server.RequestsTo("/api/ornid/v2/connect/confirm")[0].body,
            R"({"version":326,"email":"a@b.c","code":"AB3DE"})");
  EXPECT_EQ(server.Count("/v3_22/account/connect/check"), 0);

  server.On("/api/ornid/v2/connect/confirm", Reply{200, R"({"result":200,"uid":"o-1"})"});
  server.On("/v3_22/account/connect/check", Reply{200, R"({"result":200})"});
  // The boxes still hold the refused code and the window is still open, so the same click can
  // simply be repeated.
  orn->parts().btnConfirm->onClick.Invoke();
  // Success in the window hands the uid to the email connector, which asks the account server; its
  // 200 then stores o-1 as the link for platform 3.
  ASSERT_TRUE(WaitForRequests("/v3_22/account/connect/check"));
  EXPECT_FALSE(orn->parts().windowConfirm->activeSelf());
  EXPECT_EQ(Prefs::ConnectUid(3), "o-1");
  EXPECT_FALSE(Shown(email->parts().btnConnect->gameObject()));
}

}  // namespace
}  // namespace online_test
