// The player's files are read only as regular files and never through a link, and the start-up
// clean-up removes what a killed write left behind without touching a live writer's temporary.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/AtomicFile.h"
#include "engine/testing/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using engine::AtomicFile;

TEST(AtomicFileTest, OnlyRegularFilesAreReadAndLinksOnlyWhenAskedFor) {
  engine::testing::TestWorld world;
  std::string dir = world.home();
  ASSERT_TRUE(AtomicFile::Write(dir + "/plain", "text"));
  fs::create_symlink(dir + "/plain", dir + "/link");
  fs::create_directory(dir + "/folder");
  ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);

  EXPECT_EQ(AtomicFile::Read(dir + "/plain"), "text");
  for (const char* name : {"/link", "/folder", "/fifo", "/absent"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(AtomicFile::Read(dir + name), std::nullopt);
    EXPECT_FALSE(AtomicFile::Exists(dir + name));
  }
  for (const char* name : {"/link", "/folder", "/fifo"}) EXPECT_TRUE(AtomicFile::Present(dir + name)) << name;
  EXPECT_FALSE(AtomicFile::Present(dir + "/absent"));
  // Designer content may be linked.
  EXPECT_EQ(AtomicFile::Read(dir + "/link", AtomicFile::Links::Follow), "text");
  EXPECT_TRUE(AtomicFile::Exists(dir + "/link", AtomicFile::Links::Follow));
  // Writing a linked name replaces the link and leaves its target alone.
  ASSERT_TRUE(AtomicFile::Write(dir + "/link", "new"));
  EXPECT_FALSE(fs::is_symlink(dir + "/link"));
  EXPECT_EQ(AtomicFile::Read(dir + "/plain"), "text");
}

TEST(AtomicFileTest, StaleTemporariesGoAndALiveWritersStay) {
  engine::testing::TestWorld world;
  std::string dir = world.home();
  auto put = [&](const std::string& name) { std::ofstream(dir + "/" + name) << "x"; };
  // pid 1 is always running; a pid past the kernel's limit never is.
  std::string dead = ".Data_1bff4.dat.tmp4999999-3";
  std::string ours = ".prefs.json.tmp" + std::to_string(getpid()) + "-0";
  std::string live = ".Data_1bff4.dat.bak.tmp1-7";
  for (const std::string& name : {dead, ours, live, std::string("Data_1bff4.dat"), std::string(".hidden"),
                                  std::string("notes.tmp12-1"), std::string(".x.tmpNaN-1")})
    put(name);
  EXPECT_EQ(AtomicFile::RemoveStaleTemps(dir), 2);
  EXPECT_FALSE(fs::exists(dir + "/" + dead));
  EXPECT_FALSE(fs::exists(dir + "/" + ours));
  for (const char* kept : {".Data_1bff4.dat.bak.tmp1-7", "Data_1bff4.dat", ".hidden", "notes.tmp12-1", ".x.tmpNaN-1"})
    EXPECT_TRUE(fs::exists(dir + "/" + kept)) << kept;
  // The writer's own names are what the clean-up knows.
  std::string tmp = fs::path(AtomicFile::TempPathFor(dir + "/Data_1bff4.dat")).filename().string();
  put(tmp);
  EXPECT_EQ(AtomicFile::RemoveStaleTemps(dir), 1);
}

}  // namespace
