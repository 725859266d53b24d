// The identifier that keys the save outlives a lost or damaged prefs file: it is kept beside the
// save too, and at start-up the save is opened with every identifier the installation knows of
// before anything could be set aside.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/testing/TestWorld.h"
#include "game/data/RecordJson.h"
#include "game/data/save/Crypt.h"
#include "game/data/save/Files.h"
#include "game/data/save/GameData.h"
#include "game/data/save/Identifiers.h"
#include "game/data/save/Prefs.h"

namespace {

namespace fs = std::filesystem;
using game::Identifiers;
using game::Prefs;

constexpr const char* kSave = "Data_1bff4.dat";

std::string PrefsPath() { return engine::Paths::ConfigPath() + "/prefs.json"; }

class IdentifiersTest : public ::testing::Test {
 protected:
  // The provider outlives the test's world, so it is cleared here; otherwise "device-77" would be
  // a candidate in later tests.
  void TearDown() override { engine::Application::SetDeviceIdProvider({}); }

  // A save of `money` keyed with `uuid` exactly as a build of any age would have written it.
  void SaveUnder(const std::string& uuid, float money) {
    // Encrypts and writes the record directly because Files::SecureSave refuses the identifier
    // "NEW", which one test needs as a key.
    game::GameData data;
    data.user.uuid = uuid;
    data.user.money = money;
    data.user.inventory = {1, 101, 201, 301};
    ASSERT_TRUE(engine::AtomicFile::Write(
        game::Files::PathOf(kSave), game::Crypt::AesEncrypt(game::Crypt::KeyFor(uuid), game::RecordJson::Write(data))));
  }
  // Gives no value both when there is no save and when it does not open under uuid, so a test can
  // compare the result with an amount in one step.
  std::optional<float> MoneyUnder(const std::string& uuid) {
    try {
      auto data = game::Files::SecureLoad<game::GameData>(kSave, uuid);
      if (data) return data->user.money;
    } catch (const game::FileFailure&) {
    }
    return std::nullopt;
  }
  // A restart: prefs come from disk again.
  void Restart() {
    // Saves first, because Reload replaces what is in memory and would drop changes not yet
    // written.
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Reload();
  }

