// Progress that could not be saved is kept in memory and written by the next save that works;
// nothing reads the older file over it meanwhile.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/AtomicFile.h"
#include "engine/World.h"
#include "engine/testing/TestWorld.h"
#include "game/data/save/Files.h"
#include "game/data/save/PlayerSave.h"
#include "game/data/save/Prefs.h"
#include "game/data/save/ProgressSaver.h"

namespace {
using game::ProgressSaver;

// Moves on one character after each hit, so overlapping matches count too.
int Count(const std::string& text, const std::string& needle) {
  int n = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

// Takes one save through a success, two forced failures and a recovery, checking memory, file and
// error log at each stage.
TEST(ProgressSaver, AFailedSaveKeepsTheProgressUnsavedUntilARetryWorks) {
  engine::testing::TestWorld world;
  game::Prefs::SetUUID("dev-1");
  engine::World::Get().context().Get<game::PlayerSave>().Replace(std::make_shared<game::GameData>());
  engine::World::Get().context().Get<game::PlayerSave>().data()->user.money = 100;
  ASSERT_TRUE(ProgressSaver::Save(engine::World::Get().context().Get<game::PlayerSave>()));
  EXPECT_FALSE(ProgressSaver::KeepMemory(engine::World::Get().context().Get<game::PlayerSave>())) << "nothing unsaved: the file may be read";

  engine::World::Get().context().Get<game::PlayerSave>().data()->user.money = 900;
  // Makes the next write fail, so the file keeps 100 while memory holds 900.
  engine::AtomicFile::FailNextWriteAfter(0);
  EXPECT_FALSE(ProgressSaver::Save(engine::World::Get().context().Get<game::PlayerSave>()));
  EXPECT_TRUE(ProgressSaver::Unsaved(engine::World::Get().context().Get<game::PlayerSave>()));
  // KeepMemory tries the save again itself, so the failure must be armed once more for that retry
  // to fail too.
  engine::AtomicFile::FailNextWriteAfter(0);
  EXPECT_TRUE(ProgressSaver::KeepMemory(engine::World::Get().context().Get<game::PlayerSave>())) << "the retry failed: the older file must stay unread";
  // Two writes have failed by now, but they belong to one stretch and leave a single log entry.
  EXPECT_EQ(Count(game::Files::ReadFileContent("ErrorLog.log"), "could not be written"), 1) << "once per stretch";
  EXPECT_FLOAT_EQ(game::Files::SecureLoad<game::GameData>(ProgressSaver::kSaveFile, game::Prefs::UUID())->user.money, 100);

  // No failure is armed here, so the retry inside KeepMemory writes the 900. False then means the
  // file is as new as memory and may be read.
  EXPECT_FALSE(ProgressSaver::KeepMemory(engine::World::Get().context().Get<game::PlayerSave>())) << "this retry worked";
  EXPECT_FALSE(ProgressSaver::Unsaved(engine::World::Get().context().Get<game::PlayerSave>()));
  EXPECT_FLOAT_EQ(game::Files::SecureLoad<game::GameData>(ProgressSaver::kSaveFile, game::Prefs::UUID())->user.money, 900);
  EXPECT_EQ(Count(game::Files::ReadFileContent("ErrorLog.log"), "saved again"), 1);
}

}  // namespace
