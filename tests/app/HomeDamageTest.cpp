// A player's home damaged between two starts, the ways a hand edit, a sync tool or a planted link
// damage it: the next start goes on with the same player under the same identifier.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "HomeRun.h"

namespace {

namespace fs = std::filesystem;
using namespace home_run;

const std::string kStart = "--frames 80 --fixed-dt 0.1";

struct Damage {
  const char* name;
  std::function<void(const std::string& home)> apply;
  // The odd entry at the save's name is moved aside, as it was, at the next save.
  bool saveSetAside = false;
};

// Removing first means a link at the path is replaced rather than written through, and a folder
// does not block the file. The temporary stream closes at the end of the statement, so the text is
// written out before the next start.
void Put(const std::string& path, const std::string& text) {
  fs::remove_all(path);
  std::ofstream(path, std::ios::binary) << text;
}

const Damage kDamage[] = {
    {"a typo in prefs.json", [](const std::string& h) {
       std::string text = *engine::AtomicFile::Read(h + "/config/prefs.json");
       // Goes in before the last closing brace, so {"a": 1} becomes {"a": 1, "Window.VSync": tru}:
       // the earlier entries stay whole and only the unfinished word spoils the JSON.
       text.insert(text.rfind('}'), ",\n\t\"Window.VSync\": tru");
       Put(h + "/config/prefs.json", text);
     }},
    {"junk prefs.json", [](const std::string& h) { Put(h + "/config/prefs.json", "\x7f\x45LF junk"); }},
    {"an empty prefs.json", [](const std::string& h) { Put(h + "/config/prefs.json", ""); }},
    {"prefs.json is a folder", [](const std::string& h) {
       fs::remove(h + "/config/prefs.json");
       fs::create_directory(h + "/config/prefs.json");
     }},
    {"prefs.json links to another player's prefs", [](const std::string& h) {
       // Valid JSON with another value under the same key, so a start that took its identifier
       // through the link would fail the comparison.
       Put(h + "/other.json", "{\"96be3\": \"someone-else\"}");
       fs::remove(h + "/config/prefs.json");
       fs::create_symlink(h + "/other.json", h + "/config/prefs.json");
     }},
    {"prefs.json without the identifier", [](const std::string& h) { Put(h + "/config/prefs.json", "{\"b6bde\": 326}"); }},
    {"prefs.json and its backup deleted", [](const std::string& h) {
       // With both files gone the same identifier is still expected, so it has to come from
       // elsewhere in the home.
       fs::remove(h + "/config/prefs.json");
       fs::remove(h + "/config/prefs.json.bak");
     }},
    {"the save is a folder", [](const std::string& h) {
       fs::remove(h + "/data/Data_1bff4.dat");
       fs::create_directory(h + "/data/Data_1bff4.dat");
     }, true},
    {"the save is a link", [](const std::string& h) {
       // The save's content stays reachable through the link, yet the link itself still counts as
       // the odd entry to be set aside.
       fs::rename(h + "/data/Data_1bff4.dat", h + "/kept.dat");
       fs::create_symlink(h + "/kept.dat", h + "/data/Data_1bff4.dat");
     }, true},
    {"a kill left temporaries", [](const std::string& h) {
       Put(h + "/data/.Data_1bff4.dat.tmp4999999-0", "half a sa");
       Put(h + "/config/.prefs.json.tmp4999999-1", "{\"96be3\":");
     }},
};

class HomeDamage : public ::testing::TestWithParam<Damage> {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "minibus-damage-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real path only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    home_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload reports a failed removal instead of throwing out of the teardown.
    fs::remove_all(home_, ec);
  }
  std::string home_;
};

TEST_P(HomeDamage, TheNextStartGoesOnWithTheSamePlayer) {
  ProgramRun first = Minibus(home_, kStart, 0);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  // Identifier and progress are read before the damage, as the reference for the second start.
  std::string id = PrefsIdentifier(home_);
  auto before = Progress(home_, id);
  ASSERT_TRUE(before);
  GetParam().apply(home_);

  ProgramRun next = Minibus(home_, kStart, 0);
  ASSERT_EQ(next.exitCode, 0) << next.output;
  EXPECT_EQ(PrefsIdentifier(home_), id);
  EXPECT_EQ(IdentityFileFirstLine(home_), id);
  auto after = Progress(home_, id);
  ASSERT_TRUE(after) << "no progress under " << id;
  EXPECT_EQ(*after, *before);
  for (const std::string& name : Leftovers(home_)) {
    EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    // Only the save may leave an .unreadable file; a damaged prefs.json must not.
    if (name.find(".unreadable") != std::string::npos) {
      EXPECT_EQ(name, "Data_1bff4.dat.unreadable");
    }
  }
  // Checked both ways: the file must exist for the two cases that set saveSetAside and be absent
  // for the others.
  EXPECT_EQ(engine::AtomicFile::Present(home_ + "/data/Data_1bff4.dat.unreadable"), GetParam().saveSetAside);
  EXPECT_TRUE(engine::AtomicFile::Exists(home_ + "/config/prefs.json"));
}

INSTANTIATE_TEST_SUITE_P(Home, HomeDamage, ::testing::ValuesIn(kDamage), [](const auto& info) {
  std::string name;
  // Test names may hold only letters, digits and underscores, so "junk prefs.json" becomes
  // junk_prefs_json; case names must still differ after this.
  for (char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

}  // namespace
