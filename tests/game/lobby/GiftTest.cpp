// The gift window: when each gift can be claimed, the daily gift from the server, the coin gifts
// after a rewarded video, redeem codes, and how rewards reach the save.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "FakeServer.h"
#include "GarageFixture.h"
#include "engine/Context.h"
#include "engine/MainThreadQueue.h"
#include "engine/PlayerPrefs.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/data/Gen.h"
#include "game/data/OnlineState.h"
#include "game/data/save/Files.h"
#include "game/data/save/PlayerSave.h"
#include "game/data/save/Prefs.h"
#include "game/lobby/CanvasGift.h"
#include "game/lobby/Gift.h"
#include "game/online/ServerConfig.h"
#include "game/online/ServerRequest.h"
#include "game/ui/AdsManager.h"
#include "game/ui/GlobalUI.h"
#include "game/ui/Widgets.h"

namespace garage_test {
namespace {

using game::Prefs;
using game::lobby::CanvasGift;
using game::lobby::Gift;
using online_test::FakeServer;
using online_test::Reply;

// The fixed moment most checks start from. It is below 2,147,483,647, so the claim times, which
// the tests cast to int, keep their exact value.
constexpr std::int64_t kNow = 1'800'000'000;
// Prefix that Tap() puts before a button's name. The reward popup and the video lie outside this
// path, so the tests tap those through world.Tap with a full path.
constexpr const char* kWindow = "Canvas/CanvasGift/window/panel/";
constexpr glm::vec4 kFace = game::Widgets::kAccent;  // a caption button as built

// Two kinds of time run side by side here. The game's clock reads `now` and stands still until a
// test changes it, while RunSeconds advances frames. A countdown test therefore has to move both.
class GiftTest : public ShowroomTest {
 protected:
  // Both online resets come first, so settings and calls of an earlier test do not reach this one.
  // The token is the one expected back in the Authorization headers, and 1000 money with 5 coins
  // is the balance that the sums in the tests start from.
  GiftTest() {
    game::online::ServerConfig::Reset();
    game::online::ServerRequest::Reset();
    game::online::ServerConfig::SetAccountServer(server.Base());
    Prefs::SetAccessToken("tok-gift");
    // The lambda reads the member at each call, so assigning to `now` is enough to move the game's
    // time.
    game::Gen::SetClock([this] { return now; });
    NewPlayer(1000, 5);
  }
  ~GiftTest() override {
    // Calls still in flight complete as cancelled before the server goes.
    game::online::ServerRequest::Reset();
    // Runs what is queued for the main thread while the server and the world still exist: members
    // and base classes are destroyed only after this body ends.
    engine::MainThreadQueue::Drain();
    game::online::ServerConfig::Reset();
  }

  // Built on first use, so a test may store intervals first (they are read at creation).
  CanvasGift& Window() {
    if (!gift_) {
      // Kept as a plain pointer that this fixture does not delete. Later calls give back the same
      // window, so a setting read at creation has to be stored before the first call.
      gift_ = &CanvasGift::Build(*canvas);
      world.RunFrames(1);
    }
    return *gift_;
  }
  bool Tap(const std::string& rest) { return world.Tap(kWindow + rest); }
  // Frames until `condition` holds, at most `seconds` of real time (the server answers in real time).
  bool Until(const std::function<bool()>& condition, float seconds = 5.0f) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      world.RunFrames(1);
      // The short sleep leaves the server time to answer, instead of spinning through frames.
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
  }
  // Gives a request that should not be made the time to be seen.
  void Settle() {
    // The condition is never true, so this runs frames for the full 0.2 seconds. Call it before
    // checking that a request count has not grown; without the wait, a late request would go
    // unnoticed.
    Until([] { return false; }, 0.2f);
  }
  std::string Label(const engine::Ref<engine::Text>& text) { return text->text; }
  // Judged by the label's scale and not by its active flag: a hidden label has an x scale of 0.
  bool LabelShown(const engine::Ref<engine::Text>& text) { return text->transform().localScale().x > 0; }
  // Gives -1 when the popup is closed, which keeps "not shown" apart from "shown with no rows",
  // which is 0.
  int PopupRows() {
    auto* ui = game::GlobalUI::In(engine::World::Get().context());
    if (!ui->parts().windowPopupGift->activeInHierarchy()) return -1;
    int rows = 0;
    // Counting starts at child 1, so child 0 is never taken for a reward, and inactive children
    // add nothing. With four children of which the last is inactive, the result is 2.
    for (int i = 1; i < ui->parts().boxItemContainer->childCount(); ++i)
      rows += ui->parts().boxItemContainer->GetChild(i)->gameObject().activeSelf() ? 1 : 0;
    return rows;
  }
  bool NetLoadShown() {
    return game::GlobalUI::In(engine::World::Get().context())->parts().windowNetLoading->activeSelf();
  }
  engine::InputField& Code() { return *Window().parts().edRedeem; }
  std::string ErrorLog() { return game::Files::ReadFileContent("ErrorLog.log"); }

