#pragma once
#include "platform/ads/AdService.h"

namespace game::ads {

// The ad service the game uses when no SDK is given: house ads drawn on the game's own ads canvas.
class HouseAdService : public platform::ads::AdService {
 public:
  const platform::ads::AdSettings& settings() const override;
  void SetRaiseAdEventsOnMainThread(bool on) override;
  void Initialize(std::function<void()> onComplete) override;
  void SetRequestConfiguration(RequestConfiguration config) override;
  std::shared_ptr<platform::ads::BannerView> CreateBanner(const std::string& adUnitId, platform::ads::AdSize size,
                                                          platform::ads::AdPosition position) override;
  void LoadInterstitial(const std::string& adUnitId, const platform::ads::AdRequest& request,
                        InterstitialLoaded callback) override;
  void LoadRewarded(const std::string& adUnitId, const platform::ads::AdRequest& request,
                    RewardedLoaded callback) override;
  int CloseClosable() override;
};

}  // namespace game::ads
