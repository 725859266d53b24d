// The server calls on their own: what each sends, what each does with each answer, and that a
// hostile answer never costs the player the save or the token.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../platform/http/TestServer.h"
#include "OnlineFixture.h"
#include "RecordingClient.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "game/data/Gen.h"
#include "game/data/OnlineState.h"
#include "game/data/save/Files.h"
#include "game/data/save/PlayerSave.h"
#include "game/data/save/Prefs.h"
#include "game/online/Connect.h"
#include "game/online/Ping.h"
#include "game/online/Register.h"
#include "game/online/ServerConfig.h"
#include "game/online/ServerRequest.h"
#include "game/online/Sync.h"
#include "platform/http/CurlHttpClient.h"

namespace online_test {
namespace {

using namespace std::chrono_literals;
using game::Prefs;
using game::online::ServerConfig;
using game::online::ServerRequest;

// Counts how often each callback ran, not just whether it ran, so a call that reports twice is
// caught. The callbacks hold references to it, so a test must let the call finish before this goes
// out of scope.
struct Calls {
  int success = 0;
  int failure = 0;
  // Used for registration only, which has a separate callback for results that are neither success
  // nor failure.
  int refused = 0;
  int result = 0;
  std::string message;
};

// Drives the request classes directly, without connectors or scenes, and waits for each call to
// report through its callbacks.
class RequestTest : public OnlineTest {
 protected:
  // A client whose default limit is short, so calls without their own limit time out quickly.
  std::shared_ptr<RecordingClient> UseQuickClient(std::chrono::milliseconds limit = 400ms) {
    platform::HttpClientOptions options;
    options.defaultTimeout = limit;
    // The recorder wraps a real client, so requests still reach the test server while their time
    // limits can be read afterwards.
    auto client = std::make_shared<RecordingClient>(std::make_shared<platform::CurlHttpClient>(options));
    ServerRequest::SetClient(client);
    return client;
  }
  bool Settled(const Calls& calls) { return calls.success + calls.failure + calls.refused > 0; }
  // Waits for the first callback and then runs a few more frames. Every call tested with it must
  // end in one of the three counters, or this fails after the given seconds.
  void Settle(const Calls& calls, float seconds = 5.0f) {
    ASSERT_TRUE(RunUntil([&] { return Settled(calls); }, seconds));
    world.RunFrames(5);  // a second action would arrive here
  }
};

// The server's time is kept as a difference from the local clock, and any other member is stored
// as a pref under its own name.
TEST_F(RequestTest, PingStoresServerTimeAsOffsetAndPushedTexts) {
  auto client = UseQuickClient();
  // An hour ahead, so the offset should be 3600; the tolerance of 2 covers seconds that tick over
  // while the call is running.
  int serverTime = game::Gen::UnixTime() + 3600;
  server.On("/v3_22/ping", Reply{200, R"({"ServerTime":")" + std::to_string(serverTime) + R"(","Game.GI":"x|45"})"});
  Calls calls;
  game::online::Ping(326).Get([&] { ++calls.success; }, [&](const std::string&) { ++calls.failure; });
  Settle(calls);

  EXPECT_EQ(calls.success, 1);
  EXPECT_EQ(calls.failure, 0);
  EXPECT_NEAR(Prefs::DiffTime(), 3600, 2);
  // The pushed text was x|45, and the part after the bar is what reads back as the number.
  EXPECT_EQ(Prefs::GetInt("Game.GI", 0), 45);
  auto sent = server.RequestsTo("/v3_22/ping");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "GET");
  EXPECT_EQ(sent[0].target, "/v3_22/ping?v=326");
  EXPECT_FALSE(sent[0].HasHeader("Authorization"));
  ASSERT_EQ(client->sent.size(), 1u);
  // The quick client's default is 400 ms, so seeing 10 s here shows that the ping sets its own
  // limit.
  EXPECT_EQ(client->sent[0].timeout, 10s);
}

// An empty 204 is a success with nothing to store, while a broken body or an error status is a
// failure. In each case the prefs must stay as they were.
TEST_F(RequestTest, PingAnswersThatStoreNothing) {
  struct Case {
    const char* name;
    Reply reply;
    bool success;
  };
  // The 500 answer holds a well-formed member on purpose: the status alone must keep it from being
  // stored.
  const Case cases[] = {
      {"204 empty", Reply{204, ""}, true},
      {"invalid JSON", Reply{200, "{\"ServerTime\":"}, false},
      {"not an object", Reply{200, "[1,2]"}, false},
      {"HTTP 500", Reply{500, R"({"Game.GI":"x|1"})"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.On("/v3_22/ping", c.reply);
    Calls calls;
    game::online::Ping(326).Get([&] { ++calls.success; }, [&](const std::string& m) {
      ++calls.failure;
      calls.message = m;
    });
    Settle(calls);
    EXPECT_EQ(calls.success, c.success ? 1 : 0);
    EXPECT_EQ(calls.failure, c.success ? 0 : 1);
    EXPECT_EQ(Prefs::DiffTime(), 0);
    // The fallback of -1 is returned only when the key is absent, so it cannot be confused with a
    // stored value.
    EXPECT_EQ(Prefs::GetInt("Game.GI", -1), -1);
  }
}

// One member the game cannot take costs only that member: the ones before and after it are
// stored and the ping still succeeds.
TEST_F(RequestTest, PingSkipsRefusedMembersAndKeepsTheRest) {
  const std::string now = std::to_string(game::Gen::UnixTime() + 600);
  struct Case {
    const char* name;
    std::string body;
    int diff;  // expected clock offset, about
  };
  // Most bodies put the member under test between two good ones, so that stopping at it, or
  // dropping what came before it, would both show. A whole number is accepted as ServerTime even
  // without quotes or with .0 after it, but 12.5 is not.
  const Case cases[] = {
      {"a game key", R"({"Game.GI":"x|45","96be3":"1","Game.CGI":"x|9"})", 0},
      {"numeric ServerTime", R"({"Game.GI":"x|45","ServerTime":)" + now + R"(,"Game.CGI":"x|9"})", 600},
      {"ServerTime as a number with a fraction part of zero", R"({"ServerTime":)" + now + R"(.0,"Game.GI":"x|45","Game.CGI":"x|9"})", 600},
      {"ServerTime not whole", R"({"ServerTime":"12.5","Game.GI":"x|45","Game.CGI":"x|9"})", 0},
      {"a member that is an object", R"({"Game.GI":"x|45","App.X":{"a":1},"Game.CGI":"x|9"})", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Sets the stored server time to the present, which brings the offset back to about 0. Without
    // this, the 600 from an earlier case would remain and the cases expecting 0 would fail.
    ASSERT_TRUE(Prefs::SetCustomPref("ServerTime", std::to_string(game::Gen::UnixTime())));
    // Removes the values from the previous case; otherwise they would satisfy the checks below
    // even if this body stored nothing.
    engine::PlayerPrefs::DeleteKey("Game.GI");
    engine::PlayerPrefs::DeleteKey("Game.CGI");
    const std::string uuid = Prefs::UUID();
    server.On("/v3_22/ping", Reply{200, c.body});
    Calls calls;
    game::online::Ping(326).Get([&] { ++calls.success; }, [&](const std::string& m) {
      ++calls.failure;
      calls.message = m;
    });
    Settle(calls);
    EXPECT_EQ(calls.success, 1) << calls.message;
    EXPECT_EQ(calls.failure, 0);
    EXPECT_EQ(Prefs::GetInt("Game.GI", -1), 45);
    EXPECT_EQ(Prefs::GetInt("Game.CGI", -1), 9);
    EXPECT_NEAR(Prefs::DiffTime(), c.diff, 2);
    EXPECT_EQ(Prefs::UUID(), uuid) << "a game key is never written by the server";
  }
}

// A server that is too slow must lead to the failure callback, with a message that names the
// timeout.
TEST_F(RequestTest, PingWithoutAnswerFailsWithTimeoutMessage) {
  server.On("/v3_22/ping", Reply{200, "{}", 3000ms});
  // The ping's own limit is 10 s; the client's per-request limit is what enforces it.
  auto client = UseQuickClient();
  Calls calls;
  // The request is built by hand with a limit of 300 ms, well under the server's delay of 3000 ms,
  // because a normal ping would wait for up to 10 s.
  auto request = ServerRequest::Get(ServerConfig::AccountServer(), "/v3_22/ping?v=326", 300ms);
  ServerRequest::Send(request, [&](const platform::HttpResponse&) { ++calls.success; },
                      [&](const std::string& m) {
                        ++calls.failure;
                        calls.message = m;
                      });
  Settle(calls);
  EXPECT_EQ(calls.failure, 1);
  EXPECT_EQ(calls.success, 0);
  EXPECT_NE(calls.message.find("timeout"), std::string::npos) << calls.message;
}

// Without an address the call must still report back, as one failure that says offline, and
// nothing may go out on the network.
TEST_F(RequestTest, OfflineWhenNoAddressIsConfigured) {
  ServerConfig::SetAccountServer("");
  Calls calls;
  game::online::Ping(326).Get([&] { ++calls.success; }, [&](const std::string& m) {
    ++calls.failure;
    calls.message = m;
  });
  Settle(calls);
  EXPECT_EQ(calls.failure, 1);
  EXPECT_NE(calls.message.find("offline"), std::string::npos);
  EXPECT_TRUE(server.Requests().empty());
}

// A result of 201 brings the server's record. Registration writes it to the file and stores the
// token, but leaves the live record alone, unlike a sync, which replaces both.
TEST_F(RequestTest, RegisterSendsTheWholeRecordAndStoresTheServersOnlyInTheFile) {
  auto client = UseQuickClient();
  game::GameData local = SaveNewPlayer("dev-1");
  engine::World::Get().context().Get<game::PlayerSave>().Replace(std::make_shared<game::GameData>(local));
  // Differs from the local record in money, coin and inventory, so the file and memory checks can
  // tell the two apart.
  game::GameData remote = ServerRecord("dev-1", 900, 9, {1, 101, 201, 301, 2});
  server.On("/v3_22/account/register",
            Reply{200, R"({"result":201,"token":"tok-201","gameData":)" + RecordJsonText(remote) + "}"});
  Calls calls;
  game::online::Register().DoRegister(
      local,
      [&](int r) {
        ++calls.success;
        calls.result = r;
      },
      [&](const std::string&) { ++calls.failure; });
  Settle(calls);

  EXPECT_EQ(calls.success, 1);
  EXPECT_EQ(calls.result, 201);
  EXPECT_EQ(Prefs::AccessToken(), "tok-201");
  // Reads under the device's own identifier, dev-1, which is also the key registration has to save
  // with.
  EXPECT_EQ(StoredSave(), remote);
  EXPECT_EQ(*engine::World::Get().context().Get<game::PlayerSave>().data(), local);
  auto sent = server.RequestsTo("/v3_22/account/register");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "POST");
  EXPECT_EQ(sent[0].body, R"({"version":326,"platformId":1,"gameData":)" + RecordJsonText(local) + "}");
  EXPECT_EQ(sent[0].Header("Content-Type"), "application/json");
  // There is no token before the first registration, so the request must go out without that
  // header.
  EXPECT_FALSE(sent[0].HasHeader("Authorization"));
  EXPECT_EQ(client->sent.at(0).timeout, 10s);
}

// A result such as 409 is an orderly refusal, reported through the third callback with its number.
// The answer includes a token and a complete record, so only the result can be the reason for
// ignoring them.
TEST_F(RequestTest, RegisterWithAnotherResultStoresNothingAndRunsNeitherAction) {
  game::GameData local = SaveNewPlayer("dev-1");
  server.On("/v3_22/account/register",
            Reply{200, R"({"result":409,"token":"tok","gameData":)" + RecordJsonText(ServerRecord("dev-1", 5, 5, {1})) + "}"});
  Calls calls;
  game::online::Register().DoRegister(
      local, [&](int) { ++calls.success; }, [&](const std::string&) { ++calls.failure; },
      [&](int r) {
        ++calls.refused;
        calls.result = r;
      });
  Settle(calls);
  EXPECT_EQ(calls.refused, 1);
  EXPECT_EQ(calls.result, 409);
  EXPECT_EQ(calls.success + calls.failure, 0);
  // NOTSET is what the prefs return while no token has been stored.
  EXPECT_EQ(Prefs::AccessToken(), "NOTSET");
  EXPECT_EQ(StoredSave(), local);
}

// Without a real identifier there is nothing to register: the server's copy would be saved
// under the placeholder. The call fails at once and the next start registers properly.
TEST_F(RequestTest, NothingIsRegisteredUnderThePlaceholderIdentifier) {
  server.On("/v3_22/account/register", Reply{200, "RECORD"});
  // The placeholder may sit in the device's identifier or only in the record. With NEW both hold
  // it, with dev-1 just the record does, and either must stop the call.
  for (const char* device : {"NEW", "dev-1"}) {
    SCOPED_TRACE(device);
    Prefs::SetUUID(device);
    game::GameData local = ServerRecord("NEW", 1, 1, {1});
    Calls calls;
    game::online::Register().DoRegister(
        local, [&](int) { ++calls.success; }, [&](const std::string&) { ++calls.failure; });
    Settle(calls);
    EXPECT_EQ(calls.failure, 1);
    EXPECT_EQ(calls.success, 0);
  }
  EXPECT_EQ(server.Count("/v3_22/account/register"), 0);
  // No save was made in this test, so an empty read means that registration did not create the
  // file.
  EXPECT_EQ(RawFile("Data_1bff4.dat"), "");
}

// The name is the whole body, with its quotes unescaped and no JSON around it.
TEST_F(RequestTest, UpdateUsernameSendsTheBareNameWithTheToken) {
  Prefs::SetAccessToken("tok-abc");
  game::online::Register().UpdateUsername("Budi \"B\"");
  // This call takes no callbacks, so the test waits for the server to see the request instead of
  // using Settle.
  ASSERT_TRUE(WaitForRequests("/v3_22/account/update/username"));
  auto sent = server.RequestsTo("/v3_22/account/update/username");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body, "Budi \"B\"");
  EXPECT_EQ(sent[0].Header("Authorization"), "Bearer tok-abc");
  EXPECT_EQ(sent[0].Header("Content-Type"), "application/json");
}

// An authorised call made before registration is still sent, with the prefs' default in place of a
// token.
TEST_F(RequestTest, AuthorizedCallsBeforeRegistrationCarryNotset) {
  game::online::Connect().Merge(3, "orn-1");
  ASSERT_TRUE(WaitForRequests("/v3_22/account/connect/merge"));
  auto sent = server.RequestsTo("/v3_22/account/connect/merge");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Header("Authorization"), "Bearer NOTSET");
  EXPECT_EQ(sent[0].body, R"({"socialPlatformId":3,"socialUid":"orn-1"})");
}

// A result of 200 means the server agrees with the record that was sent. The answer still carries
// another token and another record, and both must be ignored.
TEST_F(RequestTest, SyncAnswered200ChangesNothing) {
  game::GameData local = SaveNewPlayer("dev-1");
  Prefs::SetAccessToken("tok-old");
  engine::World::Get().context().Get<game::PlayerSave>().Replace(std::make_shared<game::GameData>(local));
  std::string before = RawFile("Data_1bff4.dat");
  server.On("/v3_22/account/sync", Reply{200, R"({"result":200,"token":"other","gameData":)" +
                                                  RecordJsonText(ServerRecord("dev-1", 1, 1, {9})) + "}"});
  Calls calls;
  game::online::Sync().DoSync(local, [&] { ++calls.success; }, [&] { ++calls.failure; });
  // Checked before any frame has run: the small loading sign appears within the call itself.
  EXPECT_EQ(ui->smallShows, 1);
  Settle(calls);
  EXPECT_EQ(calls.success, 1);
  EXPECT_EQ(RawFile("Data_1bff4.dat"), before);
  EXPECT_EQ(Prefs::AccessToken(), "tok-old");
  EXPECT_EQ(*engine::World::Get().context().Get<game::PlayerSave>().data(), local);
  EXPECT_FALSE(game::OnlineState::In(engine::World::Get().context()).profileChanged());
  // One hide for one show, so the sign does not stay on the screen.
  EXPECT_EQ(ui->smallHides, 1);
  auto sent = server.RequestsTo("/v3_22/account/sync");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body,
            R"({"uuid":"dev-1","version":326,"platformId":1,"gameData":)" + RecordJsonText(local) + "}");
  EXPECT_EQ(sent[0].Header("Authorization"), "Bearer tok-old");
}