  FakeServer server;
  std::int64_t now = kNow;

 private:
  // Null until Window() is first called.
  CanvasGift* gift_ = nullptr;
};

// All cases go through one window, so each InitAvailable call must also undo what the case before
// it left: the red dot goes on, off, on and off again.
TEST_F(GiftTest, AGiftIsAvailableOnlyOnceStrictlyMoreThanItsIntervalHasPassed) {
  struct Case {
    std::int64_t dailyAgo, coin1Ago, coin2Ago;
    bool daily, coin1, coin2;
    const char* dailyLeft;
  };
  // The daily interval is 10800 seconds and the coin interval 500. At exactly 10800 the gift is
  // still closed with "00:00:00" left, and at 10801 it opens. One second after a claim 10799
  // seconds remain, shown as "02:59:59". The two coin gifts swap 500 and 501 between cases, so
  // mixing them up would show.
  for (const Case& c : {Case{kNow, kNow, kNow, true, true, true, ""},  // never claimed: claim time 0
                        Case{10800, 500, 501, false, false, true, "00:00:00"},
                        Case{10801, 501, 500, true, true, false, ""},
                        Case{1, 0, 499, false, false, false, "02:59:59"}}) {
    SCOPED_TRACE(std::to_string(c.dailyAgo) + " " + std::to_string(c.coin1Ago) + " " + std::to_string(c.coin2Ago));
    Prefs::SetLastDailyClaim(static_cast<int>(kNow - c.dailyAgo));
    Prefs::SetLastC1Claim(static_cast<int>(kNow - c.coin1Ago));
    Prefs::SetLastC2Claim(static_cast<int>(kNow - c.coin2Ago));
    CanvasGift& gift = Window();
    gift.InitAvailable();
    EXPECT_EQ(gift.dailyAvailable(), c.daily);
    EXPECT_EQ(gift.coin1Available(), c.coin1);
    EXPECT_EQ(gift.coin2Available(), c.coin2);
    EXPECT_EQ(gift.parts().redDot->activeSelf(), c.daily);
    EXPECT_EQ(LabelShown(gift.parts().textLeftGift), !c.daily);
    // The text is compared only while the label is shown; what it holds when hidden is left open.
    if (!c.daily) {
      EXPECT_EQ(Label(gift.parts().textLeftGift), c.dailyLeft);
    }
    // White leaves the button as built; grey dims it.
    EXPECT_EQ(gift.parts().btnGift->targetGraphic()->color,
              c.daily ? kFace : kFace * glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(gift.parts().closerCoin1->activeSelf(), !c.coin1);
    EXPECT_EQ(gift.parts().closerCoin2->activeSelf(), !c.coin2);
    EXPECT_EQ(LabelShown(gift.parts().textLeftCoin2), !c.coin2);
  }
}

TEST_F(GiftTest, TheDailyGiftGoesOntoTheStoredSaveAndStartsTheCountdown) {
  // The answer is held back 150 ms so that the second tap falls while the first request is still
  // under way. Its three items cover a sum of money, a vehicle and a type that grants nothing.
  server.On(Gift::kDailyPath,
            Reply{200,
                  R"({"result":200,"items":[{"id":1,"type":"money","floatVal":500.5,"intVal":0},)"
                  R"({"id":2000,"type":"car","floatVal":0,"intVal":0},)"
                  R"({"id":7,"type":"sticker","floatVal":3,"intVal":1}]})",
                  std::chrono::milliseconds(150)});
  // Unsaved money in memory: the reward is applied to what is stored, not to this.
  User().money = 99999;
  Window().Show();
  ASSERT_TRUE(Window().parts().redDot->activeSelf());
  ASSERT_TRUE(Tap("btnGift"));
  ASSERT_TRUE(Tap("btnGift"));  // a second tap while the answer is on its way sends nothing
  // The claim time starts at 0 and is written once the answer has been handled, so it serves as
  // the signal to go on.
  ASSERT_TRUE(Until([] { return Prefs::LastDailyClaim() != 0; }));

  auto sent = server.RequestsTo(Gift::kDailyPath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "POST");
  EXPECT_EQ(sent[0].body, R"({"platformId":1})");
  EXPECT_EQ(sent[0].Header("Authorization"), "Bearer tok-gift");

  // 1000 stored plus 500.5 gives 1500.5. Had the unsaved amount been used, this would be 100499.5.
  EXPECT_EQ(User().money, 1500.5f);
  EXPECT_EQ(User().coin, 5.0f);
  // One vehicle item adds four ids in a row, here 2000 to 2003, after the four the player began
  // with.
  EXPECT_EQ(User().inventory, (std::vector<int>{1000, 1001, 1002, 1003, 2000, 2001, 2002, 2003}));
  // The record in memory and the one on disk must agree after a reward, or the next load would
  // change what the player has.
  EXPECT_EQ(*Stored(), Save());
  EXPECT_TRUE(game::OnlineState::In(engine::World::Get().context()).profileChanged());
  EXPECT_EQ(Prefs::LastDailyClaim(), kNow);
  world.RunFrames(1);
  EXPECT_EQ(PopupRows(), 3);  // the sticker too, though it grants nothing

  EXPECT_FALSE(Window().dailyAvailable());
  EXPECT_FALSE(Window().parts().redDot->activeSelf());
  // The clock has not moved since the claim, so the whole interval of 10800 seconds is left.
  EXPECT_EQ(Label(Window().parts().textLeftGift), "03:00:00");
  // Moves the game's clock by one second, then runs slightly more than a second of frames so the
  // label is refreshed: 10799 seconds are left.
  now += 1;
  world.RunSeconds(1.05f);
  EXPECT_EQ(Label(Window().parts().textLeftGift), "02:59:59");

  // Claimed: another tap sends nothing.
  ASSERT_TRUE(Tap("btnGift"));
  Settle();
  EXPECT_EQ(server.Count(Gift::kDailyPath), 1);

  // Hidden, the countdown stops.
  Window().Hide();
  // A countdown still running would now read "02:59:54", so the unchanged text shows that it has
  // stopped.
  now += 5;
  world.RunSeconds(2.0f);
  EXPECT_EQ(Label(Window().parts().textLeftGift), "02:59:59");
}

// A 503 counts as a network failure, while a 200 whose body carries result 500 is an answer that
// refuses. The two have different toasts, and neither may store a claim time.
TEST_F(GiftTest, AFailedDailyClaimShowsWhyAndKeepsTheGiftAvailable) {
  struct Case {
    Reply reply;
    const char* toast;
  };
  // In turn, so each claim also shows the gift can be claimed again after the one before failed.
  for (const Case& c : {Case{Reply{503, "busy"}, "Gangguan jaringan. Hadiah harian butuh koneksi internet."},
                        Case{Reply{200, R"({"result":500,"items":[]})"}, "Terjadi kesalahan. Coba lagi nanti."},
                        Case{Reply{503, "busy"}, "Gangguan jaringan. Hadiah harian butuh koneksi internet."}}) {
    SCOPED_TRACE(c.toast);
    server.On(Gift::kDailyPath, c.reply);
    // The server counts across all cases, so each one compares with its own starting count. One
    // more request also means that a failed claim is not retried by itself.
    const int before = server.Count(Gift::kDailyPath);
    Window().Show();
    world.RunSeconds(3.0f);  // the toast before has gone
    ASSERT_TRUE(Tap("btnGift"));
    // Neighbouring cases expect different toasts, so a message left from the case before cannot
    // end this wait early.
    ASSERT_TRUE(Until([&] { return Toast() == c.toast; }));
    EXPECT_EQ(server.Count(Gift::kDailyPath), before + 1);
    EXPECT_EQ(Prefs::LastDailyClaim(), 0);
    EXPECT_TRUE(Window().dailyAvailable());
    EXPECT_EQ(User().money, 1000.0f);
    EXPECT_EQ(PopupRows(), -1);
  }
}

TEST_F(GiftTest, CoinGiftsAddOnePointOneEachWithTheirOwnClaimTimesAndOneInterval) {
  // Has to be stored before the first Window() call. The field after the bar is the interval in
  // seconds, so both coin gifts now wait 60 seconds instead of 500.
  engine::PlayerPrefs::SetString("Game.CGI", "int|60");
  Window().Show();
  // No video yet: the advert's toast, nothing granted, nothing stored.
  ASSERT_TRUE(Tap("btnCoin1"));
  EXPECT_EQ(Toast(), "Kesalahan ketika memuat iklan. Coba lagi nanti.");
  EXPECT_EQ(User().coin, 5.0f);
  EXPECT_EQ(Prefs::LastC1Claim(), 0);

  // An ASSERT in here leaves only the lambda, and the test goes on with the checks after it. The
  // game's clock stands still through these twelve seconds of frames, which is why the claim time
  // can be compared with kNow exactly.
  auto watch = [&](const char* button) {
    world.RunSeconds(7.0f);  // a video loads
    ASSERT_TRUE(Tap(button));
    world.RunSeconds(5.1f);  // watched to the end
    ASSERT_TRUE(world.Tap("HouseAds/Rewarded/btnClose"));
  };
  watch("btnCoin1");
  // Written as a float sum so that it rounds as the game's addition does. The second check adds
  // 1.1 twice for the same reason, since 5 + 2.2 could differ in the last bit.
  EXPECT_EQ(User().coin, 5.0f + 1.1f);
  EXPECT_EQ(Prefs::LastC1Claim(), kNow);
  EXPECT_EQ(Prefs::LastC2Claim(), 0);
  EXPECT_FALSE(Window().coin1Available());
  EXPECT_TRUE(Window().coin2Available());
  EXPECT_EQ(Label(Window().parts().textLeftCoin1), "00:01:00");

  // Half a minute between the claims keeps the countdowns apart: the first gift has 60 - 30 = 30
  // seconds left when the second starts at 60.
  now += 30;
  ASSERT_TRUE(world.Tap("GlobalUI/windowPopupGift/btnPopupGift"));
  watch("btnCoin2");
  EXPECT_EQ(User().coin, 5.0f + 1.1f + 1.1f);
  EXPECT_EQ(Prefs::LastC2Claim(), kNow + 30);
  // Refreshes both labels now, without waiting for the countdown's next tick.
  Window().InitAvailable();
  EXPECT_EQ(Label(Window().parts().textLeftCoin1), "00:00:30");
  EXPECT_EQ(Label(Window().parts().textLeftCoin2), "00:01:00");
  EXPECT_EQ(Stored()->user.coin, User().coin);
}

TEST_F(GiftTest, RedeemAnswersAreHandledByResultAndTheButtonWaitsForTheAnswer) {
  struct Case {
    int result;
    const char* toast;  // "" for none
    bool cleared;
    float money;
  };
  float money = 1000;
  // Every answer carries the same money item, even the refusals, so an unchanged 1000 shows that
  // items count only with result 200. 299 is a result without a message: no toast, and the code
  // stays in the field. The success comes last because it changes the balance.
  for (const Case& c : {Case{201, "Kode tidak ditemukan.", false, 1000}, Case{202, "Kode sudah digunakan.", false, 1000},
                        Case{203, "Kode sudah habis.", false, 1000}, Case{299, "", false, 1000},
                        Case{200, "", true, 1500.5f}}) {
    SCOPED_TRACE(c.result);
    world.RunSeconds(3.0f);  // the last toast has gone
    // Held back a little, so the button is seen waiting.
    server.On(Gift::kRedeemPath, Reply{200,
                                       R"({"result":)" + std::to_string(c.result) +
                                           R"(,"items":[{"id":1,"type":"money","floatVal":500.5,"intVal":0}]})",
                                       std::chrono::milliseconds(150)});
    Window().Show();
    Code().SetText("KODE-1");
    ASSERT_TRUE(Tap("btnRedeem"));
    // A locked button keeps a second tap from sending the same code again while the answer is due.
    EXPECT_FALSE(Window().parts().btnRedeem->interactable);
    EXPECT_TRUE(NetLoadShown());
    EXPECT_EQ(game::GlobalUI::In(engine::World::Get().context())->parts().textNetLoading->text, "Memuat...");
    // The button is released when the answer has been handled, so the checks below can follow at
    // once.
    ASSERT_TRUE(Until([&] { return Window().parts().btnRedeem->interactable; }));
    EXPECT_EQ(Toast(), c.toast);
    EXPECT_EQ(Code().text(), c.cleared ? "" : "KODE-1");
    EXPECT_EQ(User().money, c.money);
    EXPECT_EQ(PopupRows(), c.cleared ? 1 : -1);
    // The loading window may stay up briefly after the answer, so it is checked a little over a
    // second later.
    world.RunSeconds(1.1f);
    EXPECT_FALSE(NetLoadShown());
    money = c.money;
  }
  EXPECT_EQ(Stored()->user.money, money);
  auto sent = server.RequestsTo(Gift::kRedeemPath);
  // Five cases, one request each.
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[0].body, R"({"code":"KODE-1"})");
  EXPECT_EQ(sent[0].Header("Authorization"), "Bearer tok-gift");
}

TEST_F(GiftTest, AShortCodeIsNotSentAndTheButtonCanBePressedAgain) {
  // The server is ready to answer, so a code sent by mistake would be counted.
  server.On(Gift::kRedeemPath, Reply{200, R"({"result":201,"items":[]})"});
  Window().Show();
  for (const char* code : {"", "AB", "\xC3\xA9" "1"}) {  // "é1": two characters, three bytes
    SCOPED_TRACE(code);
    Code().SetText(code);
    ASSERT_TRUE(Tap("btnRedeem"));
    EXPECT_EQ(Toast(), "Kode minimal 3 karakter.");
    EXPECT_TRUE(Window().parts().btnRedeem->interactable);
    EXPECT_EQ(Code().text(), code);
  }
  Settle();
  EXPECT_EQ(server.Count(Gift::kRedeemPath), 0);
  // Three characters in four bytes: the shortest code that may be sent. Together with the
  // two-character code above it shows that the limit counts characters and not bytes.
  Code().SetText("\xC3\xA9" "12");
  ASSERT_TRUE(Tap("btnRedeem"));
  ASSERT_TRUE(Until([&] { return server.Count(Gift::kRedeemPath) == 1; }));
}

// A failed request keeps the typed code, so the player can press again without entering it anew.
// The code is cleared only by a successful redeem.
TEST_F(GiftTest, AfterATransportFailureTheButtonIsFreeAgainAndTheToastSaysAConnectionIsNeeded) {
  server.On(Gift::kRedeemPath, Reply{500, "oops"});
  Window().Show();
  Code().SetText("KODE-2");
  ASSERT_TRUE(Tap("btnRedeem"));
  ASSERT_TRUE(Until([&] { return Window().parts().btnRedeem->interactable; }));
  EXPECT_EQ(Toast(), "Gangguan jaringan. Kode redeem butuh koneksi internet.");
  EXPECT_EQ(Code().text(), "KODE-2");
  world.RunSeconds(1.1f);
  EXPECT_FALSE(NetLoadShown());
  EXPECT_EQ(User().money, 1000.0f);
}

TEST_F(GiftTest, WithoutAServerEveryGiftButtonAnswersThatItNeedsAConnection) {
  game::online::ServerConfig::SetAccountServer("");
  Window().Show();
  ASSERT_TRUE(Tap("btnGift"));
  ASSERT_TRUE(Until([&] { return Toast() == "Gangguan jaringan. Hadiah harian butuh koneksi internet."; }));
  EXPECT_TRUE(Window().dailyAvailable());
  EXPECT_TRUE(Window().parts().redDot->activeSelf()) << "the gift is still there to claim";
  world.RunSeconds(3.0f);
  Code().SetText("KODE-3");
  ASSERT_TRUE(Tap("btnRedeem"));
  ASSERT_TRUE(Until([&] { return Toast() == "Gangguan jaringan. Kode redeem butuh koneksi internet."; }));
  EXPECT_TRUE(Window().parts().btnRedeem->interactable);
  world.RunSeconds(1.1f);
  EXPECT_FALSE(NetLoadShown());
  // The fake server is still running, so a request to its old address would be counted here.
  EXPECT_EQ(server.Count(Gift::kDailyPath) + server.Count(Gift::kRedeemPath), 0);
}

TEST_F(GiftTest, AVehicleTheCatalogDoesNotKnowIsSkippedWithALogLineAndTheRestIsGranted) {
  // The fields are id, type, float amount and int amount. Of the four items the first is skipped,
  // the coins make 5 + 3 = 8, and the two vehicles add four ids each, in the order of the list.
  const std::vector<game::InboxItemItem> items{
      {9999, "car", 0, 0}, {1, "coin", 3, 0}, {3000, "car", 0, 0}, {1000, "car", 0, 0}};
  Window().ApplyReward(items);
  EXPECT_EQ(User().coin, 8.0f);
  // A vehicle already owned gets its four ids again.
  EXPECT_EQ(User().inventory, (std::vector<int>{1000, 1001, 1002, 1003, 3000, 3001, 3002, 3003, 1000, 1001, 1002, 1003}));
  EXPECT_NE(ErrorLog().find("CanvasGift:"), std::string::npos);
  EXPECT_NE(ErrorLog().find("9999"), std::string::npos);
  EXPECT_EQ(*Stored(), Save());
  world.RunFrames(1);
  // The popup has a row for each item received, including the skipped vehicle.
  EXPECT_EQ(PopupRows(), 4);
}

TEST_F(GiftTest, AmountsNoRewardCanHaveGrantNothingAndTheRestIsGranted) {
  const float money = User().money;
  // A negative amount, an infinite one and one that is far too large are each refused on their
  // own, without dropping the rest of the list: the last item still makes 5 + 2 = 7 coins.
  const std::vector<game::InboxItemItem> items{{0, "money", -1e30f, 0},
                                               {0, "coin", std::numeric_limits<float>::infinity(), 0},
                                               {0, "money", 2e12f, 0},
                                               {0, "coin", 2, 0}};
  Window().ApplyReward(items);
  EXPECT_EQ(User().money, money);
  EXPECT_EQ(User().coin, 7.0f);
  EXPECT_EQ(Stored()->user.money, money);
  EXPECT_NE(ErrorLog().find("refused"), std::string::npos);
}

TEST_F(GiftTest, ARewardKeepsTheLiveriesShownAndGivesABoughtVehicleItsOwn) {
  // A livery only in memory (the table is the master copy) survives the reload of the save.
  engine::World::Get().context().Get<game::PlayerSave>().Livery(1)->numberPlate = "Z 1 AA";
  // Applying a reward reads the save from disk again, which would lose the plate set above if the
  // liveries were not carried over. Vehicle 4000 gets livery 4, so the list grows from three
  // records to four.
  Window().ApplyReward({{4000, "car", 0, 0}});
  ASSERT_NE(Livery(1), nullptr);
  EXPECT_EQ(Livery(1)->numberPlate, "Z 1 AA");
  ASSERT_NE(Livery(4), nullptr);
  EXPECT_EQ(Livery(4)->numberPlate, "B 4410 MLM");
  EXPECT_EQ(Save().customDataList.cutomDatas.size(), 4u);
  EXPECT_EQ(*Stored(), Save());
}

TEST_F(GiftTest, ARewardForASaveThatCannotBeReadGoesOntoTheRecordInMemory) {
  // Neither the file nor its backup reads: the reward the server gave is not lost.
  std::filesystem::remove(game::Files::PathOf("Data_1bff4.dat.bak"));
  ASSERT_TRUE(game::Files::WriteFileContent("Data_1bff4.dat", "not a save"));
  // Differs from the stored 5 so the source can be told apart: 9 + 2 = 11 comes from memory, while
  // the stored record would have given 7.
  User().coin = 9;
  Window().ApplyReward({{1, "coin", 2, 0}});
  EXPECT_EQ(User().coin, 11.0f);
  EXPECT_NE(ErrorLog().find("CanvasGift:"), std::string::npos);
  // The reward also writes a readable save over the broken file.
  ASSERT_TRUE(Stored());
  EXPECT_EQ(Stored()->user.coin, 11.0f);
}

}  // namespace
}  // namespace garage_test
