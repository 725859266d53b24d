// The engine log stays readable and bounded: a write that keeps failing is reported once per
// reason rather than once per frame, and minibus.log rotates by size while the game runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
int Count(const std::string& text, const std::string& needle) {
  int n = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}
}  // namespace

TEST(LogTest, AnUnwritableConfigFolderIsReportedOncePerReasonNotEveryFrame) {
  engine::testing::TestWorld world;
  std::string config = Paths::ConfigPath();
  PlayerPrefs::GetInt("load");  // the store knows its path from here on
  // A plain file where the folder should be: no write can succeed, even for root.
  fs::remove_all(config);
  std::ofstream(config) << "not a folder";
  Log::SetCapture(true);
  Log::ClearCapture();
  PlayerPrefs::SetInt("coins", 5);
  world.RunFrames(120);
  EXPECT_TRUE(PlayerPrefs::Dirty());
  EXPECT_EQ(Count(Log::Captured(), "could not save prefs"), 1) << Log::Captured();

  // Another reason is news; the same one again is not.
  fs::remove(config);
  fs::create_directories(config);
  AtomicFile::FailNextWriteAfter(1);
  world.RunFrames(1);
  EXPECT_EQ(Count(Log::Captured(), "could not save prefs"), 2) << Log::Captured();
  EXPECT_NE(Log::Captured().find("write interrupted"), std::string::npos);
  world.RunFrames(1);
  EXPECT_FALSE(PlayerPrefs::Dirty());
  EXPECT_EQ(Count(Log::Captured(), "prefs saved again"), 1);
  world.RunFrames(10);
  EXPECT_EQ(Count(Log::Captured(), "could not save prefs"), 2);
  Log::SetCapture(false);
  Log::ClearCapture();
}

TEST(LogTest, TheLogFileRotatesBySizeWhileRunning) {
  engine::testing::TestWorld world;
  std::string folder = world.home() + "/logs";
  Log::OpenFile(folder);
  const std::string line(1000, 'x');
  for (int i = 0; i < 2500; ++i) Log::Write(Log::Level::Debug, line);  // 2.5 MB, below stderr's level
  Log::CloseFile();
  ASSERT_TRUE(fs::exists(folder + "/minibus.log.1"));
  const std::uintmax_t limit = 1 << 20;
  EXPECT_LE(fs::file_size(folder + "/minibus.log"), limit + 2 * line.size());
  EXPECT_LE(fs::file_size(folder + "/minibus.log.1"), limit + 2 * line.size());
  EXPECT_GT(fs::file_size(folder + "/minibus.log.1"), limit / 2);
}
