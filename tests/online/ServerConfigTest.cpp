// Server addresses: the settings file, the command line over it, offline when empty.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/Paths.h"
#include "engine/testing/TestWorld.h"
#include "game/online/ServerConfig.h"

namespace {

using game::online::ServerConfig;

TEST(ServerConfigTest, SettingsFileThenCommandLine) {
  engine::testing::TestWorld world;
  const std::string before = engine::Paths::ContentPath();
  const std::string dir = world.home() + "/content";
  std::filesystem::create_directories(dir);
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before ServerConfig reads it. One address ends in a slash, and signinSite is a number instead
  // of a text.
  std::ofstream(dir + "/settings.json")
      << R"({"ads":{},"servers":{"accountServer":"https://api.example.test/","emailIdServer":"https://id.example.test","signinSite":7}})";
  engine::Paths::SetContentPath(dir);
  ServerConfig::Reset();
  ServerConfig::SetEmailIdServer("http://127.0.0.1:9");
  // The trailing slash of the file's address is dropped, so a path such as "/v3_22/ping" can be
  // appended without doubling it.
  EXPECT_EQ(ServerConfig::AccountServer(), "https://api.example.test");
  EXPECT_EQ(ServerConfig::EmailIdServer(), "http://127.0.0.1:9");
  EXPECT_EQ(ServerConfig::SigninSite(), "");  // not a text: offline

  // Opening the stream truncates the old settings. Reset is needed to have them read again, and
  // text that fails to parse must give an empty address, which means offline.
  std::ofstream(dir + "/settings.json") << "{ broken";
  ServerConfig::Reset();
  EXPECT_EQ(ServerConfig::AccountServer(), "");
  ServerConfig::Reset();
  // The content path is static and outlives this world, so each test puts the old one back.
  engine::Paths::SetContentPath(before);
}

TEST(ServerConfigTest, ANewWorldReadsTheFileAgainAndKeepsNoAddressOfTheLastOne) {
  engine::testing::TestWorld world;
  const std::string before = engine::Paths::ContentPath();
  const std::string dir = world.home() + "/content";
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/settings.json") << R"({"servers":{"accountServer":"https://api.example.test"}})";
  engine::Paths::SetContentPath(dir);
  ServerConfig::SetAccountServer("http://127.0.0.1:9");
  ServerConfig::SetAutopilot(true);
  EXPECT_EQ(ServerConfig::AccountServer(), "http://127.0.0.1:9");
  // The file changes while the set address is in force. After Restart neither that address nor the
  // autopilot flag may remain.
  std::ofstream(dir + "/settings.json") << R"({"servers":{"accountServer":"https://other.example.test"}})";
  world.Restart();
  EXPECT_EQ(ServerConfig::AccountServer(), "https://other.example.test") << "read again, without a Reset";
  EXPECT_FALSE(ServerConfig::Autopilot());
  engine::Paths::SetContentPath(before);
}

}  // namespace
