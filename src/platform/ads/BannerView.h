#pragma once
#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/Object.h"
#include "platform/ads/AdTypes.h"

namespace engine {
class GameObject;
}

namespace platform::ads {

// A banner strip at one of the SDK's positions. It shows once an ad has loaded into it, unless
// hidden; Destroy (or dropping the last reference) takes it off the screen for good. Make it
// with std::make_shared: a load answers only a banner that is still owned.
class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  // Canvas units per density-independent pixel of the banner size.
  static constexpr float kUnitsPerDp = 2.0f;

  BannerView(std::string adUnitId, AdSize size, AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  engine::Event<> OnBannerAdLoaded;
  engine::Event<const AdError&> OnBannerAdLoadFailed;

  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  void Destroy();

  const std::string& adUnitId() const { return adUnitId_; }
  AdPosition position() const { return position_; }
  AdSize size() const { return size_; }
  bool isLoaded() const { return loaded_; }
  bool isDestroyed() const { return destroyed_; }
  // The strip on the ads canvas (null once destroyed); it is active exactly while it shows.
  engine::GameObject* strip() const;

 private:
  void Build();
  void Refresh();
  std::string adUnitId_;
  AdSize size_;
  AdPosition position_;
  bool loaded_ = false;
  bool hidden_ = false;
  bool destroyed_ = false;
  engine::Ref<engine::GameObject> strip_;
};

}  // namespace platform::ads
