/*
 * Checks when the ad manager loads interstitials, rewarded videos and banners, and when it runs
 * the action a caller hands it. HouseAds answers the loads with the latency and fill that the
 * fixture sets, so the tests step the world to just before or just after a moment and look at what
 * the manager holds. The settings go to HouseAds and not to the manager, so a change made during a
 * test governs the loads still to come.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/UI.h"
#include "game/ui/AdsManager.h"
#include "game/ui/GlobalUI.h"
#include "game/ui/ads/HouseAds.h"
#include "game/ui/ads/HouseBanner.h"
#include "platform/ads/AdService.h"

namespace ads = platform::ads;
using game::AdsManager;

namespace {
// Gives null for an empty pointer or another kind of banner. The result is borrowed: the shared
// pointer passed in must outlive its use.
game::ads::HouseBanner* House(const std::shared_ptr<ads::BannerView>& banner) {
  return dynamic_cast<game::ads::HouseBanner*>(banner.get());
}

class AdsManagerTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The settings must be in place before the manager exists, since its first frame already
    // starts the ads.
    Settings(1.0);
    ui = &game::GlobalUI::Create();
    ui->HideLoading();
    manager = &engine::GameObject::Create("AdsManager").AddComponent<AdsManager>();
    world.RunFrames(1);
  }
  // Replaces all the settings at once. A fill of 1 makes each load succeed and 0 makes each one
  // fail.
  void Settings(double fill, bool betweenScreens = true) {
    ads::AdSettings s;
    s.interstitialsOnDesktop = betweenScreens;  // the ad flow as the browser build has it
    s.bannersOnDesktop = betweenScreens;
    s.interstitialUnitId = "inter";
    s.rewardedUnitIds = {"r0", "r1", "r2"};
    s.bannerUnitId = "banner";
    // Explains the waits of 0.6 s in the tests: a load is answered after 0.5 s, with a little to
    // spare for frame steps.
    s.loadLatencySeconds = 0.5f;
    s.fill = fill;
    game::ads::HouseAds::SetSettings(s);
  }
  // Start-up loads: the interstitial 3 s and the rewarded video 6 s after the SDK is ready.
  void WaitForStartupLoads() { world.RunSeconds(7.0f); }

  game::GlobalUI* ui = nullptr;
  AdsManager* manager = nullptr;
};
}  // namespace

TEST_F(AdsManagerTest, StartsTheSdkAndLoadsBothAdsOnSchedule) {
  EXPECT_EQ(AdsManager::In(engine::World::Get().context()), manager);
  world.RunFrames(2);
  EXPECT_TRUE(game::ads::HouseAds::initialized());
  EXPECT_TRUE(game::ads::HouseAds::raiseAdEventsOnMainThread());
  // The interstitial is due at 3 + 0.5 = 3.5 s, so it is absent at 3.4 s and present at 3.6 s. The
  // rewarded video is due at 6.5 s, and the last step reaches 6.6 s.
  world.RunSeconds(3.4f);
  EXPECT_FALSE(manager->interstitial()) << "asked at 3 s, answered half a second later";
  world.RunSeconds(0.2f);
  EXPECT_TRUE(manager->interstitial());
  EXPECT_FALSE(manager->rewarded());
  world.RunSeconds(3.0f);
  ASSERT_TRUE(manager->rewarded());
  EXPECT_EQ(manager->rewarded()->adUnitId(), "r0");
  // The index already points at the unit for the next load, not at the one just loaded.
  EXPECT_EQ(manager->nextRewardedUnit(), 1);
  // The manager must survive a scene change, because its loaded ads and its place in the rotation
  // live in it.
  ASSERT_TRUE(world.LoadScene("UiTestNext"));
  EXPECT_EQ(AdsManager::In(engine::World::Get().context()), manager);
}

// Only the fixture's first frame has run, so no interstitial has loaded yet. The action has to run
// inside ShowInter itself, as no frame follows before the check.
TEST_F(AdsManagerTest, InterstitialNotReadyRunsTheActionAtOnce) {
  int ran = 0;
  manager->ShowInter([&] { ++ran; });
  EXPECT_EQ(ran, 1);
  manager->ShowInter({});  // no action: nothing to run, nothing breaks
}

TEST_F(AdsManagerTest, InterstitialRunsTheActionOnlyAfterItClosesThenReloads) {
  WaitForStartupLoads();
  // Kept so that the ad loaded after closing can be told apart from this one.
  auto shown = manager->interstitial();
  ASSERT_TRUE(shown);
  int ran = 0;
  manager->ShowInter([&] { ++ran; });
  // Long enough for the countdown to end and the close button to accept a tap, yet the action must
  // still be waiting.
  world.RunSeconds(3.1f);
  EXPECT_EQ(ran, 0);
  ASSERT_TRUE(world.Tap("HouseAds/Interstitial/btnClose"));
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(manager->interstitial()) << "the shown ad is gone; a new one is loading";
  world.RunSeconds(0.6f);
  ASSERT_TRUE(manager->interstitial());
  EXPECT_NE(manager->interstitial(), shown);
  EXPECT_TRUE(manager->interstitial()->CanShowAd());
}

TEST_F(AdsManagerTest, InterstitialThatCannotOpenStillLetsTheCallerGoOn) {
  WaitForStartupLoads();
  // The video takes the full screen, so the loaded interstitial is refused when it tries to open.
  // The action must then run through the failure path, or the caller's screen change would hang.
  manager->ShowRewardedAd({});  // the screen is taken
  int ran = 0;
  manager->ShowInter([&] { ++ran; });
  world.RunFrames(1);
  EXPECT_EQ(ran, 1);
  EXPECT_NE(engine::Log::Captured().find("Interstitial ad failed to open full screen content with error : "),
            std::string::npos);
}

TEST_F(AdsManagerTest, InterstitialLoadFailureIsLoggedAndNotRetried) {
  // The manager has started but does not ask until 3 s, so this change still reaches that load.
  // Its failure arrives at 3.5 s, within the 4 s waited.
  Settings(0.0);
  world.RunSeconds(4.0f);
  EXPECT_FALSE(manager->interstitial());
  EXPECT_NE(engine::Log::Captured().find("interstitial ad failed to load an ad with error : "), std::string::npos);
  int ran = 0;
  manager->ShowInter([&] { ++ran; });
  EXPECT_EQ(ran, 1);
}

TEST_F(AdsManagerTest, RewardedLoadsRotateOverTheThreeUnitsWhetherOrNotTheyFill) {
  for (double fill : {1.0, 0.0}) {
    Settings(fill);
    // A fresh wrapper for each fill: its rotation starts at the first unit.
    engine::DestroyImmediate(manager->gameObject());
    manager = &engine::GameObject::Create("AdsManager").AddComponent<AdsManager>();
    world.RunFrames(1);
    std::vector<std::string> units;
    // Four loads over three units show the wrap: the indexes go 0, 1, 2 and back to 0.
    for (int i = 0; i < 4; ++i) {
      // Read before the load, because LoadRewardedAd moves the index on.
      units.push_back(manager->rewardedUnitIds()[manager->nextRewardedUnit()]);
      manager->LoadRewardedAd();
      // Four waits add up to 2.4 s, well before the manager's own load at 6 s, which would
      // otherwise take a turn in the rotation.
      world.RunSeconds(0.6f);
      if (fill > 0) {
        ASSERT_TRUE(manager->rewarded());
        EXPECT_EQ(manager->rewarded()->adUnitId(), units.back());
      } else {
        EXPECT_FALSE(manager->rewarded());
      }
    }
    EXPECT_EQ(units, (std::vector<std::string>{"r0", "r1", "r2", "r0"})) << fill;
  }
}

TEST_F(AdsManagerTest, NoRewardedVideoShowsTheToastAndNeverRunsTheAction) {
  int ran = 0;
  manager->ShowRewardedAd([&] { ++ran; });
  EXPECT_TRUE(Showing("GlobalUI/windowToast"));
  EXPECT_EQ(ui->parts().textToast->text, "The video could not be loaded. Try again later.");
  // Runs past 6.5 s, when the scheduled video arrives, to show that a late video does not revive
  // the refused request.
  world.RunSeconds(8.0f);
  EXPECT_EQ(ran, 0);
}

TEST_F(AdsManagerTest, WatchedRewardedVideoRunsTheActionAndLoadsTheNext) {
  WaitForStartupLoads();
  ASSERT_TRUE(manager->rewarded());
  int ran = 0;
  manager->ShowRewardedAd([&] { ++ran; });
  // The reward is earned while the ad is still open, so the action has run before the close button
  // is tapped.
  world.RunSeconds(5.1f);
  EXPECT_EQ(ran, 1);
  ASSERT_TRUE(world.Tap("HouseAds/Rewarded/btnClose"));
  EXPECT_NE(engine::Log::Captured().find("Rewarded ad full screen content closed."), std::string::npos);
  world.RunSeconds(0.6f);
  ASSERT_TRUE(manager->rewarded());
  // The start-up load used r0, so the next one takes r1.
  EXPECT_EQ(manager->rewarded()->adUnitId(), "r1");
  EXPECT_EQ(ran, 1);
}

TEST_F(AdsManagerTest, ClosingEarlyGivesNoRewardButLoadsTheNext) {
  WaitForStartupLoads();
  int ran = 0;
  manager->ShowRewardedAd([&] { ++ran; });
  world.RunSeconds(2.0f);
  ASSERT_TRUE(world.Tap("HouseAds/Rewarded/btnClose"));
  // Together with the 2 s watched this passes the full length of the video, so a reward still
  // being timed after the close would show up.
  world.RunSeconds(6.0f);
  EXPECT_EQ(ran, 0);
  ASSERT_TRUE(manager->rewarded());
  EXPECT_TRUE(manager->rewarded()->CanShowAd());
}

TEST_F(AdsManagerTest, BannerCallsBeforeAnyBannerDoNothing) {
  manager->ShowBanner();
  manager->HideBanner();
  manager->DestroyBanner();
  world.RunSeconds(1.0f);
  EXPECT_FALSE(manager->banner());
  EXPECT_EQ(world.Find("HouseAds/Banner"), nullptr);
}

TEST_F(AdsManagerTest, InitBannerReplacesTheBannerAtTheNewPosition) {
  manager->InitBanner(ads::AdPosition::BottomLeft);
  auto first = manager->banner();
  world.RunSeconds(0.6f);
  ASSERT_TRUE(House(first)->strip());
  EXPECT_TRUE(engine::UI::IsShowing(*House(first)->strip()));
  manager->InitBanner(ads::AdPosition::Top);
  // The test's own shared pointer keeps the replaced banner alive, so it can still be asked
  // whether it was destroyed.
  EXPECT_TRUE(House(first)->isDestroyed());
  EXPECT_EQ(manager->banner()->position(), ads::AdPosition::Top);
  // Called before the new banner's load is answered, so the manager or banner has to remember the
  // wish until the strip exists.
  manager->HideBanner();
  world.RunSeconds(0.6f);
  EXPECT_FALSE(House(manager->banner())->strip()->activeSelf()) << "hidden at once stays hidden when it loads";
  manager->ShowBanner();
  EXPECT_TRUE(engine::UI::IsShowing(*House(manager->banner())->strip()));
  manager->DestroyBanner();
  EXPECT_FALSE(manager->banner());
  manager->HideBanner();
  manager->InitBanner(ads::AdPosition::Center);
  world.RunSeconds(0.6f);  // left on the screen: the world's teardown takes it down cleanly
}

TEST_F(AdsManagerTest, DesktopDefaultsShowNoInterstitialOrBannerButRewardedOnRequest) {
  if (ads::AdSettings::kBrowserBuild) GTEST_SKIP() << "the browser build always shows them";
  // Set before the load at 3 s, so the manager never asks for an interstitial.
  Settings(1.0, false);
  WaitForStartupLoads();
  EXPECT_FALSE(manager->interstitial()) << "none is even loaded";
  int ran = 0;
  manager->ShowInter([&] { ++ran; });
  EXPECT_EQ(ran, 1) << "the screen change goes on at once";
  EXPECT_EQ(world.Find("HouseAds/Interstitial"), nullptr);
  manager->InitBanner(ads::AdPosition::BottomLeft);
  manager->ShowBanner();
  world.RunSeconds(1.0f);
  EXPECT_FALSE(manager->banner());
  EXPECT_EQ(world.Find("HouseAds/Banner"), nullptr);

  ASSERT_TRUE(manager->rewarded()) << "rewarded videos stay, for when the player asks";
  int rewards = 0;
  manager->ShowRewardedAd([&] { ++rewards; });
  world.RunSeconds(5.5f);
  EXPECT_EQ(rewards, 1);
}

TEST_F(AdsManagerTest, EscClosesAFullScreenAdOnceItsCloseButtonShows) {
  WaitForStartupLoads();
  int ran = 0;
  manager->ShowInter([&] { ++ran; });
  // Lets the ad come up before the key is pressed.
  world.RunFrames(1);
  world.Key(engine::KeyCode::Escape);
  EXPECT_EQ(ran, 0) << "still counting down: Esc does nothing yet";
  EXPECT_TRUE(manager->EscapeBelongsToAds()) << "and the windows under it leave the key alone";
  world.RunSeconds(3.1f);
  world.Key(engine::KeyCode::Escape);
  EXPECT_EQ(ran, 1);
  // Accepts either outcome of closing: the object is gone, or it is there but not showing.
  EXPECT_FALSE(world.Find("HouseAds/Interstitial") && engine::UI::IsShowing(*world.Find("HouseAds/Interstitial")));

  world.RunSeconds(0.6f);
  int rewards = 0;
  manager->ShowRewardedAd([&] { ++rewards; });
  world.RunFrames(2);
  // Unlike the interstitial, the rewarded video can be closed after two frames; leaving early just
  // costs the reward.
  world.Key(engine::KeyCode::Escape);
  EXPECT_FALSE(manager->EscapeBelongsToAds()) << "closed: the next Esc is the game's again";
  EXPECT_EQ(rewards, 0) << "closed early, no reward";
}
