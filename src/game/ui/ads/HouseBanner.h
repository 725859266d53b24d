#pragma once
#include <memory>
#include <string>

#include "engine/Object.h"
#include "platform/ads/AdService.h"

namespace engine {
class GameObject;
}

namespace game::ads {

// The house banner: a strip on the ads canvas at one of the SDK's positions. It shows once an ad
// has loaded into it, unless hidden; Destroy (or dropping the last reference) takes it off the
// screen for good. Make it with std::make_shared: a load answers only a banner that is still owned.
class HouseBanner : public platform::ads::BannerView, public std::enable_shared_from_this<HouseBanner> {
 public:
  // Canvas units per density-independent pixel of the banner size.
  static constexpr float kUnitsPerDp = 2.0f;

  HouseBanner(std::string adUnitId, platform::ads::AdSize size, platform::ads::AdPosition position);
  ~HouseBanner() override;
  HouseBanner(const HouseBanner&) = delete;
  HouseBanner& operator=(const HouseBanner&) = delete;

  void LoadAd(const platform::ads::AdRequest& request) override;
  void Show() override;
  void Hide() override;
  void Destroy() override;
  platform::ads::AdPosition position() const override { return position_; }
  bool isLoaded() const override { return loaded_; }

  const std::string& adUnitId() const { return adUnitId_; }
  platform::ads::AdSize size() const { return size_; }
  bool isDestroyed() const { return destroyed_; }
  // The strip on the ads canvas (null once destroyed); it is active exactly while it shows.
  engine::GameObject* strip() const;

 private:
  void Build();
  void Refresh();
  std::string adUnitId_;
  platform::ads::AdSize size_;
  platform::ads::AdPosition position_;
  bool loaded_ = false;
  bool hidden_ = false;
  bool destroyed_ = false;
  engine::Ref<engine::GameObject> strip_;
};

}  // namespace game::ads
