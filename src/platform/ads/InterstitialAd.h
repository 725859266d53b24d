#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdTypes.h"
#include "platform/ads/FullScreenAd.h"

namespace platform::ads {

// A full-screen ad shown between screens. Its close button appears after a few seconds
// (settings: interstitialCloseAfterSeconds).
class InterstitialAd : public FullScreenAd {
 public:
  // Exactly one of the two arguments is set: the loaded ad, or why there is none.
  using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;

  // Answers after the load latency, on the main thread.
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
  void Show();

 protected:
  const char* panelName() const override { return "Interstitial"; }

 private:
  using FullScreenAd::FullScreenAd;
};

}  // namespace platform::ads
