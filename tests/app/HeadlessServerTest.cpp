// `minibus --headless` against a local account server, run the way a script runs it: the frames
// wait for the server like a player's clock would, so the same command gives the same result.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "FakeServer.h"
#include "ProgramRun.h"

namespace {

using namespace std::chrono_literals;

apptest::ProgramRun Minibus(const std::string& args) {
  return apptest::RunCommand("ASAN_OPTIONS=detect_leaks=0 '" MINIBUS_EXE "' " + args);
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class HeadlessServer : public ::testing::Test {
 protected:
  apptest::TempDir dir_{"minibus-headless"};
  online_test::FakeServer server;
};

// A ping that takes 1.2 s of the server's time is answered within 2 s of game time on every run,
// however fast the machine draws frames; without the pacing the run would be over long before.
TEST_F(HeadlessServer, GameTimeKeepsToTheWallClockWhileTheServerIsAsked) {
  server.On("/v3_22/ping", online_test::Reply{200, R"({"Game.GI":"a|77"})", 1200ms});
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    const auto home = dir_.path() / ("home" + std::to_string(run));
    apptest::ProgramRun result = Minibus("--headless --home '" + home.string() + "' --seconds 2 --account-server " + server.Base());
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(server.Count("/v3_22/ping"), run);
    EXPECT_GE(result.took, 1200ms) << "the run did not wait for the answer";
    EXPECT_NE(ReadAll(home / "config" / "prefs.json").find("a|77"), std::string::npos)
        << "the ping's answer did not arrive within the run";
    // The answer came with game time to spare for the registration it leads to.
    EXPECT_EQ(server.Count("/v3_22/account/register"), run);
  }
}

}  // namespace
