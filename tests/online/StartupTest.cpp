// The first minutes of the game: start-up decisions, migration, the username scene.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "OnlineFixture.h"
#include "TestScenes.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/InputField.h"
#include "game/data/Gen.h"
#include "game/data/OnlineState.h"
#include "game/data/save/Files.h"
#include "game/data/save/Prefs.h"
#include "game/online/Launcher.h"
#include "game/online/Login.h"
#include "game/online/ServerConfig.h"

namespace online_test {
namespace {

using game::Prefs;
using game::online::ServerConfig;

// Registers the scenes in the constructor, because Boot and LoginTest load them by name. A test
// scripts the server's answers first, then boots and waits for the scene the flow ends in.
class StartupTest : public OnlineTest {
 protected:
  StartupTest() { RegisterScenes(); }

  void Boot() { ASSERT_NE(world.LoadScene("Boot"), nullptr); }
  // Returns false when the scene is not active within the given seconds. The default of 8 leaves
  // room for the three-second wait before the Lobby.
  bool ReachScene(const std::string& name, float seconds = 8.0f) {
    return RunUntil([&] { return ActiveScene() == name; }, seconds);
  }
  // Without options copy_file throws if the target already exists, so a test that copies in a loop
  // has to check first.
  void CopyFixture(const std::string& fixture, const std::string& as) {
    std::filesystem::copy_file(std::string(LEGACY_FIXTURES) + "/" + fixture, game::Files::PathOf(as));
  }
  // Reads the UUID at the moment of the call. The tests therefore call it inside a request
  // handler, where it yields the UUID the client uses by then, not one from before Boot.
  std::string RegisterAnswer(int result) {
    return R"({"result":)" + std::to_string(result) + R"(,"token":"tok-reg","gameData":)" +
           RecordJsonText(ServerRecord(game::Prefs::UUID(), 10, 1, {1, 101, 201, 301})) + "}";
  }
};

TEST_F(StartupTest, OfflineFirstStartCreatesALocalPlayerAndReachesTheLobbyThreeSecondsLater) {
  ServerConfig::SetAccountServer("");
  Boot();
  // Hiding the connecting notice marks the start-up decision. The clock is read one frame later,
  // and the Lobby has to follow 3 seconds after that, give or take 0.1.
  ASSERT_TRUE(RunUntil([&] { return ui->netLoadHides > 0; }));
  world.RunFrames(1);
  const float decidedAt = engine::Time::time();
  ASSERT_TRUE(ReachScene("Lobby"));
  EXPECT_NEAR(engine::Time::time() - decidedAt, 3.0f, 0.1f);

  EXPECT_EQ(ui->netLoads, std::vector<std::string>{"[ui.connecting]"});
  EXPECT_EQ(ui->language, "id");
  EXPECT_EQ(Prefs::VersionCode(), 326);
  EXPECT_EQ(Prefs::AccessToken(), "NOTSET");
  EXPECT_FALSE(game::OnlineState::In(engine::World::Get().context()).online());
  auto save = StoredSave();
  ASSERT_TRUE(save.has_value());
  // An id of -1 marks a player to whom no server has given an id yet. Migration replaces it with
  // the uid of the answer.
  EXPECT_EQ(save->user.id, -1);
  EXPECT_FLOAT_EQ(save->user.exp, 0.4f);
  EXPECT_EQ(save->user.openLevel, 1);
  EXPECT_EQ(save->user.inventory.size(), 4u);
  EXPECT_EQ(save->user.uuid, Prefs::UUID());
  // rfind with position 0 can match only at the start, so this checks that the generated name
  // begins with "u".
  EXPECT_EQ(save->user.username.rfind("u", 0), 0u);
  EXPECT_EQ(save->user.tag.size(), 4u);
}

TEST_F(StartupTest, Registration200LeadsToTheUsernameScene) {
  server.On("/v3_22/ping", Reply{200, R"({"Game.GI":"a|1"})"});
  server.On("/v3_22/account/register", [&](const Received&) { return Reply{200, RegisterAnswer(200)}; });
  Boot();
  ASSERT_TRUE(ReachScene("Login"));
  EXPECT_TRUE(game::OnlineState::In(engine::World::Get().context()).online());
  EXPECT_EQ(Prefs::AccessToken(), "tok-reg");
  // The name comes from the record in the registration answer, so the server's gameData must have
  // replaced the locally created one in the save.
  EXPECT_EQ(StoredSave()->user.username, "server");
}

TEST_F(StartupTest, Registration201LeadsToTheLobby) {
  server.On("/v3_22/ping", Reply{200, "{}"});
  // The HTTP status is 200 here as well. The result field in the body picks the scene: 200 leads
  // to Login, 201 straight to the Lobby.
  server.On("/v3_22/account/register", [&](const Received&) { return Reply{200, RegisterAnswer(201)}; });
  Boot();
  ASSERT_TRUE(RunUntil([&] { return Prefs::AccessToken() == "tok-reg"; }));
  ASSERT_TRUE(ReachScene("Lobby"));
  EXPECT_EQ(server.Count("/v3_22/account/register"), 1);
}

TEST_F(StartupTest, APingNamingAGameKeyStillStartsOnline) {
  SaveNewPlayer("dev-1");
  // The server's clock is put 120 seconds ahead. If the local time is 1000, the ping says 1120 and
  // DiffTime becomes 120; the tolerance of 2 covers seconds that pass in between.
  const int serverTime = game::Gen::UnixTime() + 120;
  server.On("/v3_22/ping", Reply{200, R"({"96be3":"hijack","ServerTime":)" + std::to_string(serverTime) +
                                          R"(,"Game.GI":"a|60"})"});
  Boot();
  ASSERT_TRUE(ReachScene("Lobby"));
  EXPECT_TRUE(game::OnlineState::In(engine::World::Get().context()).online());
  // The ping carried "hijack" under a key outside the "Game." names, and the stored UUID must not
  // change because of it.
  EXPECT_EQ(Prefs::UUID(), "dev-1");
  EXPECT_NEAR(Prefs::DiffTime(), 120, 2);
  // Of the value "a|60" only the part after the bar is stored, as the integer 60.
  EXPECT_EQ(Prefs::GetInt("Game.GI", 0), 60);
  // LastOnline is kept in server time, hence local time plus 120. The wider tolerance allows for
  // the time taken to reach the Lobby.
  EXPECT_NEAR(Prefs::LastOnline(), game::Gen::UnixTime() + 120, 5);
}

TEST_F(StartupTest, ReturningPlayerSendsNoRegistrationOrMigration) {
  // The second pass adds an old user file next to the existing save. The save takes precedence, so
  // the old file must not start a migration. The counts after the loop cover both passes: one ping
  // for each Boot.
  for (bool legacy : {false, true}) {
    SCOPED_TRACE(legacy);
    SaveNewPlayer("dev-1");
    if (legacy && !game::Files::Exists(game::online::Launcher::kLegacyUserFile))
      CopyFixture("user_basic.bin", game::online::Launcher::kLegacyUserFile);
    server.On("/v3_22/ping", Reply{204, ""});
    Boot();
    ASSERT_TRUE(ReachScene("Lobby"));
  }
  EXPECT_EQ(server.Count("/v3_22/ping"), 2);
  EXPECT_EQ(server.Count("/v3_22/account/register"), 0);
  EXPECT_EQ(server.Count("/v3_22/account/migrate"), 0);
}

TEST_F(StartupTest, MigrationPostsTheConvertedRecordAndStoresUidAndToken) {
  CopyFixture("user_null_list.bin", game::online::Launcher::kLegacyUserFile);
  // The livery file name ends in ".2", and the converted save is expected to hold one livery, for
  // carId 2.
  CopyFixture("customdata_basic.bin", std::string(game::online::Launcher::kLegacyLiveryFile) + ".2");
  server.On("/v3_22/ping", Reply{200, "{}"});
  server.On("/v3_22/account/migrate", Reply{200, R"({"result":1,"token":"tok-mig","uid":4321})"});
  Boot();
  ASSERT_TRUE(ReachScene("Lobby"));

  auto save = StoredSave();
  ASSERT_TRUE(save.has_value());
  EXPECT_EQ(save->user.id, 4321);
  EXPECT_EQ(save->user.openLevel, 1);  // the old 0 means "first route"
  EXPECT_EQ(save->user.username, "nolist");
  ASSERT_EQ(save->customDataList.cutomDatas.size(), 1u);
  EXPECT_EQ(save->customDataList.cutomDatas[0].carId, 2);
  EXPECT_EQ(Prefs::AccessToken(), "tok-mig");

  auto sent = server.RequestsTo("/v3_22/account/migrate");
  ASSERT_EQ(sent.size(), 1u);
  game::GameData posted = *save;
  posted.user.id = -1;  // what the old record held when it was sent
  // The body is compared as exact text, so the order of the keys counts as well as their values.
  // The record has to be the converted one, the same as was saved apart from the id.
  EXPECT_EQ(sent[0].body, R"({"platformId":1,"version":326,"uuid":")" + Prefs::UUID() + R"(","gameData":)" +
                              RecordJsonText(posted) + "}");
  // The token arrives only with the answer to this request, so there is nothing to authorize it
  // with yet.
  EXPECT_FALSE(sent[0].HasHeader("Authorization"));
  EXPECT_EQ(server.Count("/v3_22/account/register"), 0);
  EXPECT_TRUE(game::Files::Exists(game::online::Launcher::kLegacyUserFile));
}

TEST_F(StartupTest, MigrationThatFailsDeletesTheSaveAndOffersARetry) {
  CopyFixture("user_basic.bin", game::online::Launcher::kLegacyUserFile);
  server.On("/v3_22/ping", Reply{200, "{}"});
  // Two kinds of failure: an HTTP error, and an HTTP 200 whose result is 0. The second brings a
  // token and a uid, and neither may be used.
  for (Reply bad : {Reply{500, ""}, Reply{200, R"({"result":0,"token":"x","uid":1})"}}) {
    SCOPED_TRACE(bad.status);
    server.On("/v3_22/account/migrate", bad);
    // Prompts of the previous pass would satisfy the wait below at once, so the list is emptied
    // before each Boot.
    ui->retries.clear();
    Boot();
    ASSERT_TRUE(RunUntil([&] { return !ui->retries.empty(); }));
    // The extra frames show that the game stays in Boot with a single prompt until the player
    // chooses.
    world.RunFrames(200);
    EXPECT_EQ(ui->retries.size(), 1u);
    EXPECT_TRUE(ui->retries[0].offline) << "the migration can be skipped";
    EXPECT_EQ(ui->retries[0].offlineText, "[startup.skip]");
    // A save left behind would make the next start look like a returning player's, and the
    // migration would not be tried again.
    EXPECT_FALSE(game::Files::Exists("Data_1bff4.dat"));
    EXPECT_EQ(Prefs::AccessToken(), "NOTSET");
    EXPECT_EQ(ActiveScene(), "Boot");
    EXPECT_NE(game::Files::ReadFileContent("ErrorLog.log").find("Launcher:"), std::string::npos);
  }
  server.On("/v3_22/account/migrate", Reply{200, R"({"result":1,"token":"tok-mig","uid":7})"});
  // The retry runs the migration again from the prompt, without a new Boot. Level and money then
  // come from the old file.
  ui->retries.back().retry();
  ASSERT_TRUE(ReachScene("Lobby"));
  EXPECT_EQ(StoredSave()->user.openLevel, 5);
  EXPECT_EQ(StoredSave()->user.money, 12500.5f);
}

TEST_F(StartupTest, JunkOldFilesCanBeSkippedKeepingThemAndANewPlayerStarts) {
  const std::string junk = "not a record of the old version";
  ASSERT_TRUE(game::Files::WriteFileContent(game::online::Launcher::kLegacyUserFile, junk));
  ServerConfig::SetAccountServer("");
  Boot();
  ASSERT_TRUE(RunUntil([&] { return !ui->retries.empty(); }));
  ui->retries[0].retry();  // the same old file fails the same way
  // The list is not cleared here, so the second failure shows as a second entry.
  ASSERT_TRUE(RunUntil([&] { return ui->retries.size() == 2; }));
  EXPECT_EQ(ActiveScene(), "Boot");
  ASSERT_TRUE(ui->retries[1].offline);
  ui->retries[1].offline();
  ASSERT_TRUE(ReachScene("Lobby"));
  auto save = StoredSave();
  ASSERT_TRUE(save.has_value());
  EXPECT_EQ(save->user.uuid, Prefs::UUID());
  EXPECT_EQ(save->user.openLevel, 1);
  EXPECT_EQ(game::Files::ReadFileContent(game::online::Launcher::kLegacyUserFile), junk) << "the old files stay";
  EXPECT_NE(game::Files::ReadFileContent("ErrorLog.log").find("migration was skipped"), std::string::npos);

  // The next start is a returning player's: no migration is tried again.
  ui->retries.clear();
  Boot();
  // The scene before this Boot was the Lobby too. Frames run first, since a wait that still saw
  // the old Lobby would pass at once.
  world.RunFrames(2);
  ASSERT_TRUE(ReachScene("Lobby"));
  EXPECT_TRUE(ui->retries.empty());
}

TEST_F(StartupTest, RefusedRegistrationOffersRetryOrTheLobbyOffline) {
  server.On("/v3_22/ping", Reply{200, "{}"});
  // The refusal is in the body, under HTTP 200. Each retry sends a new registration, while going
  // offline keeps the local player with id -1.
  server.On("/v3_22/account/register", Reply{200, R"({"result":500})"});
  Boot();
  ASSERT_TRUE(RunUntil([&] { return !ui->retries.empty(); }));
  ASSERT_TRUE(ui->retries[0].offline);
  ui->retries[0].retry();
  ASSERT_TRUE(RunUntil([&] { return ui->retries.size() == 2; }));
  EXPECT_EQ(server.Count("/v3_22/account/register"), 2);
  ui->retries[1].offline();
  ASSERT_TRUE(ReachScene("Lobby"));
  EXPECT_EQ(StoredSave()->user.id, -1);
}

// Opens the Login scene directly with a saved player and a token, so no ping or registration has
// to be scripted.
class LoginTest : public StartupTest {
 protected:
  void EnterLogin() {
    SaveNewPlayer("dev-1");
    Prefs::SetAccessToken("tok-1");
    ASSERT_NE(world.LoadScene("Login"), nullptr);
    world.RunFrames(2);
  }
  // Looks the field up on each call, because every EnterLogin builds the scene anew. It can be
  // used only while Login is loaded.
  engine::InputField& Field() { return *world.Find("Canvas/Panel/edUsername")->GetComponent<engine::InputField>(); }
};

TEST_F(LoginTest, NameLengthRules) {
  EnterLogin();
  EXPECT_EQ(Field().text(), "u4242");
  // The names have 2 and 16 units, one step outside the accepted range of 3 to 15. A refused name
  // shows one toast and leaves the save as it was.
  for (auto [name, toast] :
       {std::pair{"ab", "[login.name_short]"}, std::pair{"abcdefghijklmnop", "[login.name_long]"}}) {
    ui->toasts.clear();
    Field().SetText(name);
    ASSERT_TRUE(world.Tap("Canvas/Panel/btnStart"));
    EXPECT_EQ(ui->toasts, std::vector<std::string>{toast});
    EXPECT_EQ(StoredSave()->user.username, "u4242");
  }
  // Gives a wrongly sent request time to arrive before the count is checked.
  world.RunFrames(30);
  EXPECT_EQ(server.Count("/v3_22/account/update/username"), 0);
  // The emoji is 4 bytes in UTF-8 but two UTF-16 units, so with "ab" the length is 4, not 6 or 3.
  // The literal is split because "ab" would otherwise be read as more digits of the hex escape.
  EXPECT_EQ(game::online::Login::NameLength("\xF0\x9F\x9A\x8C" "ab"), 4);  // a bus emoji is two units
}

TEST_F(LoginTest, AcceptedNamesAreSavedSentAndLeadToTheLobby) {
  // The shortest and the longest accepted name, 3 and 15 letters.
  for (std::string name : {"abc", "abcdefghijklmno"}) {
    SCOPED_TRACE(name);
    EnterLogin();
    Field().SetText(name);
    ASSERT_TRUE(world.Tap("Canvas/Panel/btnStart"));
    EXPECT_TRUE(ui->toasts.empty());
    // The name is in the save right after the tap, before the server has answered. The Lobby
    // follows 2 seconds later.
    EXPECT_EQ(StoredSave()->user.username, name);
    const float pressedAt = engine::Time::time();
    ASSERT_TRUE(ReachScene("Lobby"));
    EXPECT_NEAR(engine::Time::time() - pressedAt, 2.0f, 0.1f);
    ASSERT_TRUE(RunUntil([&] { return !server.RequestsTo("/v3_22/account/update/username").empty(); }));
    EXPECT_EQ(server.RequestsTo("/v3_22/account/update/username").back().body, name);
  }
}

TEST_F(LoginTest, AutopilotStartsWithTheProposedName) {
  ServerConfig::SetAutopilot(true);
  EnterLogin();
  // Nothing is typed or tapped: autopilot has to confirm the name already in the field, and that
  // name is sent once.
  ASSERT_TRUE(ReachScene("Lobby"));
  ASSERT_TRUE(RunUntil([&] { return server.Count("/v3_22/account/update/username") == 1; }));
  EXPECT_EQ(server.RequestsTo("/v3_22/account/update/username")[0].body, "u4242");
}

}  // namespace
}  // namespace online_test
