/*
 * Runs the command-line tool as a separate process and checks its exit code, standard output and
 * standard error. Each call goes through the shell with files in a scratch directory as its
 * streams. Expected results come from fixed strings, from the game's own save code called in this
 * process, and from the openssl program, which confirms the encrypted format independently. Tests
 * that use --home first write preferences and a save into the test world's home for the tool to
 * find.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/PlayerPrefs.h"
#include "engine/testing/TestWorld.h"
#include "game/data/save/Crypt.h"
#include "game/data/save/Files.h"
#include "game/data/save/GameData.h"
#include "game/data/save/Prefs.h"

namespace {

namespace fs = std::filesystem;

// The outcome of one command. An rc of -1 means that it did not exit normally, which no expected
// code matches.
struct Result {
  int rc = -1;
  std::string out, err;
};

// Reads in binary so that encrypted and legacy files compare byte for byte. A file that can't be
// opened gives an empty string, not an error.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  // The bytes must be unsigned: a negative char would shift to a negative index. 0xA5 gives
  // digits[10] and digits[5], "a5".
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

class ToolTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = world.home() + "/work"; fs::create_directories(dir); }

  // Runs a shell command line with `input` on stdin.
  Result Sh(const std::string& command, const std::string& input = "") {
    // The temporary stream closes at the end of this statement, so the input is completely on disk
    // before the command starts.
    std::ofstream(dir + "/in", std::ios::binary | std::ios::trunc) << input;
    // The redirections are appended at the end and bind to the last command only, so pass a single
    // command. Each run overwrites the same three files, which is why Result holds copies of their
    // contents.
    std::string line = command + " <'" + dir + "/in' >'" + dir + "/out' 2>'" + dir + "/err'";
    int status = std::system(line.c_str());
    // system() returns a packed wait status, not the exit code, so it has to be unpacked before
    // comparing with 1 or 2.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(dir + "/out"), Slurp(dir + "/err")};
  }
  Result Tool(const std::string& args, const std::string& input = "") { return Sh(std::string(MINIBUS_TOOL) + " " + args, input); }
  // Only builds the command line, so callers can append -in or -out before handing it to Sh. With
  // "-d" it decrypts, with no arguments it encrypts. openssl wants the key in hex, and -A keeps
  // the base64 on one line.
  std::string OpenSsl(const std::string& args, const std::string& uuid) {
    return std::string(OPENSSL_PROGRAM) + " enc " + args + " -aes-256-cbc -K " + Hex(game::Crypt::KeyFor(uuid)) +
           " -iv " + std::string(32, '0') + " -base64 -A";
  }

  engine::testing::TestWorld world;
  std::string dir;
};

// Leaves out the user's tag on purpose of comparison: a plain decode returns this text unchanged,
// while --parse writes the missing field out.
const char* kJson = R"({"user":{"id":5,"uuid":"u-1","money":0.4,"hash":"keep=="},"customDataList":{"cutomDatas":[]}})";

TEST_F(ToolTest, Md5AndKey) {
  auto r = Tool("md5 abc");
  EXPECT_EQ(r.rc, 0);
  EXPECT_EQ(r.out, "900150983cd24fb0d6963f7d28e17f72\n");
  r = Tool("key 0b5e7b0e-7a61-4f4e-9d3c-2f6f3c1d9a11");
  EXPECT_EQ(r.out, game::Crypt::MD5("0b5e7b0e-7a61-4f4e-9d3c-2f6f3c1d9a11") + "\n");
  EXPECT_EQ(Tool("--help").rc, 0);
  EXPECT_NE(Tool("").rc, 0);
}

TEST_F(ToolTest, EncodeDecodesWithOpenSslAndBack) {
  if (!fs::exists(OPENSSL_PROGRAM)) GTEST_SKIP() << "openssl program not installed";
  std::string file = dir + "/save.dat";
  // The input ends in a newline but the decrypted text below must equal kJson without it, so
  // encode has to drop it.
  ASSERT_EQ(Tool("save encode '" + file + "' --uuid u-1", std::string(kJson) + "\n").rc, 0);
  auto plain = Sh(OpenSsl("-d", "u-1") + " -in '" + file + "'");
  EXPECT_EQ(plain.out, kJson);

  std::string other = dir + "/made-by-openssl.dat";
  Sh(OpenSsl("", "u-1") + " -out '" + other + "'", kJson);
  auto r = Tool("save decode '" + other + "' --uuid u-1");
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out, kJson) << "exactly as stored";
  r = Tool("save decode '" + other + "' --uuid u-1 --parse");
  EXPECT_EQ(r.rc, 0);
  auto record = game::RecordJson::Read<game::GameData>(r.out);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->user.hash, "keep==");
  // rfind with position 0 matches only at the start, making this a prefix test. The empty tag
  // after uuid shows that the output was rewritten from the record.
  EXPECT_EQ(r.out.rfind(R"({"user":{"id":5,"uuid":"u-1","tag":"")", 0), 0u) << r.out;
}

TEST_F(ToolTest, FailuresExitTwoWithTheirKind) {
  std::string file = dir + "/save.dat";
  ASSERT_EQ(Tool("save encode '" + file + "' --uuid u-1", kJson).rc, 0);
  auto r = Tool("save decode '" + file + "' --uuid someone-else");
  EXPECT_EQ(r.rc, 2);
  EXPECT_EQ(r.err.rfind("cipher failure: ", 0), 0u) << r.err;

  // '@' is outside the base64 alphabet, so this fails on format before any decryption. The wrong
  // identifier above fails later, at the cipher.
  std::ofstream(dir + "/bad.dat") << "@@@@";
  r = Tool("save decode '" + dir + "/bad.dat' --uuid u-1");
  EXPECT_EQ(r.rc, 2);
  EXPECT_EQ(r.err.rfind("format failure: ", 0), 0u) << r.err;

  std::string before = Slurp(file);
  r = Tool("save encode '" + file + "' --uuid u-1", R"({"user":{"money":"much"}})");
  EXPECT_EQ(r.rc, 2);
  EXPECT_EQ(r.err.rfind("format failure: ", 0), 0u) << r.err;
  EXPECT_EQ(Slurp(file), before) << "a rejected encode leaves the file alone";

  // An absent save or a missing identifier exits with 1, while contents that can't be read exit
  // with 2.
  r = Tool("save decode '" + dir + "/absent.dat' --uuid u-1");
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(Tool("save decode '" + file + "'").rc, 1) << "an identifier is required";
}

TEST_F(ToolTest, HomeSuppliesIdentifierAndSave) {
  game::Prefs::SetUUID("home-uuid");
  game::Prefs::SetCurrentCarID(2);
  game::Prefs::SetAccessToken("secret-bearer");
  // The tool is another process and can't see preferences held in this one's memory, so they are
  // saved before it runs.
  engine::PlayerPrefs::Save();
  game::GameData d;
  d.user.username = "Sari";
  d.user.openLevel = 4;
  ASSERT_TRUE(game::Files::SecureSave("Data_1bff4.dat", d, "home-uuid"));

  // No --uuid is given: the tool must take the identifier from the home's preferences to decrypt
  // the save.
  auto r = Tool("save decode --home '" + world.home() + "' --parse");
  EXPECT_EQ(r.rc, 0) << r.err;
  auto shown = game::RecordJson::Read<game::GameData>(r.out);
  ASSERT_TRUE(shown);
  EXPECT_EQ(*shown, d);

  r = Tool("prefs get 96be3 --home '" + world.home() + "'");
  EXPECT_EQ(r.out, "home-uuid\n");
  r = Tool("prefs get 861f7 --home '" + world.home() + "'");
  EXPECT_EQ(r.out, "2\n");
  r = Tool("prefs get e7de6 --home '" + world.home() + "'");
  EXPECT_NE(r.rc, 0);
  // Both streams are searched, so an error message that quotes the refused value fails too.
  EXPECT_EQ((r.out + r.err).find("secret-bearer"), std::string::npos);
  EXPECT_EQ(Tool("prefs get nothing --home '" + world.home() + "'").rc, 1);

  // Encoding into a home keeps the previous save as .bak.
  ASSERT_EQ(Tool("save encode --home '" + world.home() + "'", kJson).rc, 0);
  EXPECT_EQ(game::Files::SecureLoad<game::GameData>("Data_1bff4.dat.bak", "home-uuid")->user.username, "Sari");
  EXPECT_EQ(game::Files::SecureLoad<game::GameData>("Data_1bff4.dat", "home-uuid")->user.hash, "keep==");
}

TEST_F(ToolTest, LegacyDump) {
  auto r = Tool(std::string("legacy dump '") + LEGACY_FIXTURES + "/user_basic.bin'");
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out,
            R"({"class":"User","ID":7,"Tag":"0421","Avatar":3,"Username":"Budi","Money":12500.5,"Coin":42.0,)"
            R"("Exp":0.4,"OpenLevel":5,"Hash":"h4sh-abc","Inventory":[1000,1001,1002,1003,2000]})"
            "\n");
  r = Tool(std::string("legacy dump '") + LEGACY_FIXTURES + "/customdata_basic.bin'");
  EXPECT_EQ(r.out.rfind(R"({"class":"CustomData","RouteFrom":"Terminal")", 0), 0u) << r.out;

  // Keeps the first 100 bytes, so the record breaks off and must be reported as a format failure.
  std::string cut = Slurp(std::string(LEGACY_FIXTURES) + "/user_basic.bin").substr(0, 100);
  std::ofstream(dir + "/cut.bin", std::ios::binary) << cut;
  r = Tool("legacy dump '" + dir + "/cut.bin'");
  EXPECT_EQ(r.rc, 2);
  EXPECT_EQ(r.err.rfind("format failure: ", 0), 0u) << r.err;
  // Unlike save decode, which exits with 1 for an absent file, legacy dump exits with 2.
  EXPECT_EQ(Tool("legacy dump '" + dir + "/absent.bin'").rc, 2);
}

}  // namespace
