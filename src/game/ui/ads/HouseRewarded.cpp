/*
 * Loads a rewarded ad through the shared request rule and shows it in the common full-screen
 * panel, which reports the reward after the configured time.
 */
#include "game/ui/ads/HouseRewarded.h"

#include "game/ui/ads/HouseAds.h"

namespace game::ads {

namespace pads = platform::ads;

void HouseRewarded::Load(const std::string& adUnitId, const pads::AdRequest&,
                         pads::AdService::RewardedLoaded callback) {
  HouseAds::Request(adUnitId, [adUnitId, callback = std::move(callback)](bool filled) {
    if (!callback) return;
    if (filled) callback(std::shared_ptr<HouseRewarded>(new HouseRewarded(adUnitId)), std::nullopt);
    else callback(nullptr, pads::AdError{pads::AdError::kNoFill, "No fill."});
  });
}

void HouseRewarded::Show(std::function<void(const pads::Reward&)> onUserEarnedReward) {
  // A close delay of 0 lets the player leave early; the reward has its own, separate delay. The
  // callback may be empty, and receives a default Reward.
  Present(0.0f, HouseAds::settings().rewardedEarnAfterSeconds, [onUserEarnedReward = std::move(onUserEarnedReward)] {
    if (onUserEarnedReward) onUserEarnedReward(pads::Reward{});
  });
}

}  // namespace game::ads