// Any accepted result other than 200 makes the server's record the valid one. It then has to
// replace the live record, the file and the token in the same step, and raise the flag that tells
// the game its profile has changed.
TEST_F(RequestTest, SyncWithAnotherResultReplacesTheRecordAtOnce) {
  game::GameData local = SaveNewPlayer("dev-1");
  Prefs::SetAccessToken("tok-old");
  engine::World::Get().context().Get<game::PlayerSave>().Replace(std::make_shared<game::GameData>(local));
  // 987654 is no vehicle or part of this catalog: a newer one may know it, so it is kept.
  game::GameData remote = ServerRecord("dev-1", 123456, 78, {1, 101, 201, 301, 2, 102, 202, 302, 987654});
  // Changes the colour so that the livery lookup below can only match if it reads the new record.
  remote.customDataList.cutomDatas[0].mainColor = "00FF00";
  server.On("/v3_22/account/sync", Reply{200, R"({"result":202,"token":"tok-new","gameData":)" +
                                                  RecordJsonText(remote) + "}"});
  Calls calls;
  game::online::Sync().DoSync(local, [&] { ++calls.success; }, [&] { ++calls.failure; });
  Settle(calls);
  EXPECT_EQ(calls.success, 1);
  EXPECT_EQ(*engine::World::Get().context().Get<game::PlayerSave>().data(), remote);
  // Looks the livery up by car number, which shows that the save's own lookups follow the replaced
  // record too.
  EXPECT_EQ(engine::World::Get().context().Get<game::PlayerSave>().Livery(1)->mainColor, "00FF00");
  EXPECT_EQ(StoredSave("dev-1"), remote);
  EXPECT_EQ(Prefs::AccessToken(), "tok-new");
  EXPECT_TRUE(game::OnlineState::In(engine::World::Get().context()).profileChanged());
  EXPECT_EQ(ui->smallHides, 1);
}

