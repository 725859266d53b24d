// The inbox: merging the server's messages into the device file, the window, claims.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "OnlineFixture.h"
#include "TestScenes.h"
#include "engine/Application.h"
#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/OnlineState.h"
#include "game/data/RecordJson.h"
#include "game/data/catalog/Database.h"
#include "game/data/save/Files.h"
#include "game/data/save/Prefs.h"
#include "game/online/inbox/AmountText.h"
#include "game/online/inbox/CanvasInbox.h"
#include "game/online/inbox/Inbox.h"
#include "game/online/scenes/OnlineWidgets.h"

namespace online_test {
namespace {

using game::InboxData;
using game::InboxItemData;
using game::Prefs;
using game::online::Inbox;

// Without a title the id supplies one, so Message(7) is "msg 7" with the text "Halo 7". Fields not
// set here keep their defaults, which leaves the message without a gift unless a test adds one.
InboxItemData Message(int id, const std::string& title = "") {
  InboxItemData m;
  m.id = id;
  m.title = title.empty() ? "msg " + std::to_string(id) : title;
  m.from = "Admin";
  m.message = "Halo " + std::to_string(id);
  return m;
}

// The result code sits inside the body, apart from the HTTP status in Reply, so a test can let
// either one fail while the other says 200.
std::string Answer(int result, const std::vector<InboxItemData>& messages) {
  game::Json list = game::Json::array();
  for (const auto& m : messages) list.push_back(game::RecordJson::ToJson(m));
  return R"({"result":)" + std::to_string(result) + R"(,"inboxes":)" + list.dump() + "}";
}

class InboxTest : public OnlineTest {
 protected:
  // The device id is also the key for the inbox file, so the helpers below have to use the same
  // "dev-1" to read what the game writes.
  InboxTest() {
    SaveNewPlayer("dev-1");
    Prefs::SetAccessToken("tok-1");
  }
  void StoreInbox(const std::vector<InboxItemData>& messages) {
    ASSERT_TRUE(game::Files::SecureSave(Inbox::kInboxFile, InboxData{messages}, "dev-1"));
  }
  // Dereferences the load result, so call it only when the file exists and opens under this
  // device's key.
  InboxData StoredInbox() { return *game::Files::SecureLoad<InboxData>(Inbox::kInboxFile, "dev-1"); }
  std::vector<int> StoredIds() {
    std::vector<int> ids;
    for (const auto& m : StoredInbox().inboxes) ids.push_back(m.id);
    return ids;
  }
  void Fetch() {
    // The Inbox is a temporary that is gone at the end of this statement, while the answer comes
    // in later frames. Handling the answer therefore cannot depend on this object staying alive.
    Inbox().Get();
    ASSERT_TRUE(WaitForRequests("/v3_22/account/inbox"));
    // The request reaching the server does not mean its answer has been merged. The small loading
    // display closes when the fetch is done, so equal show and hide counts mark the end.
    ASSERT_TRUE(RunUntil([&] { return ui->smallHides == ui->smallShows; }));
  }
};

// New messages are put in front one at a time. From {7, 3} the answer 5, 7, 6, 8 gives {5, 7, 3},
// skips 7, then {6, 5, 7, 3} and {8, 6, 5, 7, 3}. The known id keeps its stored title, so a read
// or claimed mark on the device is not replaced by the server's copy.
TEST_F(InboxTest, NewMessagesGoOnTopInReverseAnswerOrderAndKnownIdsAreSkipped) {
  StoreInbox({Message(7, "old seven"), Message(3)});
  server.On("/v3_22/account/inbox",
            Reply{200, Answer(200, {Message(5), Message(7, "changed"), Message(6), Message(8)})});
  Fetch();
  EXPECT_EQ(StoredIds(), (std::vector<int>{8, 6, 5, 7, 3}));
  EXPECT_EQ(StoredInbox().inboxes[3].title, "old seven");
  EXPECT_TRUE(game::OnlineState::In(engine::World::Get().context()).messagesChanged());
  auto sent = server.RequestsTo("/v3_22/account/inbox");
  EXPECT_EQ(sent[0].method, "POST");
  EXPECT_EQ(sent[0].Header("Authorization"), "Bearer tok-1");
  EXPECT_EQ(sent[0].body, "");
}

TEST_F(InboxTest, AnswersThatChangeNothing) {
  StoreInbox({Message(7)});
  const std::string before = RawFile(Inbox::kInboxFile);
  // In turn: an empty list, a failing result code, a message already stored, a failing HTTP
  // status, a list that is an object instead of an array, and broken JSON. Id 9 would show up in
  // the file if one of the failures were merged.
  for (const Reply& reply : {Reply{200, Answer(200, {})}, Reply{200, Answer(500, {Message(9)})},
                             Reply{200, Answer(200, {Message(7)})}, Reply{500, Answer(200, {Message(9)})},
                             Reply{200, R"({"result":200,"inboxes":{"id":9}})"}, Reply{200, "{"}}) {
    server.On("/v3_22/account/inbox", reply);
    // Requests add up over the loop, so each round waits for one more than before and cannot be
    // satisfied by the previous round's request.
    int before_count = server.Count("/v3_22/account/inbox");
    Inbox().Get();
    ASSERT_TRUE(WaitForRequests("/v3_22/account/inbox", before_count + 1));
    ASSERT_TRUE(RunUntil([&] { return ui->smallHides == ui->smallShows; }));
    EXPECT_EQ(RawFile(Inbox::kInboxFile), before);
    EXPECT_FALSE(game::OnlineState::In(engine::World::Get().context()).messagesChanged());
  }
  // One show and one hide for each of the six answers: the loading display must close after
  // failures too.
  EXPECT_EQ(ui->smallShows, 6);
  EXPECT_EQ(ui->smallHides, 6);
}

TEST_F(InboxTest, DamagedFileIsRecreatedByTheFetchAndDeletedByTheWindow) {
  // Another installation's file does not decrypt under this device's key.
  ASSERT_TRUE(game::Files::SecureSave(Inbox::kInboxFile, InboxData{{Message(1)}}, "someone-else"));
  { Inbox inbox; EXPECT_TRUE(inbox.data().inboxes.empty()); }
  // Constructing the inbox was enough to replace the unreadable file with an empty one under this
  // device's key; otherwise this load would have nothing to dereference.
  EXPECT_TRUE(StoredInbox().inboxes.empty());

  std::filesystem::remove(game::Files::PathOf(Inbox::kInboxFile));
  // The backup is removed as well, so nothing readable from the first half is left beside the
  // foreign file.
  std::filesystem::remove(game::Files::PathOf(std::string(Inbox::kInboxFile) + ".bak"));
  ASSERT_TRUE(game::Files::SecureSave(Inbox::kInboxFile, InboxData{{Message(1)}}, "someone-else"));
  RegisterScenes();
  world.LoadScene("Empty");
  engine::GameObject& canvas = game::online::BuildCanvas("Canvas");
  game::online::BuildInboxWindow(canvas.transform());
  // Here no Inbox is constructed by the test; the window alone meets the damaged file, and it
  // deletes it without writing a new one.
  world.RunFrames(2);
  EXPECT_FALSE(game::Files::Exists(Inbox::kInboxFile));
}

TEST_F(InboxTest, NoFetchWithoutAToken) {
  RegisterScenes();
  Prefs::SetAccessToken("NOTSET");
  // Registration is made to fail so that the lobby cannot gain a token on the way, which would
  // make an inbox request legitimate.
  server.On("/v3_22/account/register", Reply{500, ""});
  ASSERT_NE(world.LoadScene("Lobby"), nullptr);
  world.RunSeconds(5.0f);
  RunUntil([&] { return server.Count("/v3_22/account/register") > 0; });
  EXPECT_EQ(server.Count("/v3_22/account/inbox"), 0);
}

class InboxWindowTest : public InboxTest {
 protected:
  InboxWindowTest() {
    RegisterScenes();
    world.LoadScene("Empty");
    // Car gifts are looked up in the database, so it has to exist before a window shows or claims
    // one.
    engine::GameObject::Create("Database").AddComponent<game::Database>();
  }
  // Tests store their messages before calling this, so the window has them to list when it is
  // shown. The two frames let it start and build its rows before they are searched or tapped.
  game::online::CanvasInbox& Open() {
    engine::GameObject& canvas = game::online::BuildCanvas("Canvas");
    auto& inbox = game::online::BuildInboxWindow(canvas.transform());
    inbox.Show();
    world.RunFrames(2);
    return inbox;
  }
  const game::Car& SecondCar() { return game::Database::In(engine::World::Get().context())->carById[2]; }
};

TEST_F(InboxWindowTest, ListRowsDetailAndReadMark) {
  std::vector<InboxItemData> ten;
  // Ids run downwards, so row 0 is message 10, and tapping the first row must open "Halo 10".
  for (int id = 10; id >= 1; --id) ten.push_back(Message(id));
  ten[0].type = "promo";
  // For a promo this field carries two parts split at the bar: the address the button opens and
  // the label it shows.
  ten[0].ids = "https://example.test/promo|Lihat";
  StoreInbox(ten);
  auto& inbox = Open();
  ASSERT_EQ(inbox.inboxData().inboxes.size(), 10u);
  EXPECT_FLOAT_EQ(inbox.parts().itemContainer->rectSize().y, 1110.0f);
  EXPECT_TRUE(inbox.parts().redDot->activeSelf());
  EXPECT_FALSE(inbox.parts().emptyText->activeSelf());
  auto* first = world.Find("Canvas/CanvasInbox/window/itemContainer/ItemInbox");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->transform().GetChild(1)->gameObject().GetComponent<engine::Text>()->text, "[from]: Admin");