  engine::testing::TestWorld world;
};

TEST_F(IdentifiersTest, KeepStoresTheIdentifierOnDiskInBothPlacesAtOnce) {
  EXPECT_TRUE(Identifiers::Keep("first-id"));
  EXPECT_TRUE(Identifiers::Keep("second-id"));
  EXPECT_FALSE(engine::PlayerPrefs::Dirty()) << "written before Keep returns";
  // Reloads without saving, so the identifier read next must already have been on disk.
  engine::PlayerPrefs::Reload();
  EXPECT_EQ(Prefs::UUID(), "second-id");
  // One identifier per line, newest first. Older ones stay as candidates for a save that was keyed
  // with them.
  EXPECT_EQ(game::Files::ReadFileContent(Identifiers::kFile), "second-id\nfirst-id\n");
  EXPECT_FALSE(Identifiers::Keep("NEW"));
  EXPECT_FALSE(Identifiers::Keep("has blank"));
  // A refused identifier leaves the current one in force.
  EXPECT_EQ(Prefs::UUID(), "second-id");
}

TEST_F(IdentifiersTest, EnsureMakesOneIdentifierOnceAndNeverNew) {
  std::string made = Identifiers::Ensure();
  EXPECT_NE(made, "NEW");
  EXPECT_EQ(Identifiers::Ensure(), made);
  Restart();
  EXPECT_EQ(Prefs::UUID(), made);
}

// However prefs lost the identifier, the save opens again under it at the next start.
TEST(IdentifiersRecover, FindsTheIdentifierTheSaveOpensWith) {
  struct Case {
    const char* name;
    std::function<void()> damage;
  };
  // The mistyped entry ends in the letter l where the real one has the digit 1. It looks like any
  // other identifier, so only trying it on the save shows that it is wrong.
  const Case cases[] = {
      {"prefs lost the entry", [] { engine::PlayerPrefs::DeleteKey("96be3"); }},
      {"prefs hold a mistyped entry", [] { Prefs::SetUUID("dev-l"); }},
      {"prefs and the identity file are gone, the prefs backup remains",
       [] {
         engine::PlayerPrefs::Save();
         // The order matters: the prefs are saved with dev-1 in them and backed up before
         // DeleteAll empties them, so the backup still names it.
         engine::AtomicFile::KeepBackup(PrefsPath());
         engine::PlayerPrefs::DeleteAll();
         game::Files::Delete(Identifiers::kFile);
       }},
      {"only a set-aside prefs file still names it",
       [] {
         engine::PlayerPrefs::DeleteAll();
         engine::PlayerPrefs::Save();
         // Removes the backup as well, so that the .bad file is the only place left to find the
         // identifier.
         fs::remove(PrefsPath() + ".bak");
         // The text ends in "tru}" and is not valid JSON, so the identifier has to be recovered
         // without a successful parse of the whole file.
         std::ofstream(PrefsPath() + ".bad") << "{\"96be3\": \"dev-1\", \"Window.VSync\": tru}";
         game::Files::Delete(Identifiers::kFile);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::TestWorld world;
    Identifiers::Keep("dev-1");
    game::GameData data;
    data.user.uuid = "dev-1";
    data.user.money = 4242;
    ASSERT_TRUE(game::Files::SecureSave(kSave, data, "dev-1"));
    c.damage();
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Reload();
    EXPECT_EQ(Identifiers::Recover(), "dev-1");
    EXPECT_EQ(Prefs::UUID(), "dev-1");
    EXPECT_EQ(game::Files::SecureLoad<game::GameData>(kSave, Prefs::UUID())->user.money, 4242.0f);
    // "dev-1" and its line break are six characters: the recovered identifier must be on the first
    // line, whatever follows it.
    EXPECT_EQ(game::Files::ReadFileContent(Identifiers::kFile).substr(0, 6), "dev-1\n");
    EXPECT_FALSE(fs::exists(game::Files::PathOf(std::string(kSave) + ".unreadable")));
  }
}

TEST_F(IdentifiersTest, TheDevicesOwnIdentifierIsTriedToo) {
  engine::Application::SetDeviceIdProvider([] { return "device-77"; });
  SaveUnder("device-77", 10);
  // Neither the prefs nor the identity file knows device-77, which leaves the provider as its only
  // source.
  Prefs::SetUUID("something-else");
  EXPECT_EQ(Identifiers::Recover(), "device-77");
  EXPECT_EQ(MoneyUnder(Prefs::UUID()), 10.0f);
}

TEST_F(IdentifiersTest, ASaveKeyedWithThePlaceholderIsKeyedAnew) {
  SaveUnder("NEW", 777);
  std::string id = Identifiers::Recover();
  EXPECT_NE(id, "NEW");
  EXPECT_EQ(Prefs::UUID(), id);
  EXPECT_EQ(MoneyUnder(id), 777.0f);
  // The record carries the identifier too, so Recover has to change it inside the data as well as
  // encrypt with the new key.
  EXPECT_EQ(game::Files::SecureLoad<game::GameData>(kSave, id)->user.uuid, id);
  EXPECT_FALSE(fs::exists(game::Files::PathOf(std::string(kSave) + ".unreadable")));
}

TEST_F(IdentifiersTest, ASaveNoKnownIdentifierOpensIsLeftAsItIs) {
  SaveUnder("a-device-we-never-knew", 5);
  std::string before = *engine::AtomicFile::Read(game::Files::PathOf(kSave));
  Identifiers::Keep("dev-1");
  // With no match the current identifier stays, although it does not open the save.
  EXPECT_EQ(Identifiers::Recover(), "dev-1");
  EXPECT_EQ(engine::AtomicFile::Read(game::Files::PathOf(kSave)), before);
  EXPECT_NE(game::Files::ReadFileContent("ErrorLog.log").find("opens with none of the"), std::string::npos);
}

TEST_F(IdentifiersTest, AFirstStartHasNoIdentifierAndWritesNothing) {
  // Recover reports the placeholder but creates nothing; making a new identifier is left to
  // Ensure.
  EXPECT_EQ(Identifiers::Recover(), "NEW");
  EXPECT_FALSE(game::Files::Exists(Identifiers::kFile));
  EXPECT_FALSE(engine::AtomicFile::Exists(PrefsPath()));
}

}  // namespace
