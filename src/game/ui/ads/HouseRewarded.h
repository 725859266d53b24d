#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/ui/ads/HouseFullScreenAd.h"
#include "platform/ads/AdService.h"

namespace game::ads {

// The house rewarded ad: pays once watched long enough (settings: rewardedEarnAfterSeconds). It
// may be closed at any time; closed early, it pays nothing.
class HouseRewarded : public HouseFullScreenAd, public platform::ads::RewardedAd {
 public:
  static void Load(const std::string& adUnitId, const platform::ads::AdRequest& request,
                   platform::ads::AdService::RewardedLoaded callback);
  // `onUserEarnedReward` runs at most once, while the ad is still on the screen.
  void Show(std::function<void(const platform::ads::Reward&)> onUserEarnedReward) override;

 protected:
  const char* panelName() const override { return "Rewarded"; }

 private:
  explicit HouseRewarded(std::string adUnitId) : HouseFullScreenAd(std::move(adUnitId)) {}
};

}  // namespace game::ads
