/*
 * Exercises the encrypted save files end to end: the bytes written, the failure a bad file raises,
 * and the copies that keep a player's data from being lost. Tests save and load through Files,
 * then damage or replace the bytes on disk with Put and compare them with Slurp. Saving turns a
 * readable main file into .bak and moves an unreadable one to .unreadable, so the number and order
 * of saves in a test matter: a backup exists only from the second save on. Loading tries the main
 * file first and then the backup, without changing either.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/AtomicFile.h"
#include "engine/testing/TestWorld.h"
#include "game/data/Pool.h"
#include "game/data/save/Crypt.h"
#include "game/data/save/Files.h"
#include "game/data/save/GameData.h"
#include "platform/crypto/Aes.h"
#include "platform/crypto/Base64.h"

namespace {

namespace fs = std::filesystem;
using game::CipherFailure;
using game::Files;
using game::FormatFailure;
using game::GameData;

constexpr const char* kSave = "Data_1bff4.dat";
constexpr const char* kUuid = "0b5e7b0e-7a61-4f4e-9d3c-2f6f3c1d9a11";

// The money amount works as a marker. Tests give each save a different one, so the loaded value
// tells which copy on disk it came from.
GameData Sample(float money = 1234.5f) {
  GameData d;
  d.user.id = 77;
  d.user.uuid = kUuid;
  d.user.tag = "0123";
  d.user.username = "u5555";
  d.user.money = money;
  d.user.exp = 0.4f;
  d.user.openLevel = 3;
  d.user.hash = "opaque-server-text==";
  d.user.inventory = {1000, 1001, 1002, 1003};
  game::CustomDataV5 c;
  c.carId = 1;
  c.mainColor = "#112233";
  d.customDataList.cutomDatas.push_back(c);
  return d;
}

// Reads the raw bytes without going through Files, so a test sees what is really on disk. A file
// that cannot be opened gives an empty string.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces the content in place, with no backup and no atomic rename, which is how tests plant
// damage. The stream closes at the end of the statement, so the bytes are there for the next read.
void Put(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Returns standard output only. A command that fails shows up as wrong or empty text in the
// caller's comparison, since the exit status is not looked at.
std::string Shell(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  // The loop variable has to be unsigned: with a signed char, bytes from 0x80 up would give a
  // negative index into digits. The byte 0xAF gives digits[10] and digits[15], "af".
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

class FilesTest : public ::testing::Test {
 protected:
  // Taking the notices also empties the list, so each test counts only its own.
  void SetUp() override { Files::TakeSetAsideNotices(); }
  std::string SavePath() const { return Files::PathOf(kSave); }
  engine::testing::TestWorld world;
};

TEST_F(FilesTest, SaveLoadRoundTripsAndRepeatsByteForByte) {
  GameData d = Sample();
  ASSERT_TRUE(Files::SecureSave(kSave, d, kUuid));
  std::string first = Slurp(SavePath());
  auto back = Files::SecureLoad<GameData>(kSave, kUuid);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, d);
  EXPECT_EQ(back->user.hash, "opaque-server-text==");

  ASSERT_TRUE(Files::SecureSave(kSave, d, kUuid));
  // Equal record and identifier give equal bytes, so the format has no random salt or
  // initialisation vector. A change that adds one breaks this line and the OpenSSL test below.
  EXPECT_EQ(Slurp(SavePath()), first);
  // One line of Base64, nothing after the last character.
  EXPECT_EQ(first.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
            std::string::npos);

  Files::SecureSave("other.dat", d, "another-identifier");
  // The same record under another identifier has another key and so another text.
  EXPECT_NE(Slurp(Files::PathOf("other.dat")), first);
}

TEST_F(FilesTest, FailuresAreOfTheRightKind) {
  // Saved only once, so there is no .bak yet and each failure below reaches the caller instead of
  // being covered by the backup.
  ASSERT_TRUE(Files::SecureSave(kSave, Sample(), kUuid));
  EXPECT_THROW(Files::SecureLoad<GameData>(kSave, "someone-else"), CipherFailure);

  // An empty file is a failure, unlike a missing one, which loads as null further down.
  Put(SavePath(), "");
  EXPECT_THROW(Files::SecureLoad<GameData>(kSave, kUuid), CipherFailure);
  EXPECT_EQ(Files::ReadFileContent(kSave), "");

  Put(SavePath(), "not*base64!");
  EXPECT_THROW(Files::SecureLoad<GameData>(kSave, kUuid), FormatFailure);

  // Valid Base64, but 20 bytes are not a whole number of 16-byte AES blocks, so the failure moves
  // from the format to the cipher.
  Put(SavePath(), platform::Base64::Encode(std::string(20, 'x')));
  EXPECT_THROW(Files::SecureLoad<GameData>(kSave, kUuid), CipherFailure);

  // Decrypts fine but is not a GameData.
  Put(SavePath(), game::Crypt::AesEncrypt(game::Crypt::KeyFor(kUuid), R"({"user":{"money":"lots"}})"));
  EXPECT_THROW(Files::SecureLoad<GameData>(kSave, kUuid), FormatFailure);

  Files::Delete(kSave);
  // No file and no backup is the normal state before the first save: a null result, not an
  // exception.
  EXPECT_EQ(Files::SecureLoad<GameData>(kSave, kUuid), nullptr);
  EXPECT_NO_THROW(Files::Delete(kSave));
  EXPECT_EQ(Files::ReadFileContent("absent.txt"), "");
}

TEST_F(FilesTest, KeyIsTheHexTextNotTheRawDigest) {
  ASSERT_TRUE(Files::SecureSave(kSave, Sample(), kUuid));
  std::string cipher = *platform::Base64::Decode(Slurp(SavePath()));
  std::string md5 = game::Crypt::MD5(kUuid);
  ASSERT_EQ(md5.size(), 32u);
  std::string raw;
  // Turns each pair of hex digits into one byte, so "1f" becomes 31 and the 32 characters become
  // the 16-byte digest.
  for (size_t i = 0; i < 32; i += 2) raw += static_cast<char>(std::stoi(md5.substr(i, 2), nullptr, 16));
  platform::Aes::Iv zero{};
  // The 32 characters of the hex text are themselves the key bytes, which makes a 256-bit key.
  EXPECT_TRUE(platform::Aes::DecryptCbc(md5, zero, cipher).has_value());
  auto wrong = platform::Aes::DecryptCbc(raw, zero, cipher);
  // A wrong key does not always fail to decrypt, because the padding can look valid by chance. In
  // that case the output must at least not contain the record.
  EXPECT_TRUE(!wrong || wrong->find("\"user\"") == std::string::npos);
}

// Checks the format in both directions against an independent implementation, so an error made
// alike in our encryption and decryption cannot hide.
TEST_F(FilesTest, OpenSslCommandLineReadsAndWritesTheFormat) {
  if (!fs::exists(OPENSSL_PROGRAM)) GTEST_SKIP() << "openssl program not installed";
  GameData d = Sample();
  ASSERT_TRUE(Files::SecureSave(kSave, d, kUuid));
  std::string keyHex = Hex(game::Crypt::KeyFor(kUuid));
  // 32 hex digits are 16 bytes, one AES block.
  std::string zeroIv(32, '0');
  // -A makes openssl treat the Base64 as one unbroken line, which is how the save is written.
  std::string plain = Shell(std::string(OPENSSL_PROGRAM) + " enc -d -aes-256-cbc -K " + keyHex + " -iv " + zeroIv +
                          " -base64 -A -in '" + SavePath() + "'");
  EXPECT_EQ(plain, game::RecordJson::Write(d));

  d.user.money = 99;
  std::string json = game::RecordJson::Write(d);
  std::string jsonPath = Files::PathOf("plain.json");
  Put(jsonPath, json);
  std::string made = Shell(std::string(OPENSSL_PROGRAM) + " enc -aes-256-cbc -K " + keyHex + " -iv " + zeroIv +
                         " -base64 -A -in '" + jsonPath + "'");
  // Now the other way round: a file made by openssl must load through the normal path.
  Put(SavePath(), made);
  auto back = Files::SecureLoad<GameData>(kSave, kUuid);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, d);
}

TEST_F(FilesTest, PreviousGoodSaveIsKeptAsBak) {
  ASSERT_TRUE(Files::SecureSave(kSave, Sample(1), kUuid));
  EXPECT_FALSE(engine::AtomicFile::Exists(SavePath() + ".bak"));
  std::string first = Slurp(SavePath());
  ASSERT_TRUE(Files::SecureSave(kSave, Sample(2), kUuid));
  // The backup is the previous main file byte for byte. After saves 1 and 2 it holds 1, after save
  // 3 it holds 2, so one older generation is kept.
  EXPECT_EQ(Slurp(SavePath() + ".bak"), first);
  std::string second = Slurp(SavePath());
  ASSERT_TRUE(Files::SecureSave(kSave, Sample(3), kUuid));
  EXPECT_EQ(Slurp(SavePath() + ".bak"), second);
}

TEST_F(FilesTest, DamagedSaveFallsBackToBakAndIsNeverOverwritten) {
  ASSERT_TRUE(Files::SecureSave(kSave, Sample(1), kUuid));
  ASSERT_TRUE(Files::SecureSave(kSave, Sample(2), kUuid));
  // A torn file, as a non-atomic writer would leave it.
  std::string torn = Slurp(SavePath()).substr(0, 40);
  // 40 Base64 characters decode to 30 bytes, not a whole number of blocks, which is why the log
  // below must speak of a cipher failure.
  Put(SavePath(), torn);

  auto loaded = Files::SecureLoad<GameData>(kSave, kUuid);
  ASSERT_TRUE(loaded);
  // 1 is the amount of the first save, so the record came from the backup.
  EXPECT_EQ(loaded->user.money, 1.0f);
  std::string log = Files::ReadFileContent("ErrorLog.log");
  EXPECT_EQ(log.rfind("\nFiles:", 0), 0u) << log;
  EXPECT_NE(log.find("Data_1bff4.dat did not load (cipher failure"), std::string::npos) << log;
  EXPECT_NE(log.find("loaded Data_1bff4.dat.bak instead"), std::string::npos) << log;
  EXPECT_EQ(Slurp(SavePath()), torn) << "loading never rewrites the damaged file";

  // The next save moves the unreadable file aside and keeps the good backup.
  std::string bak = Slurp(SavePath() + ".bak");
  ASSERT_TRUE(Files::SecureSave(kSave, Sample(5), kUuid));
  EXPECT_EQ(Slurp(SavePath() + ".unreadable"), torn);
  // Had the torn file been rotated like a good one, it would have replaced the only readable copy.
  EXPECT_EQ(Slurp(SavePath() + ".bak"), bak);
  EXPECT_EQ(Files::SecureLoad<GameData>(kSave, kUuid)->user.money, 5.0f);
}

TEST_F(FilesTest, BothCopiesBadReportsTheMainFailure) {
  ASSERT_TRUE(Files::SecureSave(kSave, Sample(1), kUuid));
  ASSERT_TRUE(Files::SecureSave(kSave, Sample(2), kUuid));
  // The two copies are broken in different ways: "%%%" is not Base64 and gives a FormatFailure,
  // while the empty backup would give a CipherFailure. The type thrown therefore shows whose
  // failure is reported.
  Put(SavePath(), "%%%");
  Put(SavePath() + ".bak", "");
  EXPECT_THROW(Files::SecureLoad<GameData>(kSave, kUuid), FormatFailure);
}

TEST_F(FilesTest, InterruptedWriteLeavesAReadableSave) {
  ASSERT_TRUE(Files::SecureSave(kSave, Sample(1), kUuid));
  ASSERT_TRUE(Files::SecureSave(kSave, Sample(2), kUuid));
  size_t size = Slurp(SavePath()).size();
  // The cuts cover no byte at all, one byte, a few, half the file and one short of the whole
  // length.
  for (long cut : {0L, 1L, 17L, static_cast<long>(size / 2), static_cast<long>(size) - 1}) {
    engine::AtomicFile::FailNextWriteAfter(cut);
    Files::SecureSave(kSave, Sample(100 + cut), kUuid);
    // Disarms the failure, so it cannot hit a later write if the save did not use it up.
    engine::AtomicFile::FailNextWriteAfter(-1);
    ASSERT_TRUE(Files::SecureLoad<GameData>(kSave, kUuid)) << cut;
    // The backup is opened by its own name. Both copies must read after each failed save, so a
    // broken write may not have touched either of them.
    ASSERT_TRUE(Files::SecureLoad<GameData>(std::string(kSave) + ".bak", kUuid)) << cut;
  }
  EXPECT_EQ(Files::ReadFileContent("ErrorLog.log"), "") << "no load needed the backup";
}

TEST_F(FilesTest, KilledWhileSavingLeavesAReadableSaveOrBak) {
  ASSERT_TRUE(Files::SecureSave(kSave, Sample(1), kUuid));
  ASSERT_TRUE(Files::SecureSave(kSave, Sample(2), kUuid));
  for (int round = 0; round < 4; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child saves in an endless loop and never reaches the parent's checks. SIGKILL cannot
      // be caught, so no clean-up code runs in it.
      for (int i = 0;; ++i) Files::SecureSave(kSave, Sample(static_cast<float>(i)), kUuid);
    }
    // Waits 15, 25, 35 and 45 ms, so the kill lands at a different point of the loop in each
    // round.
    usleep(15000 + 10000 * round);
    kill(child, SIGKILL);
    int status = 0;
    // Reaps the child and makes sure it has stopped writing before the files are read.
    waitpid(child, &status, 0);
    bool mainReads = false, bakReads = false;
    try {
      // Decrypts each file by its own path, so the result shows which copy survived; the
      // SecureLoad below then checks the pair as a caller would use it.
      mainReads = Files::DecryptFile(SavePath(), kUuid).size() > 0;
    } catch (const game::FileFailure&) {
    }
    try {
      bakReads = Files::DecryptFile(SavePath() + ".bak", kUuid).size() > 0;
    } catch (const game::FileFailure&) {
    }
    EXPECT_TRUE(mainReads || bakReads) << "round " << round;
    EXPECT_TRUE(Files::SecureLoad<GameData>(kSave, kUuid)) << "round " << round;
  }
}

TEST_F(FilesTest, PlainTextFilesAndErrorLog) {
  // The three leading bytes are a UTF-8 byte order mark, which reading strips.
  EXPECT_TRUE(Files::WriteFileContent("note.txt", "\xEF\xBB\xBFhello"));
  EXPECT_EQ(Files::ReadFileContent("note.txt"), "hello");
  EXPECT_TRUE(Files::Exists("note.txt"));
  Files::Delete("note.txt");
  EXPECT_FALSE(Files::CheckExists("note.txt"));

  game::Pool::LogError("x");
  // Each entry begins with a line break instead of ending with one, so even the first entry has
  // one in front.
  EXPECT_EQ(Files::ReadFileContent("ErrorLog.log"), "\nx");
  game::Pool::LogError("GameManager:111 - _level is null");
  EXPECT_EQ(Files::ReadFileContent("ErrorLog.log"), "\nx\nGameManager:111 - _level is null");
}

}  // namespace

// Whatever stands at the save's name that is not a readable regular file, the backup beside it
// is what loads, and the next save keeps that backup while the odd entry goes aside untouched.
TEST_F(FilesTest, ASaveThatIsNotARegularFileFallsBackToItsBak) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path, const std::string& goodCopy)> make;
    // Whether something must turn up under .unreadable. With nothing at the save's name there is
    // nothing to move.
    bool setAside;
  };
  const Case cases[] = {
      {"a folder", [](const std::string& p, const std::string&) { fs::create_directory(p); }, true},
      {"a link to a good save", [](const std::string& p, const std::string& good) { fs::create_symlink(good, p); }, true},
      {"a dangling link", [](const std::string& p, const std::string&) { fs::create_symlink(p + ".nowhere", p); }, true},
      {"a FIFO", [](const std::string& p, const std::string&) { mkfifo(p.c_str(), 0600); }, true},
      {"nothing at all", [](const std::string&, const std::string&) {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case from an empty folder, so a backup or set-aside entry of the previous case
    // cannot make this one pass.
    fs::remove_all(fs::path(SavePath()).parent_path());
    fs::create_directories(fs::path(SavePath()).parent_path());
    ASSERT_TRUE(Files::SecureSave(kSave, Sample(1), kUuid));
    ASSERT_TRUE(Files::SecureSave(kSave, Sample(2), kUuid));
    std::string good = world.home() + "/elsewhere.dat";
    // The link's target is a copy of the second save, amount 2. A loader that followed the link
    // would return 2 instead of the backup's 1.
    fs::copy_file(SavePath(), good, fs::copy_options::overwrite_existing);
    std::string bak = Slurp(SavePath() + ".bak");
    fs::remove(SavePath());
    c.make(SavePath(), good);

    // A backup alone counts as a save, even with nothing at the main name.
    EXPECT_TRUE(Files::HasSaved(kSave));
    auto loaded = Files::SecureLoad<GameData>(kSave, kUuid);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->user.money, 1.0f) << "the backup, not the odd entry";
    ASSERT_TRUE(Files::SecureSave(kSave, Sample(5), kUuid));
    EXPECT_EQ(Slurp(SavePath() + ".bak"), bak) << "the backup is not replaced by the new record";
    // symlink_status looks at the entry itself. Plain fs::exists on the path would follow the
    // moved dangling link and report that nothing is there.
    EXPECT_EQ(fs::exists(fs::symlink_status(SavePath() + ".unreadable")), c.setAside);
    EXPECT_EQ(Files::SecureLoad<GameData>(kSave, kUuid)->user.money, 5.0f);
    EXPECT_EQ(Files::SecureLoad<GameData>(std::string(kSave) + ".bak", kUuid)->user.money, 1.0f);
  }
}

TEST_F(FilesTest, ABackupThatDoesNotReadGoesAsideBeforeANewRecordCouldReplaceIt) {
  ASSERT_TRUE(Files::SecureSave(kSave, Sample(1), "another-device"));
  ASSERT_TRUE(Files::SecureSave(kSave, Sample(2), "another-device"));
  std::string mainBytes = Slurp(SavePath()), bakBytes = Slurp(SavePath() + ".bak");
  // The main file and the backup both belong to the other key, so neither opens, and loading
  // leaves both where they are.
  EXPECT_THROW(Files::SecureLoad<GameData>(kSave, kUuid), CipherFailure);
  // A new record, saved three times: nothing of the other key's two files is lost.
  for (float money : {10.0f, 11.0f, 12.0f}) ASSERT_TRUE(Files::SecureSave(kSave, Sample(money), kUuid));
  EXPECT_EQ(Slurp(SavePath() + ".unreadable"), mainBytes);
  // If the old backup stayed in place, the second of the three saves would rotate the first new
  // record over it.
  EXPECT_EQ(Slurp(SavePath() + ".bak.unreadable"), bakBytes);
  auto notices = Files::TakeSetAsideNotices();
  // Three saves but two notices: once the foreign files are aside, the later saves rotate readable
  // files and report nothing.
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0].keptAt, SavePath() + ".unreadable");
  EXPECT_EQ(notices[1].file, "Data_1bff4.dat.bak");
  EXPECT_TRUE(Files::TakeSetAsideNotices().empty());
}

// The notices belong to the world that set the files aside: the next one (a test, a restart)
// starts with none of them.
TEST_F(FilesTest, SetAsideNoticesStayWithTheirWorld) {
  ASSERT_TRUE(Files::SecureSave(kSave, Sample(1), "another-device"));
  ASSERT_TRUE(Files::SecureSave(kSave, Sample(2), kUuid));  // sets the other key's file aside
  world.Restart();
  EXPECT_TRUE(Files::TakeSetAsideNotices().empty());
  // The main file is now keyed with kUuid, so saving under the other identifier sets it aside in
  // turn. Exactly one notice shows that none was carried over the restart.
  ASSERT_TRUE(Files::SecureSave(kSave, Sample(3), "another-device"));
  ASSERT_EQ(Files::TakeSetAsideNotices().size(), 1u);
}

TEST_F(FilesTest, NothingIsKeyedWithThePlaceholderIdentifier) {
  // The key follows from the identifier alone, so saves under a common placeholder would share one
  // key. The refusal comes before anything is written.
  EXPECT_FALSE(Files::SecureSave(kSave, Sample(1), "NEW"));
  EXPECT_FALSE(Files::SecureSave(kSave, Sample(1), ""));
  EXPECT_FALSE(fs::exists(SavePath()));
}

// A link planted under a home file's name is never followed: its target's text is neither read
// nor copied into the home, and the target is left as it was.
TEST_F(FilesTest, LinkedHomeFilesAreNotFollowed) {
  std::string secret = world.home() + "/secret.txt";
  Put(secret, "root's secret");
  fs::create_symlink(secret, Files::PathOf("ErrorLog.log"));
  // A link reads like an absent file.
  EXPECT_EQ(Files::ReadFileContent("ErrorLog.log"), "");
  game::Pool::LogError("x");
  EXPECT_FALSE(fs::is_symlink(Files::PathOf("ErrorLog.log")));
  // Only the new entry is there: the log was started afresh as a regular file, and nothing of the
  // target's text was carried into it.
  EXPECT_EQ(Files::ReadFileContent("ErrorLog.log"), "\nx");
  EXPECT_EQ(Slurp(secret), "root's secret");
}
