/*
 * Loads adverts through the ad service found in the context, holds at most one banner, one
 * interstitial and one rewarded video, and shows them on request. Start initialises the service,
 * whose callback schedules the first full-screen loads; after that the closed and failed events of
 * an ad start the next load. An empty ad pointer means nothing is ready, and the show methods fall
 * back on that. Service callbacks can arrive after this component is gone, so they hold a Ref and
 * test it before use.
 */
#include "game/ui/AdsManager.h"

#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "game/ui/GlobalUI.h"
#include "game/ui/I18n.h"
#include "game/ui/ads/HouseAdService.h"
#include "game/ui/ads/HouseBanner.h"

namespace game {

namespace pads = platform::ads;

// A service already in the context wins; otherwise the house service is made and stored there, so
// the next call finds that same one. The returned reference relies on the context keeping it after
// the local pointer goes.
pads::AdService& AdsManager::service() {
  if (auto* given = context().Find<pads::AdService>()) return *given;
  auto house = std::make_shared<ads::HouseAdService>();
  context().Set<pads::AdService>(house);
  return *house;
}

void AdsManager::Awake() {
  context().Get<engine::Ref<AdsManager>>() = this;
  // Copied before Start can schedule a load, because LoadRewardedAd indexes this array.
  rewardIds_ = service().settings().rewardedUnitIds;
  engine::DontDestroyOnLoad(gameObject());
}

void AdsManager::Start() {
  service().SetRaiseAdEventsOnMainThread(true);
  engine::Ref<AdsManager> self(this);
  service().Initialize([self] {
    if (!self) return;
    // The test devices are set before the first loads are scheduled, so those requests already run
    // under this configuration. Both delays count from this callback, not from Start.
    self->service().SetRequestConfiguration({self->service().settings().testDeviceIds});
    self->Invoke("LoadInterstitial", kFirstInterstitialLoad, [self] { self->LoadInterstitial(); });
    self->Invoke("LoadRewardedAd", kFirstRewardedLoad, [self] { self->LoadRewardedAd(); });
  });
}

void AdsManager::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape) || !service().fullScreenShowing()) return;
  // Noted before closing: once the ad is gone fullScreenShowing() turns false, and this time alone
  // tells windows updated later in the frame that the press was used.
  escapeTakenAt_ = engine::Time::unscaledTimeAsDouble();
  CloseClosableAds();
}

bool AdsManager::EscapeBelongsToAds() {
  // Exact comparison works because the frame time is stored and compared unchanged within one
  // frame; the initial -1 matches no real time.
  return service().fullScreenShowing() || escapeTakenAt_ == engine::Time::unscaledTimeAsDouble();
}

bool AdsManager::interstitialsOn() { return service().settings().InterstitialsShown(); }

bool AdsManager::bannersOn() { return service().settings().BannersShown(); }

glm::vec2 AdsManager::bannerReserve() {
  if (!bannersOn()) return glm::vec2(0.0f);
  pads::AdSize size = pads::AdSize::Banner();
  // x is the width along the edge, y the depth reaching in from it.
  return glm::vec2(size.width, size.height) * ads::HouseBanner::kUnitsPerDp;
}

void AdsManager::OnDestroy() {
  auto& live = context().Get<engine::Ref<AdsManager>>();
  // Clears the slot only if it still points here, so a newer instance stays registered.
  if (live.get() == this) live.reset();
  if (bannerView_) bannerView_->Destroy();
  if (interstitialAd_) interstitialAd_->Destroy();
  if (rewardedAd_) rewardedAd_->Destroy();
}

void AdsManager::InitBanner(pads::AdPosition position) {
  // The old banner goes before the settings are checked, so with banners off this call still
  // removes it and leaves bannerView_ null.
  if (bannerView_) DestroyBanner();
  if (!bannersOn()) return;
  bannerView_ = service().CreateBanner(service().settings().bannerUnitId, pads::AdSize::Banner(), position);
  bannerView_->LoadAd(pads::AdRequest{});
}

void AdsManager::ShowBanner() {
  if (bannerView_) bannerView_->Show();
}

void AdsManager::HideBanner() {
  if (bannerView_) bannerView_->Hide();
}

