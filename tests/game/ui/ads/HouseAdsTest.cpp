/*
 * Drives the house ads through load, show, reward, close and destroy on simulated time. Settings,
 * fill counts and initialization are static state behind HouseAds, so the fixture resets them
 * around each test and gives its own fill and latency. A load answers through a callback after the
 * latency, and showing an ad puts a panel under "HouseAds" that the tests find by path and tap.
 * Timed checks sit just before and just after a threshold, so changing a duration in the ads means
 * changing the matching pair of waits here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "game/ui/ads/HouseAdHost.h"
#include "game/ui/ads/HouseAds.h"
#include "game/ui/ads/HouseBanner.h"
#include "game/ui/ads/HouseInterstitial.h"
#include "game/ui/ads/HouseRewarded.h"

namespace ads = game::ads;
namespace pads = platform::ads;

namespace {
class HouseAds : public ::testing::Test {
 protected:
  void SetUp() override { Use(1.0); }
  void TearDown() override { ads::HouseAds::Reset(); }

  // Reset comes first, so a second call within a test also restarts the request counts; the fill
  // pattern test depends on that. A fill of 1 answers requests with an ad, 0 with no fill.
  void Use(double fill, float latency = 0.5f) {
    ads::HouseAds::Reset();
    pads::AdSettings s;
    s.fill = fill;
    s.loadLatencySeconds = latency;
    ads::HouseAds::SetSettings(s);
  }

  // Runs frames until the callback delivers an ad, for at most two seconds, so the latency has to
  // stay below that. The callback drops the error, so no fill and no answer both come back as null
  // and callers must check the pointer before use.
  template <class House, class Ad>
  std::shared_ptr<Ad> LoadNow(const std::string& unit = "unit") {
    std::shared_ptr<Ad> got;
    House::Load(unit, pads::AdRequest{}, [&](std::shared_ptr<Ad> ad, std::optional<pads::AdError>) { got = ad; });
    world_.RunUntil([&] { return got != nullptr; }, 2.0f);
    return got;
  }

  bool Showing(const char* path) {
    auto* go = world_.Find(path);
    return go && engine::UI::IsShowing(*go);
  }

  engine::testing::TestWorld world_;
};
}  // namespace

TEST_F(HouseAds, LoadsAnswerAfterTheLatencyWithAdOrNoFill) {
  std::shared_ptr<pads::InterstitialAd> ad;
  std::optional<pads::AdError> error;
  int answers = 0;
  ads::HouseInterstitial::Load("unit", {}, [&](auto a, auto e) {
    ad = a;
    error = e;
    ++answers;
  });
  // With a latency of 0.5 s, 0.4 s is too early and 0.4 + 0.2 = 0.6 s is late enough. Counting the
  // answers also catches a callback that runs twice.
  world_.RunSeconds(0.4f);
  EXPECT_EQ(answers, 0);
  world_.RunSeconds(0.2f);
  ASSERT_EQ(answers, 1);
  ASSERT_TRUE(ad);
  EXPECT_FALSE(error);
  EXPECT_TRUE(ad->CanShowAd());

  Use(0.0);
  answers = 0;
  ads::HouseRewarded::Load("unit", {}, [&](auto a, auto e) {
    EXPECT_FALSE(a);
    error = e;
    ++answers;
  });
  world_.RunSeconds(0.6f);
  ASSERT_EQ(answers, 1);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, pads::AdError::kNoFill);
}

TEST_F(HouseAds, LoadsGoOnWhileTheGameClockStands) {
  // At scale zero scaled time stands still, so the answer can only arrive if the latency is
  // counted in unscaled time.
  engine::Time::SetTimeScale(0.0f);
  auto ad = LoadNow<ads::HouseInterstitial, pads::InterstitialAd>();
  // TearDown leaves the time scale alone, so it is put back here, ahead of the check.
  engine::Time::SetTimeScale(1.0f);
  EXPECT_TRUE(ad);
}

TEST_F(HouseAds, PartialFillIsTheSameOnEveryRun) {
  auto pattern = [] {
    std::string p;
    // Each call moves the unit's sequence on by one, so a pattern depends on how many requests
    // came before it.
    for (int i = 0; i < 64; ++i) p += ads::HouseAds::NextRequestFills("unit-a") ? '1' : '0';
    return p;
  };
  Use(0.5);
  std::string first = pattern();
  Use(0.5);
  EXPECT_EQ(pattern(), first);
  int filled = static_cast<int>(std::count(first.begin(), first.end(), '1'));
  // Half of 64 is 32; the bounds accept 17 to 47, enough to catch a sequence stuck on one answer
  // without fixing the exact pattern.
  EXPECT_GT(filled, 16);
  EXPECT_LT(filled, 48);
}

TEST_F(HouseAds, ANewWorldStartsAsAFreshProcessWithoutAReset) {
  auto pattern = [] {
    std::string p;
    for (int i = 0; i < 32; ++i) p += ads::HouseAds::NextRequestFills("unit-a") ? '1' : '0';
    return p;
  };
  Use(0.5);
  std::string first = pattern();
  // Initializing and running frames gives the old world both a host and the initialized flag, so
  // the checks after the restart have something to lose.
  ads::HouseAds::Initialize({});
  world_.RunFrames(2);
  ASSERT_TRUE(ads::HouseAds::initialized());
  ASSERT_TRUE(ads::HouseAdHost::Find());
  world_.Restart();
  EXPECT_EQ(ads::HouseAdHost::Find(), nullptr) << "the last world's host is gone with it";
  EXPECT_FALSE(ads::HouseAds::initialized());
  pads::AdSettings s;
  s.fill = 0.5;
  // The fill is set directly and not through Use, whose Reset would restart the counts and hide
  // whether the new world did it.
  ads::HouseAds::SetSettings(s);
  EXPECT_EQ(pattern(), first) << "the request counts began again at zero";
}

TEST_F(HouseAds, InterstitialCloseButtonAppearsAfterThreeSeconds) {
  auto ad = LoadNow<ads::HouseInterstitial, pads::InterstitialAd>();
  ASSERT_TRUE(ad);
  int opened = 0, closed = 0;
  ad->onAdFullScreenContentOpened.AddListener([&] { ++opened; });
  ad->onAdFullScreenContentClosed.AddListener([&] { ++closed; });
  ad->Show();
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(ad->CanShowAd());
  // The button is still missing at 2.8 s, so the tap fails; at 2.8 + 0.3 = 3.1 s it succeeds. The
  // close event runs within the tap, while the panel is looked for only after another frame.
  world_.RunSeconds(2.8f);
  EXPECT_TRUE(Showing("HouseAds/Interstitial"));
  EXPECT_FALSE(world_.Tap("HouseAds/Interstitial/btnClose"));
  world_.RunSeconds(0.3f);
  ASSERT_TRUE(world_.Tap("HouseAds/Interstitial/btnClose"));
  EXPECT_EQ(closed, 1);
  world_.RunFrames(1);
  EXPECT_EQ(world_.Find("HouseAds/Interstitial"), nullptr);
}

// What a program (the autopilot) calls instead of reaching into the panels: the same close a
// press gives, and only once the close button shows.
TEST_F(HouseAds, DismissClosesOnlyAnAdWhoseCloseButtonShows) {
  auto ad = LoadNow<ads::HouseInterstitial, pads::InterstitialAd>();
  ASSERT_TRUE(ad);
  int closed = 0;
  ad->onAdFullScreenContentClosed.AddListener([&] { ++closed; });
  ad->Show();
  ads::HouseAdHost* host = ads::HouseAdHost::Find();
  ASSERT_TRUE(host);
  // One second is inside the three-second countdown; 1.0 + 2.5 = 3.5 s is past it. The return
  // value is the number of ads closed, which is why a repeated call gives 0.
  world_.RunSeconds(1.0f);
  EXPECT_EQ(host->DismissShowing(), 0) << "still counting down";
  EXPECT_TRUE(Showing("HouseAds/Interstitial"));
  world_.RunSeconds(2.5f);
  EXPECT_EQ(host->DismissShowing(), 1);
  EXPECT_EQ(closed, 1) << "the ad reports its close, as after a press";
  EXPECT_EQ(host->DismissShowing(), 0) << "nothing left to close";
  world_.RunFrames(1);
  EXPECT_EQ(world_.Find("HouseAds/Interstitial"), nullptr);
}

TEST_F(HouseAds, RewardedEarnsAfterFiveSecondsAndMayBeClosedEarly) {
  auto watched = LoadNow<ads::HouseRewarded, pads::RewardedAd>();
  ASSERT_TRUE(watched);
  int rewards = 0, closed = 0;
  watched->onAdFullScreenContentClosed.AddListener([&] { ++closed; });
  watched->Show([&](const pads::Reward&) { ++rewards; });
  // The reward falls between 4.8 s and 4.8 + 0.3 = 5.1 s. It does not close the ad: the panel
  // stays up until its button is tapped.
  world_.RunSeconds(4.8f);
  EXPECT_EQ(rewards, 0);
  world_.RunSeconds(0.3f);
  EXPECT_EQ(rewards, 1);
  world_.RunSeconds(2.0f);
  EXPECT_EQ(rewards, 1) << "the reward is paid once";
  ASSERT_TRUE(world_.Tap("HouseAds/Rewarded/btnClose"));
  EXPECT_EQ(closed, 1);
  // Gives the closed panel a frame to go, so the next path lookup finds the second ad's panel.
  world_.RunFrames(1);

  auto skipped = LoadNow<ads::HouseRewarded, pads::RewardedAd>();
  ASSERT_TRUE(skipped);
  rewards = closed = 0;
  skipped->onAdFullScreenContentClosed.AddListener([&] { ++closed; });
  skipped->Show([&](const pads::Reward&) { ++rewards; });
  // Unlike the interstitial, this close button already works after one second. The six seconds
  // that follow carry the clock past the five-second mark, showing that closing early cancels the
  // reward for good.
  world_.RunSeconds(1.0f);
  ASSERT_TRUE(world_.Tap("HouseAds/Rewarded/btnClose"));
  world_.RunSeconds(6.0f);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(rewards, 0);
}

TEST_F(HouseAds, ShowingTwiceOrOverAnotherAdFailsInALaterFrame) {
  auto first = LoadNow<ads::HouseInterstitial, pads::InterstitialAd>();
  auto second = LoadNow<ads::HouseRewarded, pads::RewardedAd>();
  ASSERT_TRUE(first && second);
  std::vector<int> failures;
  second->onAdFullScreenContentFailed.AddListener([&](const pads::AdError& e) { failures.push_back(e.code); });
  // The interstitial takes the screen first, so the rewarded ad is the one refused. Its error is
  // queued for the next frame, which lets a caller finish its own work after Show before the
  // failure handler runs.
  first->Show();
  second->Show({});
  EXPECT_TRUE(failures.empty()) << "failure events never run inside Show";
  world_.RunFrames(1);
  EXPECT_EQ(failures, std::vector<int>{pads::AdError::kAnotherAdShowing});
  EXPECT_TRUE(second->CanShowAd()) << "a failed opening does not use the ad up";

  // Closing the first ad frees the screen, so its second Show can fail only for having been used,
  // not because another ad is up.
  world_.RunSeconds(3.1f);
  ASSERT_TRUE(world_.Tap("HouseAds/Interstitial/btnClose"));
  int again = 0;
  first->onAdFullScreenContentFailed.AddListener([&](const pads::AdError& e) {
    EXPECT_EQ(e.code, pads::AdError::kAlreadyShown);
    ++again;
  });
  first->Show();
  world_.RunFrames(1);
  EXPECT_EQ(again, 1);
}

TEST_F(HouseAds, DestroyWhileShowingTakesThePanelAwayWithoutAClose) {
  auto ad = LoadNow<ads::HouseInterstitial, pads::InterstitialAd>();
  ASSERT_TRUE(ad);
  int closed = 0;
  ad->onAdFullScreenContentClosed.AddListener([&] { ++closed; });
  ad->Show();
  world_.RunFrames(1);
  // Destroy is the owner's own act, so no close event is sent; code that waits for a close to
  // carry on must not count on one here.
  ad->Destroy();
  world_.RunFrames(1);
  EXPECT_EQ(world_.Find("HouseAds/Interstitial"), nullptr);
  EXPECT_EQ(closed, 0);
  auto next = LoadNow<ads::HouseRewarded, pads::RewardedAd>();
  ASSERT_TRUE(next);
  next->Show({});
  world_.RunFrames(1);
  EXPECT_TRUE(Showing("HouseAds/Rewarded")) << "the screen is free for the next ad";
}

TEST_F(HouseAds, BannerShowsAtItsPositionOnceLoadedAndHides) {
  struct Case {
    pads::AdPosition position;
    glm::vec2 anchor;
  } cases[] = {
      {pads::AdPosition::Top, {0.5f, 1}},       {pads::AdPosition::Bottom, {0.5f, 0}},
      {pads::AdPosition::TopLeft, {0, 1}},      {pads::AdPosition::TopRight, {1, 1}},
      {pads::AdPosition::BottomLeft, {0, 0}},   {pads::AdPosition::BottomRight, {1, 0}},
      {pads::AdPosition::Center, {0.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    // A new banner is made for each position, and the Destroy at the end of the loop removes its
    // strip before the next one is built.
    auto banner = std::make_shared<ads::HouseBanner>("banner", pads::AdSize::Banner(), c.position);
    int loaded = 0;
    banner->onBannerAdLoaded.AddListener([&] { ++loaded; });
    banner->LoadAd({});
    world_.RunFrames(1);
    EXPECT_FALSE(banner->strip()->activeSelf()) << "nothing shows before an ad has loaded";
    world_.RunSeconds(0.6f);
    ASSERT_EQ(loaded, 1);
    auto* rt = banner->strip()->GetComponent<engine::RectTransform>();
    // Anchor and pivot share one point, so the strip's own corner or edge sits on the same corner
    // or edge of its parent. TopLeft, for example, is {0, 1} for both, which keeps the strip
    // inside whatever its size.
    EXPECT_EQ(rt->anchorMin, c.anchor);
    EXPECT_EQ(rt->pivot, c.anchor);
    EXPECT_TRUE(engine::UI::IsShowing(*banner->strip()));
    banner->Hide();
    EXPECT_FALSE(banner->strip()->activeSelf());
    banner->Show();
    EXPECT_TRUE(banner->strip()->activeSelf());
    banner->Destroy();
    EXPECT_EQ(banner->strip(), nullptr);
  }
}

TEST_F(HouseAds, BannerDroppedBeforeItsAnswerIsForgotten) {
  Use(0.0);
  auto banner = std::make_shared<ads::HouseBanner>("banner", pads::AdSize::Banner(), pads::AdPosition::Top);
  int failed = 0;
  banner->onBannerAdLoadFailed.AddListener([&](const pads::AdError&) { ++failed; });
  banner->LoadAd({});
  // The first load runs to its end to show that a living banner does hear about no fill. Only then
  // is a second load started and its owner dropped.
  world_.RunSeconds(0.6f);
  EXPECT_EQ(failed, 1);
  banner->LoadAd({});
  // This is the last shared pointer held here, so the banner dies while its request is still
  // waiting; the pending request must not keep it alive.
  banner.reset();
  world_.RunSeconds(0.6f);  // the answer finds no banner and does nothing
  world_.RunFrames(1);
  EXPECT_EQ(world_.Find("HouseAds/Banner"), nullptr);
}
