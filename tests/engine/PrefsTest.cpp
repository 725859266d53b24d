/*
 * Drives PlayerPrefs against real files and checks what can be read back after a restart, an
 * interrupted write or damage to prefs.json. A change stays in memory until Save or the end of a
 * frame writes it, and Reload drops the copy in memory and reads the disk again. Each save keeps
 * the previous file as .bak, and an unreadable file is moved to .bad.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>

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
  // coins holds the integer 12, and asking for a float gives the default 1.5, not a converted
  // 12.0.
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("coins", 1.5f), 1.5f);
  PlayerPrefs::DeleteKey("coins");
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
}

TEST(PrefsTest, InterruptedWriteNeverReplacesTheGoodFile) {
  TestWorld world;
  PlayerPrefs::SetString("name", "good");
  PlayerPrefs::Save();
  PlayerPrefs::SetString("name", "newer value that will not make it");
  // Armed after the good save, so the failure hits the second one.
  AtomicFile::FailNextWriteAfter(5);
  PlayerPrefs::Save();  // dies half-way
  // The newer value is still in memory after the failed save; reloading discards it, so the next
  // read shows what the disk holds.
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetString("name"), "good");
}

TEST(PrefsTest, DamagedFileIsSetAsideAndDefaultsApply) {
  TestWorld world;
  std::string file = Paths::ConfigPath() + "/prefs.json";
  // The text breaks off inside a string, so it cannot be parsed. This test has saved nothing
  // before, so there is no backup of its own to use and the caller's default applies.
  ASSERT_TRUE(AtomicFile::Write(file, "{\"name\": \"tru"));
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetString("name", "dflt"), "dflt");
  EXPECT_TRUE(AtomicFile::Exists(file + ".bad"));
}

TEST(PrefsTest, EachSaveKeepsThePreviousFileAsBak) {
  TestWorld world;
  std::string file = Paths::ConfigPath() + "/prefs.json";
  PlayerPrefs::SetString("name", "first");
  PlayerPrefs::Save();
  // Kept as the file's full text, so the backup is compared as a whole and not just by one key.
  std::string first = *AtomicFile::Read(file);
  PlayerPrefs::SetString("name", "second");
  PlayerPrefs::Save();
  EXPECT_EQ(AtomicFile::Read(file + ".bak"), first);
}

// Whatever makes prefs.json unreadable, it goes aside untouched and the backup carries on: the
// identifier and settings survive a player's typo.
TEST(PrefsTest, AnUnreadablePrefsFileIsSetAsideAndItsBakUsed) {
  namespace fs = std::filesystem;
  // make puts the bad entry at the path file; home gives the link case a place for its target.
  struct Case {
    const char* name;
    std::function<void(const std::string& file, const std::string& home)> make;
  };
  const Case cases[] = {
      {"a typo", [](const std::string& f, const std::string&) { std::ofstream(f) << "{\"name\": \"good\",\n\t\"Window.VSync\": tru}"; }},
      {"junk", [](const std::string& f, const std::string&) { std::ofstream(f) << "\x01\x02 not json"; }},
      {"empty", [](const std::string& f, const std::string&) { std::ofstream{f}; }},
      {"not an object", [](const std::string& f, const std::string&) { std::ofstream(f) << "[1, 2]"; }},
      {"a folder", [](const std::string& f, const std::string&) { fs::create_directory(f); }},
      {"a link", [](const std::string& f, const std::string& home) {
         // The target is valid JSON with another name, so a reader that followed the link would
         // return this name instead of "good".
         std::ofstream(home + "/elsewhere.json") << "{\"name\": \"someone else's\"}";
         fs::create_symlink(home + "/elsewhere.json", f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld world;
    std::string file = Paths::ConfigPath() + "/prefs.json";
    PlayerPrefs::SetString("name", "good");
    PlayerPrefs::Save();
    // One save is not enough: the second is what turns the first file into the backup.
    PlayerPrefs::SetInt("count", 2);
    PlayerPrefs::Save();  // prefs.json.bak now holds "name" alone
    // The name must be free, since create_symlink fails on a path that already exists.
    fs::remove(file);
    c.make(file, world.home());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetString("name"), "good");
    // symlink_status looks at the entry itself, so the link case is judged by the link and not by
    // its target.
    EXPECT_TRUE(fs::exists(fs::symlink_status(file + ".bad")));
    // Written back whole at the next save, and the set-aside entry is left as it was.
    world.RunFrames(1);
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetString("name"), "good");
    // Exists accepts regular files only by default, so a folder or link still sitting at this path
    // would fail here.
    EXPECT_TRUE(AtomicFile::Exists(file));
    if (std::string(c.name) == "a link") {
      EXPECT_EQ(*AtomicFile::Read(world.home() + "/elsewhere.json"), "{\"name\": \"someone else's\"}");
    }
  }
}
