/*
 * Shows the figures the gameplay side pushes in. SetData keeps a copy in data_ and refreshes the
 * texts; the finish summary is built from that copy and ridersCarried_, so it can be redrawn at
 * any time. DoPause saves both mixer volumes, mutes them and stops the clock, and DoUnPause puts
 * these back, so the two work as a pair. Widgets are tested before use, so a HUD with some pieces
 * left unbound still runs.
 */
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
  // Fills in only a mixer that is still null, so one assigned before Awake is kept.
  if (!mixer) mixer = &engine::AudioMixer::Get(Audio2D::kMixerName);
  if (!mixerVehicle) mixerVehicle = &engine::AudioMixer::Get(kVehicleMixerName);
  if (btnPause) btnPause->onClick.AddListener([this] { DoPause(); });
  if (btnCamera)
    btnCamera->onClick.AddListener([this] {
      if (playerCar()) playerCar()->SwitchCam();
    });
  if (btnSetting)
    btnSetting->onClick.AddListener([this] {
      if (windowSetting) windowSetting->Show();
    });
}

void GameManagerUI::SetData(const GameplayData& data) {
  // Stored first, because ShowFinishSummary reads data_ and not the argument.
  data_ = data;
  // The advert's bonus comes after the window opened: the summary follows it.
  if (windowFinish && windowFinish->activeSelf()) ShowFinishSummary();
  if (textMoney) textMoney->text = NumberFormat::N0(data.Money);
  if (textCoin) textCoin->text = NumberFormat::N0(data.Coin);
  if (textTarget) textTarget->text = NumberFormat::N0(data.IncomeTarget);
  if (textPassenger)
    textPassenger->text = std::to_string(data.PassengerCount) + "/" + std::to_string(data.MaxPassenger);
}

void GameManagerUI::SetPlaymode(int playmode) {
  // Mode 3 hides the target and passenger boxes. Nothing here shows them again, and other modes
  // leave them as they are.
  if (playmode != 3) return;
  if (boxTarget) boxTarget->SetActive(false);
  if (boxPassenger) boxPassenger->SetActive(false);
}

void GameManagerUI::ShowOngkos(float ongkos) {
  // Counted before the text check, so the summary's rider total grows even with no fare text
  // bound.
  ++ridersCarried_;
  if (!textOngkos) return;
  textOngkos->text = "+" + NumberFormat::N0(ongkos);
  engine::Ref<GameManagerUI> self(this);
  // The text grows to full size in 0.2 s, holds for 1.2 s, then HideOngkos scales it to zero,
  // ready to grow for the next fare. Both callbacks test self, since the HUD may be destroyed
  // while they wait.
  engine::Tween::Scale(textOngkos->gameObject(), 1.0f, kOngkosGrow).SetEase(engine::Ease::InBounce).OnComplete([self] {
    if (self)
      self->Invoke("HideOngkos", kOngkosHold, [self] {
        if (self) self->HideOngkos();
      });
  });
}

void GameManagerUI::HideOngkos() {
  if (textOngkos) textOngkos->transform().SetLocalScale(glm::vec3(0.0f));
}

void GameManagerUI::DoPause() {
  if (windowPause) windowPause->SetActive(true);
  if (auto* ads = AdsManager::In(context())) ads->ShowBanner();
  // A second pause while paused must not take the muted level as the one to come back to.
  if (!paused_) {
    // For example, at -5 the first pause saves -5 and mutes to -80; saving again on a second call
    // would store -80, and the drive would resume silent.
    if (mixer) mixer->GetFloat("volume", oriMixerVolume);
    if (mixerVehicle) mixerVehicle->GetFloat("volume", oriMixerVehicleVolume);
  }
  paused_ = true;
  if (mixer) mixer->SetFloat("volume", kMutedDb);
  if (mixerVehicle) mixerVehicle->SetFloat("volume", kMutedDb);
  engine::Time::SetTimeScale(0.0f);
}

// Expects an earlier DoPause: the saved volumes start at 0 and are written to the mixers as they
// stand.
void GameManagerUI::DoUnPause() {
  paused_ = false;
  engine::Time::SetTimeScale(1.0f);
  if (mixer) mixer->SetFloat("volume", oriMixerVolume);
  if (mixerVehicle) mixerVehicle->SetFloat("volume", oriMixerVehicleVolume);
  if (windowPause) windowPause->SetActive(false);
  if (auto* ads = AdsManager::In(context())) ads->HideBanner();
}

void GameManagerUI::ShowWindowFinish() {
  if (windowFinish) windowFinish->SetActive(true);
  ShowFinishSummary();
}

void GameManagerUI::ShowFinishSummary() {
  if (textFinishIncome) {
    textFinishIncome->text = I18n::Fields["finish.income"] + ": " + NumberFormat::N0(data_.Money);
    if (ProgressSaver::Unsaved(context().Get<PlayerSave>()))
      textFinishIncome->text += " (" + I18n::Fields["finish.unsaved"] + ")";
  }
  // Reaching the target exactly counts as met: 500 earned against 500 picks finish.met, 499 picks
  // finish.missed.
  if (textFinishTarget)
    textFinishTarget->text = I18n::Fields["finish.target"] + ": " + NumberFormat::N0(data_.IncomeTarget) + " - " +
                             I18n::Fields[data_.Money >= data_.IncomeTarget ? "finish.met" : "finish.missed"];
  if (textFinishRiders) textFinishRiders->text = I18n::Fields["finish.riders"] + ": " + std::to_string(ridersCarried_);
}

void GameManagerUI::OnLanguageChanged() {
  // A closed window needs no redraw, since ShowWindowFinish writes the summary afresh when it
  // opens.
  if (windowFinish && windowFinish->activeSelf()) ShowFinishSummary();
}

void GameManagerUI::ShowWindowFailed(int cause) {
  // The cause codes are those of CanvasFailed::Show: 1 for fuel, 2 for damage, anything else for a
  // missed target.
  if (windowFailed) windowFailed->Show(cause);
}

// The OUT and IN buttons are switched independently: showing one does not hide the other, so a
// caller that swaps them makes both calls.
void GameManagerUI::EnableButton_OUT() {
  if (btnDriverOut) btnDriverOut->gameObject().SetActive(true);
}
void GameManagerUI::DisableButton_OUT() {
  if (btnDriverOut) btnDriverOut->gameObject().SetActive(false);
}
void GameManagerUI::EnableButton_IN() {
  if (btnDriverIn) btnDriverIn->gameObject().SetActive(true);
}
void GameManagerUI::DisableButton_IN() {
  if (btnDriverIn) btnDriverIn->gameObject().SetActive(false);
}

}  // namespace game