  ASSERT_TRUE(world.Tap("Canvas/CanvasInbox/window/itemContainer/ItemInbox"));
  EXPECT_TRUE(inbox.parts().windowDetail->activeSelf());
  EXPECT_EQ(inbox.parts().textMessage->text, "Halo 10");
  // Opening a message saves its read mark to the file at once, and only for that row.
  EXPECT_TRUE(StoredInbox().inboxes[0].read);
  EXPECT_FALSE(StoredInbox().inboxes[1].read);
  EXPECT_TRUE(inbox.parts().btnPromo->gameObject().activeSelf());
  EXPECT_EQ(inbox.parts().textBtnPromo->text, "Lihat");
  std::string opened;
  engine::Application::SetUrlOpener([&](const std::string& url) { opened = url; });
  ASSERT_TRUE(world.Tap("Canvas/CanvasInbox/window/windowDetail/btnPromo"));
  EXPECT_EQ(opened, "https://example.test/promo");
  // The opener holds a reference to the local string above, so it is taken out before the test
  // returns.
  engine::Application::SetUrlOpener({});
}

TEST_F(InboxWindowTest, ClaimGrantsOnceAndPersists) {
  InboxItemData gift = Message(4);
  gift.hasItem = true;
  gift.items = {{0, "money", 500, 0}, {SecondCar().inventoryId, "car", 0, 0}, {0, "coin", 12, 0}};
  StoreInbox({gift});
  auto& inbox = Open();
  // Looking at a gift marks it read but does not take it; the two marks are saved separately.
  inbox.ShowDetail(0);
  EXPECT_TRUE(StoredInbox().inboxes[0].read);
  EXPECT_FALSE(StoredInbox().inboxes[0].itemTaken);
  EXPECT_TRUE(inbox.parts().btnClaim->gameObject().activeSelf());
  world.RunFrames(1);
  auto* amount = world.Find("Canvas/CanvasInbox/window/windowDetail/boxItem/boxItemContainer/Reward/amount");
  ASSERT_NE(amount, nullptr);
  EXPECT_EQ(amount->GetComponent<engine::Text>()->text, "500");

  ASSERT_TRUE(world.Tap("Canvas/CanvasInbox/window/windowDetail/boxItem/btnClaim"));
  auto save = StoredSave();
  EXPECT_FLOAT_EQ(save->user.money, 1500 + 500);
  EXPECT_FLOAT_EQ(save->user.coin, 20 + 12);
  const auto& car = SecondCar();
  // The car brings its default engine, brake and tire along, added in that order behind the four
  // items a new player owns. The comparison is of the whole list, so a missing part, a duplicate
  // or another order fails.
  EXPECT_EQ(save->user.inventory, (std::vector<int>{1, 101, 201, 301, car.inventoryId, car.defaultEngine.inventoryId,
                                                     car.defaultBrake.inventoryId, car.defaultTire.inventoryId}));
  EXPECT_TRUE(StoredInbox().inboxes[0].itemTaken);
  // The flag tells other screens that the profile differs from what they last read.
  EXPECT_TRUE(game::OnlineState::In(engine::World::Get().context()).profileChanged());
  ASSERT_EQ(ui->giftPopups.size(), 1u);
  EXPECT_EQ(ui->giftPopups[0].size(), 3u);
  EXPECT_FALSE(inbox.parts().btnClaim->gameObject().activeSelf());
  EXPECT_TRUE(inbox.parts().textClaimed->activeSelf());

  // Calls the claim directly because the button is already hidden, so the refusal must come from
  // the saved mark and not from the window.
  inbox.ClaimReward(0);  // a second claim of the same message grants nothing
  EXPECT_FLOAT_EQ(StoredSave()->user.money, 2000);
}

TEST_F(InboxWindowTest, UnknownVehicleKeepsTheGiftUnclaimed) {
  InboxItemData gift = Message(4);
  gift.hasItem = true;
  // The money stands before the unknown car, so a claim that granted items as it went would
  // already have paid 500. The balance stays at 1500: the gift is refused as a whole, with one
  // toast, and can still be claimed later.
  gift.items = {{0, "money", 500, 0}, {987654, "car", 0, 0}};
  StoreInbox({gift});
  auto& inbox = Open();
  inbox.ShowDetail(0);
  inbox.ClaimReward(0);
  EXPECT_FALSE(StoredInbox().inboxes[0].itemTaken);
  EXPECT_FLOAT_EQ(StoredSave()->user.money, 1500);
  EXPECT_EQ(ui->toasts.size(), 1u);
}

TEST_F(InboxWindowTest, AnAmountNoRewardCanHaveGrantsNothingAndTheRestIsClaimed) {
  InboxItemData gift = Message(4);
  gift.hasItem = true;
  // Unlike an unknown car, an impossible amount does not hold up the gift: the money entry is
  // skipped, the coins go from 20 to 32, and the message counts as taken.
  gift.items = {{0, "money", -5e30f, 0}, {0, "coin", 12, 0}};
  StoreInbox({gift});
  auto& inbox = Open();
  inbox.ShowDetail(0);
  inbox.ClaimReward(0);
  EXPECT_FLOAT_EQ(StoredSave()->user.money, 1500);
  EXPECT_FLOAT_EQ(StoredSave()->user.coin, 32);
  EXPECT_TRUE(StoredInbox().inboxes[0].itemTaken);
}

TEST_F(InboxWindowTest, FetchedMessagesReachAnOpenWindowWithinASecond) {
  StoreInbox({});
  auto& inbox = Open();
  EXPECT_TRUE(inbox.parts().emptyText->activeSelf());
  server.On("/v3_22/account/inbox", Reply{200, Answer(200, {Message(1)})});
  Fetch();
  // The window is not told directly; it notices the changed flag by itself, and 1.1 s leaves a
  // little over the promised second. Taking the messages in also clears the flag, so the same
  // change is not handled twice.
  world.RunSeconds(1.1f);
  EXPECT_EQ(inbox.inboxData().inboxes.size(), 1u);
  EXPECT_FALSE(inbox.parts().emptyText->activeSelf());
  EXPECT_FALSE(game::OnlineState::In(engine::World::Get().context()).messagesChanged());
}

TEST(AmountTextTest, GroupsThousands) {
  EXPECT_EQ(game::online::AmountText(0), "0");
  EXPECT_EQ(game::online::AmountText(999), "999");
  // The fraction is not shown, and a comma appears only from four digits on, as 999 above stays
  // plain.
  EXPECT_EQ(game::online::AmountText(12500.4f), "12,500");
  EXPECT_EQ(game::online::AmountText(1234567), "1,234,567");
}

}  // namespace
}  // namespace online_test
