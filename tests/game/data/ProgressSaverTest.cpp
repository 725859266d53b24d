// Progress that could not be saved is kept in memory and written by the next save that works;
// nothing reads the older file over it meanwhile.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/AtomicFile.h"
#include "engine/testing/TestWorld.h"
#include "game/data/Files.h"
#include "game/data/Pool.h"
#include "game/data/Prefs.h"
#include "game/data/ProgressSaver.h"

namespace {
using game::ProgressSaver;

int Count(const std::string& text, const std::string& needle) {
  int n = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

TEST(ProgressSaver, AFailedSaveKeepsTheProgressUnsavedUntilARetryWorks) {
  engine::testing::TestWorld world;
  game::Pool::Reset();
  game::Prefs::SetUUID("dev-1");
  game::Pool::GamedData = std::make_shared<game::GameData>();
  game::Pool::GamedData->user.money = 100;
  ASSERT_TRUE(ProgressSaver::Save());
  EXPECT_FALSE(ProgressSaver::KeepMemory()) << "nothing unsaved: the file may be read";

  game::Pool::GamedData->user.money = 900;
  engine::AtomicFile::FailNextWriteAfter(0);
  EXPECT_FALSE(ProgressSaver::Save());
  EXPECT_TRUE(ProgressSaver::Unsaved());
  engine::AtomicFile::FailNextWriteAfter(0);
  EXPECT_TRUE(ProgressSaver::KeepMemory()) << "the retry failed: the older file must stay unread";
  EXPECT_EQ(Count(game::Files::ReadFileContent("ErrorLog.log"), "could not be written"), 1) << "once per stretch";
  EXPECT_FLOAT_EQ(game::Files::SecureLoad<game::GameData>(ProgressSaver::kSaveFile, game::Prefs::UUID())->user.money, 100);

  EXPECT_FALSE(ProgressSaver::KeepMemory()) << "this retry worked";
  EXPECT_FALSE(ProgressSaver::Unsaved());
  EXPECT_FLOAT_EQ(game::Files::SecureLoad<game::GameData>(ProgressSaver::kSaveFile, game::Prefs::UUID())->user.money, 900);
  EXPECT_EQ(Count(game::Files::ReadFileContent("ErrorLog.log"), "saved again"), 1);
  game::Pool::Reset();
}

}  // namespace