void AdsManager::DestroyBanner() {
  if (!bannerView_) return;
  bannerView_->Destroy();
  bannerView_.reset();
}

void AdsManager::LoadInterstitial() {
  // The held ad is dropped first, so until the new one arrives ShowInter finds none and runs its
  // action at once.
  if (interstitialAd_) {
    interstitialAd_->Destroy();
    interstitialAd_.reset();
  }
  if (!interstitialsOn()) return;
  engine::Ref<AdsManager> self(this);
  service().LoadInterstitial(
      service().settings().interstitialUnitId, pads::AdRequest{},
      [self](std::shared_ptr<pads::InterstitialAd> ad, std::optional<pads::AdError> error) {
        if (!self) return;
        if (error || !ad) {
          engine::Log::Error("interstitial ad failed to load an ad with error : " +
                             (error ? error->ToString() : std::string("no ad")));
          return;
        }
        ad->onAdFullScreenContentFailed.AddListener([self](const pads::AdError& e) {
          engine::Log::Error("Interstitial ad failed to open full screen content with error : " + e.ToString());
          if (self) self->LoadInterstitial();
        });
        self->interstitialAd_ = std::move(ad);
      });
}

void AdsManager::ShowInter(Action action) {
  if (interstitialsOn() && interstitialAd_ && interstitialAd_->CanShowAd()) {
    engine::Ref<AdsManager> self(this);
    // The player must never be stuck on a screen because an ad did not open: a failed opening
    // goes on with the caller's action too (and reloads, as the failure handler above does).
    auto done = std::make_shared<bool>(false);
    // The closed and failed listeners each copy this lambda, and the shared pointer makes the
    // copies use one flag. It is set before the action runs, so closed followed by failed still
    // runs the action once.
    auto proceed = [action, done] {
      if (*done) return;
      *done = true;
      if (action) action();
    };
    interstitialAd_->onAdFullScreenContentClosed.AddListener([self, proceed] {
      proceed();
      if (self) self->LoadInterstitial();
    });
    interstitialAd_->onAdFullScreenContentFailed.AddListener([proceed](const pads::AdError&) { proceed(); });
    // Shown only after both listeners are in place, so an immediate close or failure is not
    // missed.
    interstitialAd_->Show();
    return;
  }
  if (action) action();
}

void AdsManager::LoadRewardedAd() {
  if (rewardedAd_) {
    rewardedAd_->Destroy();
    rewardedAd_.reset();
  }
  std::string unitId = rewardIds_[rewardIdIndex_];
  engine::Ref<AdsManager> self(this);
  service().LoadRewarded(unitId, pads::AdRequest{},
                         [self](std::shared_ptr<pads::RewardedAd> ad, std::optional<pads::AdError> error) {
                           // A failed load leaves rewardedAd_ null, and ShowRewardedAd then
                           // answers with the toast.
                           if (!self || error || !ad) return;
                           ad->onAdFullScreenContentClosed.AddListener([self] {
                             if (self) self->LoadRewardedAd();
                             engine::Log::Info("Rewarded ad full screen content closed.");
                           });
                           ad->onAdFullScreenContentFailed.AddListener([self](const pads::AdError&) {
                             if (self) self->LoadRewardedAd();
                           });
                           self->rewardedAd_ = std::move(ad);
                         });
  // Moves on after each request, whatever its result: with three units the index goes 0, 1, 2,
  // then (2 + 1) % 3 = 0.
  rewardIdIndex_ = (rewardIdIndex_ + 1) % static_cast<int>(rewardIds_.size());
}

int AdsManager::CloseClosableAds() { return service().CloseClosable(); }

void AdsManager::ShowRewardedAd(Action onRewardedAction) {
  if (!rewardedAd_ || !rewardedAd_->CanShowAd()) {
    if (auto* ui = GlobalUI::In(context())) ui->ShowToast(I18n::Fields[kNoRewardedAdKey]);
    return;
  }
  // The action hangs on the reward event, not on closing; the reload after closing comes from the
  // listener added in LoadRewardedAd.
  rewardedAd_->Show([onRewardedAction](const pads::Reward&) {
    if (onRewardedAction) onRewardedAction();
  });
}

}  // namespace game
