#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "platform/ads/AdService.h"

namespace game::ads {

class HouseAdPanel;

// What the house interstitial and rewarded ads share: a loaded ad can be shown once; showing puts
// a full-screen panel up, and the events tell how it went. Events raised by a show that fails
// arrive in a later frame, as an SDK's would, so a handler may destroy or replace the ad.
class HouseFullScreenAd : public virtual platform::ads::FullScreenAd,
                          public std::enable_shared_from_this<HouseFullScreenAd> {
 public:
  ~HouseFullScreenAd() override;
  HouseFullScreenAd(const HouseFullScreenAd&) = delete;
  HouseFullScreenAd& operator=(const HouseFullScreenAd&) = delete;

  const std::string& adUnitId() const override { return adUnitId_; }
  bool CanShowAd() const override { return state_ == State::Ready; }
  bool isShowing() const { return state_ == State::Showing; }
  // Frees the ad; a panel on the screen goes away without a close event.
  void Destroy() override;

 protected:
  enum class State { Ready, Showing, Used, Destroyed };
  explicit HouseFullScreenAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
  // Puts the panel up, or reports the failure; `earnAfter` below 0 for no reward.
  void Present(float closeAfter, float earnAfter, std::function<void()> onEarned);
  virtual const char* panelName() const = 0;

 private:
  void FailLater(platform::ads::AdError error);
  void Finished();
  std::string adUnitId_;
  State state_ = State::Ready;
  engine::Ref<HouseAdPanel> panel_;
};

}  // namespace game::ads
