#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdTypes.h"
#include "platform/ads/FullScreenAd.h"

namespace platform::ads {

// A full-screen ad that pays a reward once watched long enough (settings:
// rewardedEarnAfterSeconds). It may be closed at any time; closed early, it pays nothing.
class RewardedAd : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;

  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
  // `onUserEarnedReward` runs at most once, while the ad is still on the screen.
  void Show(std::function<void(const Reward&)> onUserEarnedReward);

 protected:
  const char* panelName() const override { return "Rewarded"; }

 private:
  using FullScreenAd::FullScreenAd;
};

}  // namespace platform::ads