// The server's record may carry the uuid of another device (an account first made there): the
// save stays keyed with this installation's identifier, so drives and syncs keep every bit of
// progress and nothing is set aside.
TEST_F(RequestTest, SyncAnswersWithAForeignUuidKeepTheSaveKeyedWithThisDevice) {
  SaveNewPlayer("dev-1");
  Prefs::SetAccessToken("tok-old");
  float serverMoney = 5000;
  // Three rounds, because a save written under the wrong key would only show at the next load.
  // Each round adds 40000 for the drive and 1000 from the server, so 1500 becomes 42500, then
  // 83500, then 124500.
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Back in the lobby: the record comes from the file.
    auto loaded = game::Files::SecureLoad<game::GameData>(game::online::Register::kSaveFile, Prefs::UUID());
    ASSERT_TRUE(loaded);
    engine::World::Get().context().Get<game::PlayerSave>().Replace(loaded);
    // A drive pays out and saves the whole record, as the finish line does.
    engine::World::Get().context().Get<game::PlayerSave>().data()->user.money += 40000;
    engine::World::Get().context().Get<game::PlayerSave>().data()->user.openLevel += 1;
    ASSERT_TRUE(game::Files::SecureSave(game::online::Register::kSaveFile, *engine::World::Get().context().Get<game::PlayerSave>().data(), Prefs::UUID()));
    // The server answers with its own copy, made under another device's identifier.
    serverMoney = engine::World::Get().context().Get<game::PlayerSave>().data()->user.money + 1000;
    game::GameData remote = ServerRecord("other-device", serverMoney, 9, {1, 101, 201, 301});
    // ServerRecord sets a fixed level, so the raised one is copied over; otherwise the progress of
    // each round would be lost in the answer.
    remote.user.openLevel = engine::World::Get().context().Get<game::PlayerSave>().data()->user.openLevel;
    server.On("/v3_22/account/sync", Reply{200, R"({"result":202,"token":"tok-new","gameData":)" +
                                                    RecordJsonText(remote) + "}"});
    Calls calls;
    game::online::Sync().DoSync(*engine::World::Get().context().Get<game::PlayerSave>().data(), [&] { ++calls.success; }, [&] { ++calls.failure; });
    Settle(calls);
    ASSERT_EQ(calls.success, 1);
    EXPECT_EQ(*engine::World::Get().context().Get<game::PlayerSave>().data(), remote);
    EXPECT_EQ(StoredSave("dev-1"), remote);
  }
  // The foreign uuid stays inside the record; the device's own identifier must not follow it.
  EXPECT_EQ(Prefs::UUID(), "dev-1");
  EXPECT_FLOAT_EQ(StoredSave()->user.money, serverMoney);
  // Starts at 4 and gains one per round, so three rounds give 7.
  EXPECT_EQ(StoredSave()->user.openLevel, 7);
  EXPECT_EQ(StoredSave("other-device"), std::nullopt);
  // The streamed text is evaluated only when the check fails, so front is not called on an empty
  // list.
  EXPECT_TRUE(SetAsideFiles().empty()) << SetAsideFiles().front();
}

