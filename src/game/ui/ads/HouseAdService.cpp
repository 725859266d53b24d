/*
 * Forwards the ad service calls to the house ad classes and keeps no state of its own. Settings,
 * start-up and request configuration go to the state shared through HouseAds, while a load goes to
 * the class of its ad format, which answers through the callback later. A banner is handed out at
 * once, still empty, and needs its own LoadAd before it can show.
 */
#include "game/ui/ads/HouseAdService.h"

#include "game/ui/ads/HouseAdHost.h"
#include "game/ui/ads/HouseAds.h"
#include "game/ui/ads/HouseBanner.h"
#include "game/ui/ads/HouseInterstitial.h"
#include "game/ui/ads/HouseRewarded.h"

namespace game::ads {

namespace pads = platform::ads;

const pads::AdSettings& HouseAdService::settings() const { return HouseAds::settings(); }

void HouseAdService::SetRaiseAdEventsOnMainThread(bool on) { HouseAds::SetRaiseAdEventsOnMainThread(on); }

void HouseAdService::Initialize(std::function<void()> onComplete) { HouseAds::Initialize(std::move(onComplete)); }

void HouseAdService::SetRequestConfiguration(RequestConfiguration config) {
  HouseAds::SetRequestConfiguration(std::move(config));
}

std::shared_ptr<pads::BannerView> HouseAdService::CreateBanner(const std::string& adUnitId, pads::AdSize size,
                                                               pads::AdPosition position) {
  return std::make_shared<HouseBanner>(adUnitId, size, position);
}

void HouseAdService::LoadInterstitial(const std::string& adUnitId, const pads::AdRequest& request,
                                      InterstitialLoaded callback) {
  HouseInterstitial::Load(adUnitId, request, std::move(callback));
}

void HouseAdService::LoadRewarded(const std::string& adUnitId, const pads::AdRequest& request,
                                  RewardedLoaded callback) {
  HouseRewarded::Load(adUnitId, request, std::move(callback));
}

int HouseAdService::CloseClosable() {
  // Without a host no house ad can be up, so the count of closed ads is 0.
  HouseAdHost* host = HouseAdHost::Find();
  return host ? host->DismissShowing() : 0;
}

}  // namespace game::ads
