#include "game/hud/GameManagerUI.h"

#include "engine/Context.h"
#include "engine/Time.h"
#include "engine/anim/Tween.h"
#include "game/data/Pool.h"
#include "game/data/save/PlayerSave.h"
#include "game/data/save/ProgressSaver.h"
#include "game/gameplay/PlayerCar.h"
#include "game/hud/CanvasFailed.h"
#include "game/ui/AdsManager.h"
#include "game/ui/Audio2D.h"
#include "game/ui/I18n.h"
#include "game/ui/NumberFormat.h"

namespace game {

void GameManagerUI::Awake() {
  mixer_ = &engine::AudioMixer::Get(Audio2D::kMixerName);
  vehicleMixer_ = &engine::AudioMixer::Get(kVehicleMixerName);
  if (parts_.pause) parts_.pause->onClick.AddListener([this] { DoPause(); });
  if (parts_.camera)
    parts_.camera->onClick.AddListener([this] {
      if (playerCar()) playerCar()->SwitchCam();
    });
  if (parts_.settings)
    parts_.settings->onClick.AddListener([this] {
      if (settingsWindow_) settingsWindow_->Show();
    });
}

void GameManagerUI::SetResumeVolume(float dB) {
  resumeVolume_ = dB;
  resumeVehicleVolume_ = dB;
}

void GameManagerUI::SetData(const GameplayData& data) {
  data_ = data;
  // The advert's bonus comes after the window opened: the summary follows it.
  if (parts_.windowFinish && parts_.windowFinish->activeSelf()) ShowFinishSummary();
  if (parts_.money) parts_.money->text = NumberFormat::N0(data.Money);
  if (parts_.coin) parts_.coin->text = NumberFormat::N0(data.Coin);
  if (parts_.target) parts_.target->text = NumberFormat::N0(data.IncomeTarget);
  if (parts_.passengers)
    parts_.passengers->text = std::to_string(data.PassengerCount) + "/" + std::to_string(data.MaxPassenger);
}

void GameManagerUI::SetPlaymode(int playmode) {
  if (playmode != 3) return;
  if (parts_.boxTarget) parts_.boxTarget->SetActive(false);
  if (parts_.boxPassenger) parts_.boxPassenger->SetActive(false);
}

void GameManagerUI::ShowOngkos(float fare) {
  ++ridersCarried_;
  if (!parts_.fare) return;
  parts_.fare->text = "+" + NumberFormat::N0(fare);
  engine::Ref<GameManagerUI> self(this);
  engine::Tween::Scale(parts_.fare->gameObject(), 1.0f, kOngkosGrow).SetEase(engine::Ease::InBounce).OnComplete([self] {
    if (self)
      self->Invoke("HideOngkos", kOngkosHold, [self] {
        if (self) self->HideOngkos();
      });
  });
}

void GameManagerUI::HideOngkos() {
  if (parts_.fare) parts_.fare->transform().SetLocalScale(glm::vec3(0.0f));
}

void GameManagerUI::DoPause() {
  if (parts_.windowPause) parts_.windowPause->SetActive(true);
  if (auto* ads = AdsManager::In(context())) ads->ShowBanner();
  // A second pause while paused must not take the muted level as the one to come back to.
  if (!paused_) {
    if (mixer_) mixer_->GetFloat("volume", resumeVolume_);
    if (vehicleMixer_) vehicleMixer_->GetFloat("volume", resumeVehicleVolume_);
  }
  paused_ = true;
  if (mixer_) mixer_->SetFloat("volume", kMutedDb);
  if (vehicleMixer_) vehicleMixer_->SetFloat("volume", kMutedDb);
  engine::Time::SetTimeScale(0.0f);
}

void GameManagerUI::DoUnPause() {
  paused_ = false;
  engine::Time::SetTimeScale(1.0f);
  if (mixer_) mixer_->SetFloat("volume", resumeVolume_);
  if (vehicleMixer_) vehicleMixer_->SetFloat("volume", resumeVehicleVolume_);
  if (parts_.windowPause) parts_.windowPause->SetActive(false);
  if (auto* ads = AdsManager::In(context())) ads->HideBanner();
}

void GameManagerUI::ShowWindowFinish() {
  if (parts_.windowFinish) parts_.windowFinish->SetActive(true);
  ShowFinishSummary();
}

void GameManagerUI::ShowFinishSummary() {
  if (parts_.finishIncome) {
    parts_.finishIncome->text = I18n::Fields["finish.income"] + ": " + NumberFormat::N0(data_.Money);
    if (ProgressSaver::Unsaved(context().Get<PlayerSave>()))
      parts_.finishIncome->text += " (" + I18n::Fields["finish.unsaved"] + ")";
  }
  if (parts_.finishTarget)
    parts_.finishTarget->text = I18n::Fields["finish.target"] + ": " + NumberFormat::N0(data_.IncomeTarget) + " - " +
                                I18n::Fields[data_.Money >= data_.IncomeTarget ? "finish.met" : "finish.missed"];
  if (parts_.finishRiders)
    parts_.finishRiders->text = I18n::Fields["finish.riders"] + ": " + std::to_string(ridersCarried_);
}

void GameManagerUI::OnLanguageChanged() {
  if (parts_.windowFinish && parts_.windowFinish->activeSelf()) ShowFinishSummary();
}

void GameManagerUI::ShowWindowFailed(int cause) {
  if (parts_.windowFailed) parts_.windowFailed->Show(cause);
}

void GameManagerUI::EnableButton_OUT() {
  if (parts_.driverOut) parts_.driverOut->gameObject().SetActive(true);
}
void GameManagerUI::DisableButton_OUT() {
  if (parts_.driverOut) parts_.driverOut->gameObject().SetActive(false);
}
void GameManagerUI::EnableButton_IN() {
  if (parts_.driverIn) parts_.driverIn->gameObject().SetActive(true);
}
void GameManagerUI::DisableButton_IN() {
  if (parts_.driverIn) parts_.driverIn->gameObject().SetActive(false);
}

}  // namespace game
