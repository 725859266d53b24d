// A whole online session against a local server, then a search of everything the game wrote for
// the tokens it was given: they may live only in the credential store.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "OnlineFixture.h"
#include "TestScenes.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "game/data/save/Prefs.h"
#include "game/online/ServerConfig.h"

namespace online_test {
namespace {

TEST_F(OnlineTest, TokensAppearOnlyInTheCredentialStore) {
  const std::string first = "SECRET-first-7f3a9";
  const std::string second = "SECRET-second-c41d";
  engine::Log::OpenFile(engine::Paths::StatePath());
  engine::Log::SetCapture(true);
  RegisterScenes();
  game::online::ServerConfig::SetAutopilot(true);

  server.On("/v3_22/ping", Reply{200, R"({"ServerTime":"notanumber"})"});
  server.On("/v3_22/account/register", [&](const Received&) {
    return Reply{200, R"({"result":200,"token":")" + first + R"(","gameData":)" +
                          RecordJsonText(ServerRecord(game::Prefs::UUID(), 10, 1, {1, 101, 201, 301})) + "}"};
  });
  server.On("/v3_22/account/update/username", Reply{500, R"({"echo":")" + first + "\"}"});
  server.On("/v3_22/account/sync", [&](const Received&) {
    return Reply{200, R"({"result":202,"token":")" + second + R"(","gameData":)" +
                          RecordJsonText(ServerRecord(game::Prefs::UUID(), 99, 9, {1, 101, 201, 301})) + "}"};
  });
  // A broken answer that quotes the token must not bring it into a log either.
  server.On("/v3_22/account/inbox", Reply{200, R"({"result":200,"token":")" + first + "\" oops"});

  ASSERT_NE(world.LoadScene("Boot"), nullptr);
  ASSERT_TRUE(RunUntil([&] { return server.Count("/v3_22/account/sync") == 1; }, 15.0f));
  ASSERT_TRUE(RunUntil([&] { return game::Prefs::AccessToken() == second; }, 5.0f));
  ASSERT_TRUE(RunUntil([&] { return server.Count("/v3_22/account/inbox") == 1; }, 5.0f));
  world.RunFrames(20);
  engine::Log::Error("session over");
  engine::Log::CloseFile();

  for (const auto& request : server.Requests()) {
    EXPECT_EQ(request.target.find("SECRET"), std::string::npos) << request.target;
    EXPECT_EQ(request.body.find("SECRET"), std::string::npos) << request.target;
  }
  EXPECT_EQ(server.RequestsTo("/v3_22/account/sync")[0].Header("Authorization"), "Bearer " + first);
  EXPECT_EQ(engine::Log::Captured().find("SECRET"), std::string::npos);
  engine::Log::SetCapture(false);

  int searched = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(world.home())) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string name = entry.path().filename().string();
    bool store = name.rfind("credentials.", 0) == 0;
    ++searched;
    if (store) continue;  // encrypted at rest; only the store itself may hold the token
    EXPECT_EQ(bytes.str().find(first), std::string::npos) << entry.path();
    EXPECT_EQ(bytes.str().find(second), std::string::npos) << entry.path();
  }
  EXPECT_GE(searched, 4);  // save, prefs, engine log, credential store at least
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(engine::Paths::StatePath()) / "minibus.log"));
}

}  // namespace
}  // namespace online_test
