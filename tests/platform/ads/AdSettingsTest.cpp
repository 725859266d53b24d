/*
 * Checks how ad settings are read from JSON text and how they decide whether ads are shown.
 * FromJson takes its values from the "ads" object and returns a usable AdSettings even for bad
 * input, putting what it rejects into the caller's problems list. The tests therefore look at both
 * results: the value kept and whether a problem was reported. The shipped settings are read
 * through Load instead.
 */
#include <gtest/gtest.h>

#include "platform/ads/AdSettings.h"

using platform::ads::AdSettings;

TEST(AdSettings, ReadsEveryMember) {
  std::vector<std::string> problems;
  // The "server" member beside "ads" must be passed over without a problem.
  AdSettings s = AdSettings::FromJson(R"({"server": {"keep": 1}, "ads": {
      "bannerUnitId": "b", "interstitialUnitId": "i", "rewardedUnitIds": ["r0", "r1", "r2"],
      "testDeviceIds": ["d1", "d2", "d3", "d4", "d5"], "loadLatencySeconds": 0.25, "fill": 0.4,
      "interstitialCloseAfterSeconds": 2, "rewardedEarnAfterSeconds": 7}})",
                                      problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(s.bannerUnitId, "b");
  EXPECT_EQ(s.interstitialUnitId, "i");
  EXPECT_EQ(s.rewardedUnitIds, (std::array<std::string, 3>{"r0", "r1", "r2"}));
  EXPECT_EQ(s.testDeviceIds.size(), 5u);
  EXPECT_FLOAT_EQ(s.loadLatencySeconds, 0.25f);
  EXPECT_DOUBLE_EQ(s.fill, 0.4);
  EXPECT_FLOAT_EQ(s.interstitialCloseAfterSeconds, 2.0f);
  EXPECT_FLOAT_EQ(s.rewardedEarnAfterSeconds, 7.0f);
}

TEST(AdSettings, FillWordsAndBadValuesKeepDefaults) {
  // The default fill is 1.0, so for "always" and 1 only the problem flag tells an accepted value
  // from a rejected one. -0.1 gives 1.0, not 0.0: it falls back to the default and is not clamped.
  struct Case {
    const char* fill;
    double expected;
    bool problem;
  } cases[] = {
      {R"("always")", 1.0, false}, {R"("never")", 0.0, false}, {"0", 0.0, false},   {"1", 1.0, false},
      {"0.75", 0.75, false},       {"1.5", 1.0, true},         {"-0.1", 1.0, true}, {R"("sometimes")", 1.0, true},
      {"null", 1.0, true},
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems;
    // The fill text is pasted in as raw JSON, so the word cases carry their own quotes.
    AdSettings s = AdSettings::FromJson(std::string(R"({"ads": {"fill": )") + c.fill + "}}", problems);
    EXPECT_DOUBLE_EQ(s.fill, c.expected) << c.fill;
    EXPECT_EQ(!problems.empty(), c.problem) << c.fill;
  }
}

TEST(AdSettings, WrongShapesAreReportedAndIgnored) {
  std::vector<std::string> problems;
  AdSettings s = AdSettings::FromJson(
      R"({"ads": {"bannerUnitId": 5, "rewardedUnitIds": ["a", "b"], "testDeviceIds": [1], "loadLatencySeconds": -1}})",
      problems);
  // One problem for each bad member: a number as id, two rewarded ids where three are needed, a
  // number among the device ids, a negative latency.
  EXPECT_EQ(problems.size(), 4u);
  AdSettings defaults;
  EXPECT_EQ(s.bannerUnitId, defaults.bannerUnitId);
  EXPECT_EQ(s.rewardedUnitIds, defaults.rewardedUnitIds);
  EXPECT_FLOAT_EQ(s.loadLatencySeconds, defaults.loadLatencySeconds);

  problems.clear();
  AdSettings::FromJson("not json", problems);
  EXPECT_EQ(problems.size(), 1u);
  problems.clear();
  AdSettings::FromJson(R"({"other": 1})", problems);
  EXPECT_TRUE(problems.empty()) << "a file without ads uses the defaults quietly";
}

TEST(AdSettings, ShippedSettingsRead) {
  AdSettings s = AdSettings::Load();
  EXPECT_EQ(s.testDeviceIds.size(), 5u);
  EXPECT_NE(s.rewardedUnitIds[0], s.rewardedUnitIds[1]);
  EXPECT_NE(s.rewardedUnitIds[1], s.rewardedUnitIds[2]);
}

TEST(AdSettings, InterstitialsAndBannersAreOffOnTheDesktopUnlessTurnedOn) {
  // In the browser both kinds show even with the flags set to false; the flags count only on the
  // desktop.
  struct Case {
    const char* ads;
    bool browser;
    bool shown;
  } cases[] = {
      {"{}", false, false},
      {"{}", true, true},
      {R"({"interstitialsOnDesktop": true, "bannersOnDesktop": true})", false, true},
      {R"({"interstitialsOnDesktop": false, "bannersOnDesktop": false})", true, true},
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems;
    AdSettings s = AdSettings::FromJson(std::string(R"({"ads": )") + c.ads + "}", problems);
    EXPECT_TRUE(problems.empty()) << c.ads;
    EXPECT_EQ(s.InterstitialsShown(c.browser), c.shown) << c.ads << " browser " << c.browser;
    EXPECT_EQ(s.BannersShown(c.browser), c.shown) << c.ads << " browser " << c.browser;
  }
  std::vector<std::string> problems;
  AdSettings s = AdSettings::FromJson(R"({"ads": {"bannersOnDesktop": "yes"}})", problems);
  EXPECT_FALSE(s.bannersOnDesktop);
  // The string "yes" is not taken as true, and the problem names the member by its full path.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("ads.bannersOnDesktop"), std::string::npos);
}
