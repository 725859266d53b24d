#pragma once
#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/Object.h"
#include "platform/ads/AdTypes.h"

namespace platform::ads {

class HouseAdPanel;

// What interstitial and rewarded ads share: a loaded ad can be shown once; showing puts a
// full-screen panel up, and the SDK's events tell how it went. Events raised by a show that
// fails arrive in a later frame, as an SDK's would, so a handler may destroy or replace the ad.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  virtual ~FullScreenAd();
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  engine::Event<> OnAdFullScreenContentOpened;
  engine::Event<> OnAdFullScreenContentClosed;
  engine::Event<const AdError&> OnAdFullScreenContentFailed;

  const std::string& adUnitId() const { return adUnitId_; }
  // Loaded, not yet shown and not destroyed.
  bool CanShowAd() const { return state_ == State::Ready; }
  bool isShowing() const { return state_ == State::Showing; }
  // Frees the ad; a panel on the screen goes away without a close event.
  void Destroy();

 protected:
  enum class State { Ready, Showing, Used, Destroyed };
  explicit FullScreenAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
  // Puts the panel up, or reports the failure; `earnAfter` below 0 for no reward.
  void Present(float closeAfter, float earnAfter, std::function<void()> onEarned);
  virtual const char* panelName() const = 0;

 private:
  void FailLater(AdError error);
  void Finished();
  std::string adUnitId_;
  State state_ = State::Ready;
  engine::Ref<HouseAdPanel> panel_;
};

}  // namespace platform::ads
