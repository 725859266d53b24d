/*
 * Loads an interstitial through the shared request rule and shows it in the common full-screen
 * panel, with a delayed close button and no reward.
 */
#include "game/ui/ads/HouseInterstitial.h"

#include "game/ui/ads/HouseAds.h"

namespace game::ads {

namespace pads = platform::ads;

void HouseInterstitial::Load(const std::string& adUnitId, const pads::AdRequest&,
                             pads::AdService::InterstitialLoaded callback) {
  HouseAds::Request(adUnitId, [adUnitId, callback = std::move(callback)](bool filled) {
    if (!callback) return;
    // The constructor is private, which rules out std::make_shared. The ad is created only for a
    // filled request.
    if (filled) callback(std::shared_ptr<HouseInterstitial>(new HouseInterstitial(adUnitId)), std::nullopt);
    else callback(nullptr, pads::AdError{pads::AdError::kNoFill, "No fill."});
  });
}

void HouseInterstitial::Show() { Present(HouseAds::settings().interstitialCloseAfterSeconds, -1.0f, {}); }

}  // namespace game::ads
