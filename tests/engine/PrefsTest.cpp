/*
 * Writes preferences, then restarts or reloads to see what really came back from disk: values keep
 * their type, a failed save leaves the previous file, and a damaged file gives way to defaults.
 */
#include <gtest/gtest.h>

#include "engine/AtomicFile.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

TEST(PrefsTest, TypedValuesSurviveARestart) {
  TestWorld world;
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
  PlayerPrefs::SetInt("coins", 12);
  PlayerPrefs::SetFloat("volume", -4.5f);
  PlayerPrefs::SetString("lang", "id");
  world.RunFrames(1);  // saved at the end of the frame
  world.Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 12);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), -4.5f);
  EXPECT_EQ(PlayerPrefs::GetString("lang"), "id");
  // A value of another kind reads as the default, as a wrong-typed key should.
  EXPECT_EQ(PlayerPrefs::GetInt("lang", 3), 3);
  // The stored 12 is an integer and is not converted to 12.0; the caller's 1.5 comes back.
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("coins", 1.5f), 1.5f);
  PlayerPrefs::DeleteKey("coins");
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
}

TEST(PrefsTest, InterruptedWriteNeverReplacesTheGoodFile) {
  TestWorld world;
  PlayerPrefs::SetString("name", "good");
  PlayerPrefs::Save();
  PlayerPrefs::SetString("name", "newer value that will not make it");
  AtomicFile::FailNextWriteAfter(5);
  PlayerPrefs::Save();  // dies half-way
  // Drops the value held in memory, so the check below sees the file and not the newer string.
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetString("name"), "good");
}

TEST(PrefsTest, DamagedFileIsSetAsideAndDefaultsApply) {
  TestWorld world;
  std::string file = Paths::ConfigPath() + "/prefs.json";
  // The JSON stops inside a string, so it cannot be parsed.
  ASSERT_TRUE(AtomicFile::Write(file, "{\"name\": \"tru"));
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetString("name", "dflt"), "dflt");
  EXPECT_TRUE(AtomicFile::Exists(file + ".bad"));
}
