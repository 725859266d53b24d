#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "platform/ads/AdSettings.h"
#include "platform/ads/AdTypes.h"

namespace platform::ads {

// A banner strip at one of the SDK's fixed positions. It shows once an ad has loaded into it,
// unless hidden; Destroy takes it off the screen for good.
class BannerView {
 public:
  virtual ~BannerView() = default;
  engine::Event<> onBannerAdLoaded;
  engine::Event<const AdError&> onBannerAdLoadFailed;

  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
  virtual AdPosition position() const = 0;
  virtual bool isLoaded() const = 0;
};

// What interstitial and rewarded ads share: a loaded ad can be shown once, and the events tell
// how the showing went.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  engine::Event<> onAdFullScreenContentOpened;
  engine::Event<> onAdFullScreenContentClosed;
  engine::Event<const AdError&> onAdFullScreenContentFailed;

  virtual const std::string& adUnitId() const = 0;
  // Loaded, not yet shown and not destroyed.
  virtual bool CanShowAd() const = 0;
  virtual void Destroy() = 0;
};

// A full-screen ad shown between screens.
class InterstitialAd : public virtual FullScreenAd {
 public:
  virtual void Show() = 0;
};

// A full-screen ad that pays a reward once watched long enough; closed early, it pays nothing.
class RewardedAd : public virtual FullScreenAd {
 public:
  // `onUserEarnedReward` runs at most once.
  virtual void Show(std::function<void(const Reward&)> onUserEarnedReward) = 0;
};

// The advertising SDK as the game uses it: whatever serves the ads (an SDK, or ads the game draws
// itself) implements this. Every callback arrives on the main thread.
class AdService {
 public:
  struct RequestConfiguration {
    std::vector<std::string> testDeviceIds;
  };
  // Exactly one of the two arguments is set: the loaded ad, or why there is none.
  using InterstitialLoaded = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;
  using RewardedLoaded = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;

  virtual ~AdService() = default;
  virtual const AdSettings& settings() const = 0;
  virtual void SetRaiseAdEventsOnMainThread(bool on) = 0;
  // Completes in a later frame.
  virtual void Initialize(std::function<void()> onComplete) = 0;
  virtual void SetRequestConfiguration(RequestConfiguration config) = 0;
  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
  virtual void LoadInterstitial(const std::string& adUnitId, const AdRequest& request, InterstitialLoaded callback) = 0;
  virtual void LoadRewarded(const std::string& adUnitId, const AdRequest& request, RewardedLoaded callback) = 0;
  // Closes every full-screen ad on the screen whose close button shows, as a press of that button
  // would (the ad reports its close); ads still counting down stay. Returns how many closed.
  virtual int CloseClosable() = 0;
};

}  // namespace platform::ads
