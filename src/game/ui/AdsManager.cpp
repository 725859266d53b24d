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

pads::AdService& AdsManager::service() {
  if (auto* given = context().Find<pads::AdService>()) return *given;
  auto house = std::make_shared<ads::HouseAdService>();
  context().Set<pads::AdService>(house);
  return *house;
}

void AdsManager::Awake() {
  context().Get<engine::Ref<AdsManager>>() = this;
  rewardIds = service().settings().rewardedUnitIds;
  engine::DontDestroyOnLoad(gameObject());
}

void AdsManager::Start() {
  service().SetRaiseAdEventsOnMainThread(true);
  engine::Ref<AdsManager> self(this);
  service().Initialize([self] {
    if (!self) return;
    self->service().SetRequestConfiguration({self->service().settings().testDeviceIds});
    self->Invoke("LoadInterstitial", kFirstInterstitialLoad, [self] { self->LoadInterstitial(); });
    self->Invoke("LoadRewardedAd", kFirstRewardedLoad, [self] { self->LoadRewardedAd(); });
  });
}

void AdsManager::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape) || !service().fullScreenShowing()) return;
  escapeTakenAt_ = engine::Time::unscaledTimeAsDouble();
  CloseClosableAds();
}

bool AdsManager::EscapeBelongsToAds() {
  return service().fullScreenShowing() || escapeTakenAt_ == engine::Time::unscaledTimeAsDouble();
}

bool AdsManager::interstitialsOn() { return service().settings().InterstitialsShown(); }

bool AdsManager::bannersOn() { return service().settings().BannersShown(); }

glm::vec2 AdsManager::bannerReserve() {
  if (!bannersOn()) return glm::vec2(0.0f);
  pads::AdSize size = pads::AdSize::Banner();
  return glm::vec2(size.width, size.height) * ads::HouseBanner::kUnitsPerDp;
}

void AdsManager::OnDestroy() {
  auto& live = context().Get<engine::Ref<AdsManager>>();
  if (live.get() == this) live.reset();
  if (_bannerView) _bannerView->Destroy();
  if (_interstitialAd) _interstitialAd->Destroy();
  if (rewardedAd) rewardedAd->Destroy();
}

void AdsManager::InitBanner(pads::AdPosition position) {
  if (_bannerView) DestroyBanner();
  if (!bannersOn()) return;
  _bannerView = service().CreateBanner(service().settings().bannerUnitId, pads::AdSize::Banner(), position);
  _bannerView->LoadAd(pads::AdRequest{});
}

void AdsManager::ShowBanner() {
  if (_bannerView) _bannerView->Show();
}

void AdsManager::HideBanner() {
  if (_bannerView) _bannerView->Hide();
}

void AdsManager::DestroyBanner() {
  if (!_bannerView) return;
  _bannerView->Destroy();
  _bannerView.reset();
}

void AdsManager::LoadInterstitial() {
  if (_interstitialAd) {
    _interstitialAd->Destroy();
    _interstitialAd.reset();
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
        self->_interstitialAd = std::move(ad);
      });
}

void AdsManager::ShowInter(Action action) {
  if (interstitialsOn() && _interstitialAd && _interstitialAd->CanShowAd()) {
    engine::Ref<AdsManager> self(this);
    // The player must never be stuck on a screen because an ad did not open: a failed opening
    // goes on with the caller's action too (and reloads, as the failure handler above does).
    auto done = std::make_shared<bool>(false);
    auto proceed = [action, done] {
      if (*done) return;
      *done = true;
      if (action) action();
    };
    _interstitialAd->onAdFullScreenContentClosed.AddListener([self, proceed] {
      proceed();
      if (self) self->LoadInterstitial();
    });
    _interstitialAd->onAdFullScreenContentFailed.AddListener([proceed](const pads::AdError&) { proceed(); });
    _interstitialAd->Show();
    return;
  }
  if (action) action();
}

void AdsManager::LoadRewardedAd() {
  if (rewardedAd) {
    rewardedAd->Destroy();
    rewardedAd.reset();
  }
  std::string unitId = rewardIds[_curRewardIdIndex];
  engine::Ref<AdsManager> self(this);
  service().LoadRewarded(unitId, pads::AdRequest{},
                         [self](std::shared_ptr<pads::RewardedAd> ad, std::optional<pads::AdError> error) {
                           if (!self || error || !ad) return;
                           ad->onAdFullScreenContentClosed.AddListener([self] {
                             if (self) self->LoadRewardedAd();
                             engine::Log::Info("Rewarded ad full screen content closed.");
                           });
                           ad->onAdFullScreenContentFailed.AddListener([self](const pads::AdError&) {
                             if (self) self->LoadRewardedAd();
                           });
                           self->rewardedAd = std::move(ad);
                         });
  _curRewardIdIndex = (_curRewardIdIndex + 1) % static_cast<int>(rewardIds.size());
}

int AdsManager::CloseClosableAds() { return service().CloseClosable(); }

void AdsManager::ShowRewardedAd(Action onRewardedAction) {
  if (!rewardedAd || !rewardedAd->CanShowAd()) {
    if (auto* ui = GlobalUI::In(context())) ui->ShowToast(I18n::Fields[kNoRewardedAdKey]);
    return;
  }
  rewardedAd->Show([onRewardedAction](const pads::Reward&) {
    if (onRewardedAction) onRewardedAction();
  });
}

}  // namespace game
