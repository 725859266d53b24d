// The lobby's talk with the account server when the save could not be read: the new player's
// record it shows instead never goes up; the server is asked for its copy of the account.
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "FakeServer.h"
#include "LobbyFixture.h"
#include "engine/MainThreadQueue.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "game/data/RecordJson.h"
#include "game/data/save/PlayerSave.h"
#include "game/online/ServerConfig.h"
#include "game/online/ServerRequest.h"

namespace lobbytest {
namespace {

using online_test::Received;
using online_test::Reply;

// Runs the lobby against a fake account server whose handlers and request counts last as long as
// the test. A restart of the world inside a test therefore keeps them, and counts go on from the
// earlier lobby.
class LobbyServerTest : public LobbyTest {
 protected:
  // The server's address is set after both resets and before a test opens the lobby, so the first
  // request already goes to the fake server.
  void SetUp() override {
    LobbyTest::SetUp();
    game::online::ServerConfig::Reset();
    game::online::ServerRequest::Reset();
    game::online::ServerConfig::SetAccountServer(server.Base());
  }
  // Requests are dropped and the main thread's queue is drained before the base fixture resets the
  // game, so nothing they queued is left for the next test.
  void TearDown() override {
    game::online::ServerRequest::Reset();
    engine::MainThreadQueue::Drain();
    game::online::ServerConfig::Reset();
    LobbyTest::TearDown();
  }
  // Frames at the pace of the server's answers.
  bool RunUntilReal(const std::function<bool()>& condition, float seconds = 10.0f) {
    // The limit is wall-clock time, since the server answers in real time and not in the world's
    // frames. The condition is tested before the limit, so one that already holds succeeds even
    // with zero seconds.
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    while (!condition()) {
      if (std::chrono::steady_clock::now() > end) return false;
      world.RunFrames(1);
      // Without this pause the loop would race through frames while an answer is still on its way.
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return true;
  }
  void BreakTheSave() {
    std::ofstream(game::Files::PathOf(kSave), std::ios::binary) << "these bytes are no save";
  }
  // What the server got as progress: the gameData member of a sync or register body.
  static nlohmann::json SentRecord(const Received& request) {
    // at() throws when the body has no gameData, so a request without a record fails the test
    // instead of reading as an empty one.
    return nlohmann::json::parse(request.body).at("gameData");
  }
  std::string ServerCopy(float money) {
    game::GameData copy = Player(5, money, 12);
    copy.user.uuid = kUuid;
    return R"({"result":202,"token":"tok-2","gameData":)" + game::RecordJson::Write(copy) + "}";
  }

  online_test::FakeServer server;
};

TEST_F(LobbyServerTest, AnUnreadableSaveWithATokenAsksForTheServersCopyAndShowsIt) {
  BreakTheSave();
  game::Prefs::SetAccessToken("tok-1");
  server.On("/v3_22/account/sync", [&](const Received&) { return Reply{200, ServerCopy(5000)}; });
  OpenLobby();
  EXPECT_EQ(TextOf("Canvas/Menu/top/money/textMoney"), "0") << "a new player's record meanwhile";
  ASSERT_TRUE(RunUntilReal([&] { return engine::World::Get().context().Get<game::PlayerSave>().data()->user.money == 5000; }));

  ASSERT_EQ(server.Count("/v3_22/account/sync"), 1);
  nlohmann::json sent = SentRecord(server.RequestsTo("/v3_22/account/sync")[0]);
  EXPECT_EQ(sent["user"]["uuid"], kUuid);
  EXPECT_TRUE(sent["user"]["inventory"].empty()) << "the stand-in went up: " << sent.dump();
  EXPECT_EQ(server.Count("/v3_22/account/register"), 0);
  EXPECT_EQ(Stored()->user.money, 5000);
  EXPECT_EQ(game::Prefs::AccessToken(), "tok-2");
  EXPECT_FALSE(game::Prefs::NeedServerCopy());
  world.RunSeconds(1.1f);
  EXPECT_EQ(TextOf("Canvas/Menu/top/money/textMoney"), "5,000");

  // From then on the lobby syncs the restored record as usual.
  server.On("/v3_22/account/sync", Reply{200, R"({"result":200})"});
  world.Restart();
  // Only the base SetUp runs again, so the fake server still remembers the first sync and the next
  // one counts as the second.
  LobbyTest::SetUp();
  game::online::ServerConfig::SetAccountServer(server.Base());
  OpenLobby();
  ASSERT_TRUE(RunUntilReal([&] { return server.Count("/v3_22/account/sync") == 2; }));
  EXPECT_EQ(SentRecord(server.RequestsTo("/v3_22/account/sync")[1])["user"]["money"], 5000);
}

TEST_F(LobbyServerTest, WhileTheServerCannotBeAskedTheStandInNeverGoesUpEvenAfterARestart) {
  BreakTheSave();
  game::Prefs::SetAccessToken("tok-1");
  server.On("/v3_22/account/sync", Reply{500, ""});
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    if (start == 2) {
      world.Restart();
      LobbyTest::SetUp();
      game::online::ServerConfig::SetAccountServer(server.Base());
    }
    OpenLobby();
    ASSERT_TRUE(RunUntilReal([&] { return server.Count("/v3_22/account/sync") == start; }));
    // The count rises when the server receives the request, so a few more frames let the lobby
    // handle the failed answer before the flag is checked.
    world.RunFrames(5);
    EXPECT_TRUE(game::Prefs::NeedServerCopy());
  }
  for (const auto& request : server.RequestsTo("/v3_22/account/sync"))
    EXPECT_TRUE(SentRecord(request)["user"]["inventory"].empty());
  EXPECT_EQ(server.Count("/v3_22/account/register"), 0);
}

TEST_F(LobbyServerTest, ARecordWithoutAStoredIdentifierIsRegisteredUnderANewOneNeverUnderNew) {
  // The prefs went with the identifier (its entry "96be3"); the old save cannot be read without it.
  Save(Player());
  // Deleted after Save(), which writes the file under kUuid; the lobby then finds a save but no
  // identifier to read it with.
  engine::PlayerPrefs::DeleteKey("96be3");
  ASSERT_FALSE(game::Prefs::HasUUID());
  server.On("/v3_22/account/register", Reply{200, R"({"result":500})"});
  OpenLobby();
  ASSERT_TRUE(RunUntilReal([&] { return server.Count("/v3_22/account/register") == 1; }));
  ASSERT_TRUE(game::Prefs::HasUUID());
  EXPECT_NE(game::Prefs::UUID(), "NEW");
  EXPECT_NE(game::Prefs::UUID(), kUuid);
  // The identifier sent must be the one kept in the prefs, or the next start would speak for
  // another account.
  EXPECT_EQ(SentRecord(server.RequestsTo("/v3_22/account/register")[0])["user"]["uuid"], game::Prefs::UUID());
  EXPECT_EQ(server.Count("/v3_22/account/sync"), 0);
}

}  // namespace
}  // namespace lobbytest
