#pragma once
#include <memory>
#include <string>

#include "game/ui/ads/HouseFullScreenAd.h"
#include "platform/ads/AdService.h"

namespace game::ads {

// The house interstitial. Its close button appears after a few seconds (settings:
// interstitialCloseAfterSeconds).
class HouseInterstitial : public HouseFullScreenAd, public platform::ads::InterstitialAd {
 public:
  // Answers after the load latency, on the main thread.
  static void Load(const std::string& adUnitId, const platform::ads::AdRequest& request,
                   platform::ads::AdService::InterstitialLoaded callback);
  void Show() override;

 protected:
  const char* panelName() const override { return "Interstitial"; }

 private:
  explicit HouseInterstitial(std::string adUnitId) : HouseFullScreenAd(std::move(adUnitId)) {}
};

}  // namespace game::ads
