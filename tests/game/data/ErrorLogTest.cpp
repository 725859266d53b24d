// ErrorLog.log keeps growing only up to its limit: then it moves to ErrorLog.log.1 and a new one
// begins, so a run that logs a lot never fills the disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/testing/TestWorld.h"
#include "game/data/Pool.h"
#include "game/data/save/Files.h"

TEST(ErrorLog, RotatesBySizeKeepingOneOlderGeneration) {
  engine::testing::TestWorld world;
  namespace fs = std::filesystem;
  const std::string line = "Test:1 - " + std::string(10000, 'x');
  const int lines = static_cast<int>(2 * game::Pool::kErrorLogBytes / line.size()) + 5;
  for (int i = 0; i < lines; ++i) game::Pool::LogError(line + std::to_string(i));
  std::string current = game::Files::PathOf("ErrorLog.log");
  std::string older = current + ".1";
  ASSERT_TRUE(fs::exists(older));
  EXPECT_LE(fs::file_size(current), game::Pool::kErrorLogBytes);
  EXPECT_LE(fs::file_size(older), game::Pool::kErrorLogBytes);
  // The newest line is in the current file, whole.
  EXPECT_NE(game::Files::ReadFileContent("ErrorLog.log").find(line + std::to_string(lines - 1)), std::string::npos);
}
