/*
 * Loads and shows ads that pay no reward: Load turns the filled flag from MobileAds::Request into
 * a new ad or a no-fill error, and Show presents it with the configured close delay.
 */
#include "platform/ads/InterstitialAd.h"

#include "platform/ads/MobileAds.h"

namespace platform::ads {

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback callback) {
  MobileAds::Request(adUnitId, [adUnitId, callback = std::move(callback)](bool filled) {
    if (!callback) return;
    if (filled)
      callback(std::shared_ptr<InterstitialAd>(new InterstitialAd(adUnitId)), std::nullopt);
    else
      callback(nullptr, AdError{AdError::kNoFill, "No fill."});
  });
}

void InterstitialAd::Show() { Present(MobileAds::settings().interstitialCloseAfterSeconds, -1.0f, {}); }

}  // namespace platform::ads
