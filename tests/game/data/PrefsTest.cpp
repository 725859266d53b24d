/*
 * Pins down how Prefs maps typed settings onto the PlayerPrefs key-value store, and how Gen and
 * Game produce ids, names and clock text. The fixture gives each Prefs test its own TestWorld, so
 * the values start from their defaults. Several tests write through one of the two classes and
 * read through the other, which fixes the stored keys and formats. The access token is the
 * exception: it must stay out of the plain store.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/Application.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/testing/TestWorld.h"
#include "game/data/Game.h"
#include "game/data/Gen.h"
#include "game/data/save/Prefs.h"

namespace {

using engine::PlayerPrefs;
using game::Prefs;

class PrefsTest : public ::testing::Test {
 protected:
  // A test's clock may capture a local variable by reference, so it has to be dropped before later
  // code could call it.
  void TearDown() override { game::Gen::SetClock(nullptr); }
  engine::testing::TestWorld world;
};

TEST_F(PrefsTest, FreshStoreGivesDefaults) {
  EXPECT_EQ(Prefs::UUID(), "NEW");
  EXPECT_EQ(Prefs::AccessToken(), "NOTSET");
  EXPECT_EQ(Prefs::CurrentCarID(), 1);
  for (int v : {Prefs::LastOnline(), Prefs::DiffTime(), Prefs::VersionCode(), Prefs::LastDailyClaim(),
                Prefs::LastC1Claim(), Prefs::LastC2Claim()})
    EXPECT_EQ(v, 0);
  EXPECT_FALSE(Prefs::NeeGoogleCheck());
  for (int platformId : {2, 3, 4}) EXPECT_FALSE(Prefs::IsConnected(platformId));
}

TEST_F(PrefsTest, PropertiesUseTheirKeys) {
  Prefs::SetUUID("abc");
  Prefs::SetCurrentCarID(3);
  Prefs::SetNeeGoogleCheck(true);
  Prefs::SetLastDailyClaim(1700000000);
  EXPECT_EQ(PlayerPrefs::GetString("96be3"), "abc");
  EXPECT_EQ(PlayerPrefs::GetInt("861f7"), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("ngc"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("2fda8"), 1700000000);
  PlayerPrefs::SetInt("ngc", 2);
  EXPECT_FALSE(Prefs::NeeGoogleCheck()) << "only the value 1 means true";
}

TEST_F(PrefsTest, AccessTokenNeverReachesThePlainPrefsFile) {
  Prefs::SetAccessToken("bearer-token-xyz");
  PlayerPrefs::Save();
  EXPECT_EQ(Prefs::AccessToken(), "bearer-token-xyz");
  EXPECT_FALSE(PlayerPrefs::HasKey("e7de6"));
  // Searches the raw bytes of every regular file under the world's home, so a leak shows up
  // whichever file it went to.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(world.home())) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str().find("bearer-token-xyz"), std::string::npos) << entry.path();
  }
  world.Restart();
  EXPECT_EQ(Prefs::AccessToken(), "bearer-token-xyz");
  Prefs::SetAccessToken("NOTSET");
  EXPECT_EQ(Prefs::AccessToken(), "NOTSET");
}

TEST_F(PrefsTest, SecondFieldReads) {
  struct Case {
    const char* stored;
    int asInt;
    const char* asString;
  };
  // The value is the text between the first bar and the next: "x|7200|y" gives 7200. Without a bar
  // both reads give the default; with an empty second field the string read gives "" and the int
  // read its default. The int read takes a sign and surrounding spaces, but refuses fractions,
  // hex, trailing letters and numbers beyond int.
  const Case cases[] = {
      {"x|7200", 7200, "7200"},     {"7200", 10800, "dflt"},       {"x|7200|y", 7200, "7200"},
      {"-", 10800, "dflt"},         {"|", 10800, ""},              {"a||b", 10800, ""},
      {"a|12.5", 10800, "12.5"},    {"a|abc", 10800, "abc"},       {"a| 42 ", 42, " 42 "},
      {"a|-15", -15, "-15"},        {"a|+15", 15, "+15"},          {"a|99999999999", 10800, "99999999999"},
      {"a|0x10", 10800, "0x10"},    {"", 10800, "dflt"},           {"a|12abc", 10800, "12abc"},
  };
  for (const auto& c : cases) {
    PlayerPrefs::SetString("Game.GI", c.stored);
    EXPECT_EQ(Prefs::GetInt("Game.GI", 10800), c.asInt) << c.stored;
    EXPECT_EQ(Prefs::GetString("Game.GI", "dflt"), c.asString) << c.stored;
  }
  PlayerPrefs::DeleteKey("Game.GI");
  EXPECT_EQ(Prefs::GetInt("Game.GI", 10800), 10800);
}

TEST_F(PrefsTest, ServerTimeSetsTheClockOffset) {
  std::int64_t now = 1'700'000'000;
  game::Gen::SetClock([&now] { return now; });
  // What is kept is the difference to the local clock, (now + 30) - now = 30, so game time moves
  // on with the clock.
  EXPECT_TRUE(Prefs::SetCustomPref("ServerTime", std::to_string(now + 30)));
  EXPECT_EQ(Prefs::DiffTime(), 30);
  EXPECT_EQ(game::Game::CurrentUnixTime(), now + 30);
  now += 1;
  EXPECT_EQ(game::Game::CurrentUnixTime(), now + 30);
  EXPECT_FALSE(PlayerPrefs::HasKey("ServerTime"));

  // A refused text must leave the earlier offset of 30 alone. The last one is a whole number, but
  // too large for 32 bits.
  for (const char* bad : {"", "soon", "1.5", "17000000000"}) {
    EXPECT_FALSE(Prefs::SetCustomPref("ServerTime", bad)) << bad;
    EXPECT_EQ(Prefs::DiffTime(), 30) << bad;
  }
}

TEST_F(PrefsTest, PushedSettingsAreStoredAsSent) {
  EXPECT_TRUE(Prefs::SetCustomPref("Game.PCCM", "a|20000"));
  EXPECT_EQ(Prefs::GetInt("Game.PCCM", 10000), 20000);
  EXPECT_TRUE(Prefs::SetCustomPref("Game.PCCM", "a|25000"));
  EXPECT_EQ(Prefs::GetInt("Game.PCCM", 10000), 25000);
  // The installation's own entries are not the server's to replace.
  Prefs::SetUUID("mine");
  for (const char* key : {"96be3", "e7de6", "c32fe", "34d0d.2"}) EXPECT_FALSE(Prefs::SetCustomPref(key, "x|y")) << key;
  EXPECT_EQ(Prefs::UUID(), "mine");
  EXPECT_FALSE(Prefs::IsConnected(2));

  EXPECT_EQ(Prefs::VideoLink("https://video.example/channel"), "https://video.example/channel");
  Prefs::SetCustomPref("App.YTL", "v|https://video.example/new");
  EXPECT_EQ(Prefs::VideoLink("https://video.example/channel"), "https://video.example/new");
}

TEST_F(PrefsTest, LinkEntries) {
  // "-" means not linked, both as the default and when stored. An empty uid still counts as
  // linked.
  EXPECT_EQ(Prefs::ConnectUid(2), "-");
  Prefs::SetConnected(2, "");
  EXPECT_TRUE(Prefs::IsConnected(2));
  EXPECT_TRUE(PlayerPrefs::HasKey("34d0d.2"));
  Prefs::SetConnected(2, "-");
  EXPECT_FALSE(Prefs::IsConnected(2));
  Prefs::SetConnected(4, "apple-uid");
  EXPECT_EQ(Prefs::ConnectUid(4), "apple-uid");
  EXPECT_FALSE(Prefs::IsConnected(3));
}

TEST(Gen, TagAndUsernameRanges) {
  std::set<char> digits;
  for (int i = 0; i < 300; ++i) {
    // Upper bounds are exclusive: each pair (0, 9) draws a digit from 0 to 8. The 300 rounds draw
    // 1200 digits, enough to expect all nine.
    std::string tag = game::Gen::Tag(0, 9, 0, 9, 0, 9, 0, 9);
    ASSERT_EQ(tag.size(), 4u) << tag;
    ASSERT_EQ(tag.find('9'), std::string::npos) << tag;
    digits.insert(tag.begin(), tag.end());
    std::string name = game::Gen::Username("u", 1000, 99999);
    ASSERT_EQ(name[0], 'u');
    int n = std::stoi(name.substr(1));
    ASSERT_GE(n, 1000);
    ASSERT_LT(n, 99999);
    // 1000 to 99998 has four or five digits, plus the prefix letter.
    ASSERT_TRUE(name.size() == 5 || name.size() == 6) << name;
  }
  EXPECT_EQ(digits.size(), 9u);
  EXPECT_EQ(game::Gen::Username("p", 7, 8), "p7");
}

TEST(Gen, UuidAndClock) {
  engine::testing::TestWorld world;
  EXPECT_EQ(game::Gen::DynamicUUID().size(), 36u);
  EXPECT_NE(game::Gen::DynamicUUID(), game::Gen::DynamicUUID());
  engine::Application::SetDeviceIdProvider([] { return std::string("n/a"); });
  std::string a = game::Gen::UUID(false), b = game::Gen::UUID(false);
  EXPECT_EQ(a.size(), 36u);
  EXPECT_NE(a, b) << "no device id: a fresh random one each time";
  engine::Application::SetDeviceIdProvider([] { return std::string("device-1234"); });
  EXPECT_EQ(game::Gen::UUID(false), "device-1234");
  auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  EXPECT_LE(std::abs(game::Gen::UnixTime() - now), 2);
}

TEST(Game, HourFormat) {
  // Whole days are dropped (90000 - 86400 = 3600, one hour) and the sign is ignored. INT32_MIN
  // cannot be negated as an int; its magnitude 2147483648 leaves 11648 seconds after whole days,
  // which is 03:14:08.
  const std::pair<int, const char*> cases[] = {
      {0, "00:00:00"}, {3725, "01:02:05"}, {59, "00:00:59"}, {86399, "23:59:59"}, {90000, "01:00:00"},
      {-3725, "01:02:05"}, {INT32_MIN, "03:14:08"}, {INT32_MAX, "03:14:07"}};
  for (auto [t, text] : cases) EXPECT_EQ(game::Game::HourFormat(t), text) << t;
}

}  // namespace
