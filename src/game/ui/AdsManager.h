#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Context.h"
#include "engine/Object.h"
#include "platform/ads/AdService.h"
#include "platform/ads/AdTypes.h"

namespace game {

// The game's one way to show adverts: a banner at a chosen position, an interstitial between
// screens that lets the caller go on once it closes (or at once when none is ready), and a
// rewarded video whose reward runs the caller's action. Ads are loaded ahead of time, reloaded
// after each showing, and the rewarded video rotates over three ad units. Persistent; reach it
// through the world's context.
class AdsManager : public engine::Component {
 public:
  using Action = std::function<void()>;
  // The key of the toast shown when no rewarded video can be shown.
  static constexpr const char* kNoRewardedAdKey = "ads.no_rewarded";
  static constexpr float kFirstInterstitialLoad = 3.0f;
  static constexpr float kFirstRewardedLoad = 6.0f;

  // The live wrapper of `ctx`, or null before the start-up scene made it.
  static AdsManager* In(engine::Context& ctx) { return ctx.Get<engine::Ref<AdsManager>>().get(); }

  // The ads it holds now, null when none is loaded (or, for the banner, made).
  const std::shared_ptr<platform::ads::BannerView>& banner() const { return bannerView_; }
  const std::shared_ptr<platform::ads::InterstitialAd>& interstitial() const { return interstitialAd_; }
  const std::shared_ptr<platform::ads::RewardedAd>& rewarded() const { return rewardedAd_; }
  // The rewarded units it takes in turn, and which one the next load asks.
  const std::array<std::string, 3>& rewardedUnitIds() const { return rewardIds_; }
  int nextRewardedUnit() const { return rewardIdIndex_; }

  // Replaces any banner with a new one at `position` and requests an ad for it.
  void InitBanner(platform::ads::AdPosition position);
  // Nothing happens without a banner.
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();

  // Shows the interstitial when one is ready and runs `action` once the player closes it;
  // otherwise runs `action` at once.
  void ShowInter(Action action);
  // Shows the rewarded video; `onRewardedAction` runs when the reward is earned. Without a
  // video ready: a toast, and the action never runs.
  void ShowRewardedAd(Action onRewardedAction);

  void LoadInterstitial();
  void LoadRewardedAd();

  // Closes what a press of the close button of each full-screen ad on the screen would, where
  // that button shows. Returns how many closed.
  int CloseClosableAds();
  // Esc belongs to a full-screen ad while one shows (it is the ad's close button, once that shows),
  // and in the frame where it closed one: the windows under the ad leave that press alone.
  bool EscapeBelongsToAds();
  // Whether this build shows interstitials and banners (rewarded videos show whenever asked for).
  bool interstitialsOn();
  bool bannersOn();
  // How far, in canvas units, a banner reaches in from the screen's edge it sits on, and how wide
  // it is along that edge; zero while this build shows no banners. Screens keep their controls
  // out of that strip whether or not an ad has loaded into it yet, so nothing jumps.
  glm::vec2 bannerReserve();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  platform::ads::AdService& service();

  std::shared_ptr<platform::ads::BannerView> bannerView_;
  std::array<std::string, 3> rewardIds_;
  int rewardIdIndex_ = 0;
  std::shared_ptr<platform::ads::InterstitialAd> interstitialAd_;
  std::shared_ptr<platform::ads::RewardedAd> rewardedAd_;
  double escapeTakenAt_ = -1;
};

}  // namespace game
