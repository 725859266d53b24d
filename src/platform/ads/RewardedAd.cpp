/*
 * Loads and shows ads that pay a reward. Load answers with a new ad or a no-fill error; Show
 * passes a zero close delay and wraps the caller's callback, which gets a default Reward or is
 * skipped when empty.
 */
#include "platform/ads/RewardedAd.h"

#include "platform/ads/MobileAds.h"

namespace platform::ads {

void RewardedAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback callback) {
  MobileAds::Request(adUnitId, [adUnitId, callback = std::move(callback)](bool filled) {
    if (!callback) return;
    if (filled)
      callback(std::shared_ptr<RewardedAd>(new RewardedAd(adUnitId)), std::nullopt);
    else
      callback(nullptr, AdError{AdError::kNoFill, "No fill."});
  });
}

void RewardedAd::Show(std::function<void(const Reward&)> onUserEarnedReward) {
  Present(0.0f, MobileAds::settings().rewardedEarnAfterSeconds, [onUserEarnedReward = std::move(onUserEarnedReward)] {
    if (onUserEarnedReward) onUserEarnedReward(Reward{});
  });
}

}  // namespace platform::ads