// Every way a server can answer badly, against the two calls that can replace the save.
struct Hostile {
  const char* name;
  // The body may be a keyword, or a name and value such as coin=-99999, which Expand turns into a
  // full answer before it is used.
  Reply reply;
  bool slow;  // only for calls without a limit of their own (the quick client's limit applies)
};

// The table covers statuses, broken or incomplete JSON, size, a token that would split a header,
// numbers out of range, and timing. Apart from its one defect, a RECORD or name=value answer is
// complete, so that defect must be what causes the failure.
const Hostile kHostile[] = {
    {"HTTP 500 with a record", Reply{500, "RECORD"}, false},
    {"HTTP 404", Reply{404, ""}, false},
    {"empty body", Reply{200, ""}, false},
    {"invalid JSON", Reply{200, R"({"result":201,"token":"t)"}, false},
    {"wrong member types", Reply{200, R"({"result":"201","token":5,"gameData":[]})"}, false},
    {"missing gameData", Reply{200, R"({"result":201,"token":"tok-new"})"}, false},
    {"record without uuid", Reply{200, R"({"result":201,"token":"tok-new","gameData":{"user":{"money":5,"inventory":[1]}}})"}, false},
    {"record without inventory", Reply{200, R"({"result":201,"token":"tok-new","gameData":{"user":{"uuid":"dev-1"}}})"}, false},
    {"whole record without token", Reply{200, "NOTOKEN"}, false},
    {"2 MiB body", Reply{200, "BIG"}, false},
    {"token with a line break", Reply{200, "BREAKTOKEN"}, false},
    {"negative money", Reply{200, "money=-1e30"}, false},
    {"negative coin", Reply{200, "coin=-99999"}, false},
    {"exp near float's end", Reply{200, "exp=1e38"}, false},
    {"avatar far below zero", Reply{200, "avatar=-2147483648"}, false},
    {"avatar too large", Reply{200, "avatar=100000"}, false},
    {"openLevel 0", Reply{200, "openLevel=0"}, false},
    {"openLevel of the roam route", Reply{200, "openLevel=100"}, false},
    {"openLevel far beyond the routes", Reply{200, "openLevel=2147483647"}, false},
    {"time-out", Reply{200, "RECORD", 3000ms}, true},
    {"slow trickle", Reply{200, "RECORD", 150ms, true}, true},
};

// Turns the table's short bodies into answers. It runs inside the tests because the record is
// produced by the game's own writer.
std::string Expand(const std::string& body) {
  // These values differ from the local record, so an answer that was taken by mistake would be
  // visible in the save.
  game::GameData remote = ServerRecord("dev-1", 999999, 999, {1, 2, 3});
  if (body == "RECORD") return R"({"result":201,"token":"tok-new","gameData":)" + RecordJsonText(remote) + "}";
  if (body == "NOTOKEN") return R"({"result":201,"gameData":)" + RecordJsonText(remote) + "}";
  if (body == "BREAKTOKEN")
    return R"({"result":201,"token":"tok-new\r\nX-Extra: 1","gameData":)" + RecordJsonText(remote) + "}";
  // Text put straight into the JSON can hold numbers that the record's own fields could not, such
  // as an openLevel beyond the routes or a huge exponent.
  if (size_t eq = body.find('='); eq != std::string::npos) {
    // One member of the user written as the server sent it: "money=-1e30".
    std::string record = RecordJsonText(remote);
    // For money=-1e30 the key is "money": with its quotes and colon, so the name cannot match
    // inside a longer one.
    const std::string key = "\"" + body.substr(0, eq) + "\":";
    size_t at = record.find(key) + key.size();
    // Replaces the characters from just after the colon up to the next comma or closing brace. The
    // named member must be present in the record and hold a plain number, since a text containing
    // a comma would be cut in the middle.
    record.replace(at, record.find_first_of(",}", at) - at, body.substr(eq + 1));
    return R"({"result":201,"token":"tok-new","gameData":)" + record + "}";
  }
  // The padding is a member the game does not need, and the rest is a complete record, so only the
  // size of 2 MiB sets this answer apart.
  if (body == "BIG")
    return R"({"result":201,"token":"tok-new","pad":")" + std::string(2 * 1024 * 1024, 'x') + R"(","gameData":)" +
           RecordJsonText(remote) + "}";
  // Everything else is sent as written, which includes the empty body and the literal JSON.
  return body;
}

// Each bad answer must end in exactly one failure and leave the file, token, live record and
// changed flag alone. All cases share one starting state, so damage done by one would show in the
// cases after it as well.
TEST_F(RequestTest, HostileSyncAnswersFailOnceAndKeepSaveAndToken) {
  // Sync relies on the client's default limit, so with 400 ms the two slow cases end quickly.
  UseQuickClient();
  game::GameData local = SaveNewPlayer("dev-1");
  Prefs::SetAccessToken("tok-old");
  engine::World::Get().context().Get<game::PlayerSave>().Replace(std::make_shared<game::GameData>(local));
  const std::string before = RawFile("Data_1bff4.dat");
  for (const Hostile& h : kHostile) {
    SCOPED_TRACE(h.name);
    Reply reply = h.reply;
    reply.body = Expand(reply.body);
    server.On("/v3_22/account/sync", reply);
    // The UI lives through the whole loop, so its counter is set back for each answer.
    ui->smallHides = 0;
    Calls calls;
    game::online::Sync().DoSync(local, [&] { ++calls.success; }, [&] { ++calls.failure; });
    // Allows more than the usual 5 seconds, for the cases that end only when the time limit is
    // reached.
    Settle(calls, 8.0f);
    EXPECT_EQ(calls.failure, 1);
    EXPECT_EQ(calls.success, 0);
    EXPECT_EQ(ui->smallHides, 1);
    EXPECT_EQ(RawFile("Data_1bff4.dat"), before);
    EXPECT_EQ(Prefs::AccessToken(), "tok-old");
    EXPECT_EQ(*engine::World::Get().context().Get<game::PlayerSave>().data(), local);
    EXPECT_FALSE(game::OnlineState::In(engine::World::Get().context()).profileChanged());
  }
}

// The same table against registration, where no token exists yet, so NOTSET must remain.
TEST_F(RequestTest, HostileRegistrationAnswersFailOnceAndKeepSaveAndToken) {
  game::GameData local = SaveNewPlayer("dev-1");
  const std::string before = RawFile("Data_1bff4.dat");
  for (const Hostile& h : kHostile) {
    if (h.slow) continue;  // registration waits its own 10 s; the sync table covers slow servers
    SCOPED_TRACE(h.name);
    Reply reply = h.reply;
    reply.body = Expand(reply.body);
    server.On("/v3_22/account/register", reply);
    Calls calls;
    game::online::Register().DoRegister(
        local, [&](int) { ++calls.success; }, [&](const std::string&) { ++calls.failure; },
        [&](int) { ++calls.refused; });
    Settle(calls);
    EXPECT_EQ(calls.failure, 1);
    EXPECT_EQ(calls.success + calls.refused, 0);
    EXPECT_EQ(RawFile("Data_1bff4.dat"), before);
    EXPECT_EQ(Prefs::AccessToken(), "NOTSET");
  }
}

// The connection breaks in the middle of a body: the header promises 500 bytes, but only the start
// of a JSON object follows. The call must report that once and change nothing.
TEST_F(RequestTest, ResetConnectionIsOneFailure) {
  game::GameData local = SaveNewPlayer("dev-1");
  Prefs::SetAccessToken("tok-old");
  const std::string before = RawFile("Data_1bff4.dat");
  testing_http::ResettingServer reset("HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\n{\"result\":201");
  // Replaces the address set by the fixture, so this one call goes to the breaking server.
  ServerConfig::SetAccountServer(reset.Base());
  Calls calls;
  game::online::Sync().DoSync(local, [&] { ++calls.success; }, [&] { ++calls.failure; });
  Settle(calls);
  EXPECT_EQ(calls.failure, 1);
  EXPECT_EQ(calls.success, 0);
  EXPECT_EQ(RawFile("Data_1bff4.dat"), before);
  EXPECT_EQ(Prefs::AccessToken(), "tok-old");
}

// A missing result is read as 0 instead of being refused, so callers must not take it for 200. A
// top-level array is no answer at all and throws.
TEST_F(RequestTest, ResponseWithoutResultReadsAsZero) {
  auto answer = ServerRequest::ReadAnswer<game::online::SyncResponse>(R"({"token":"x"})");
  EXPECT_EQ(answer.result, 0);
  EXPECT_THROW(ServerRequest::ReadAnswer<game::online::SyncResponse>("[1,2]"), game::FormatFailure);
}

// Holds every completion until the test runs it.
class HeldClient final : public platform::HttpClient {
 public:
  void Send(platform::HttpRequest, Completion done) override { held.push_back(std::move(done)); }
  // Does nothing on purpose: the held completion has to survive the restart so that the test can
  // run it late.
  void CancelAll() override {}
  std::vector<Completion> held;
};

// Client and call count belong to a world. A call left over from the last world must neither
// appear in the new one's count nor lower it.
TEST_F(RequestTest, ANewWorldHasItsOwnClientAndCountsOnlyItsOwnCalls) {
  auto client = std::make_shared<HeldClient>();
  ServerRequest::SetClient(client);
  int answered = 0;
  ServerRequest::Send(ServerRequest::Get(server.Base(), "/v3_22/ping", 1s),
                      [&](const platform::HttpResponse&) { ++answered; }, {});
  // The held client answers nothing by itself, so the call is certain to be open when the world
  // restarts.
  ASSERT_EQ(client->held.size(), 1u);
  EXPECT_EQ(ServerRequest::InFlight(), 1);
  world.Restart();
  EXPECT_EQ(ServerRequest::InFlight(), 0) << "the last world's call is not this one's";
  EXPECT_NE(&ServerRequest::Client(), client.get()) << "the last world's client stays with it";
  platform::HttpResponse late;
  late.status = 200;
  // Runs the old call's completion in the new world. Its callback still fires, but the new count
  // must stay at 0 and not drop to -1.
  client->held.front()(late);
  EXPECT_EQ(answered, 1);
  EXPECT_EQ(ServerRequest::InFlight(), 0) << "a late answer is counted against the world that asked";
}

// The broken JSON has a token in it, and the error text must not repeat any part of that.
TEST_F(RequestTest, ParseFailuresNeverQuoteTheAnswer) {
  try {
    ServerRequest::ReadAnswer<game::online::SyncResponse>(R"({"token":"secret-tok" oops)");
    // Reached only if the parser accepted the broken text, in which case the catch block would
    // have checked nothing.
    FAIL();
  } catch (const game::FormatFailure& e) {
    EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace online_test
