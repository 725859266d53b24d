#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/audio/AudioMixer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/gameplay/DriveSession.h"
#include "game/gameplay/GameplayData.h"
#include "game/gameplay/IGameManagerUI.h"
#include "game/gameplay/InterfaceRef.h"
#include "game/hud/ISettingsWindow.h"
#include "game/sound/SoundMixers.h"
#include "game/ui/LanguageListener.h"

namespace game {

class CanvasFailed;

// The drive's head-up display: money, coins, riders and income target, the flash of each fare,
// the pause, settings and camera buttons, the driver's step-out and step-in buttons, and the
// result windows the gameplay controller opens. Pausing stops the game clock and silences the
// game's and the vehicles' mixers until the drive resumes.
class GameManagerUI : public engine::Component,
                      public IGameManagerUI,
                      public UsesDriveSession,
                      public LanguageListener {
 public:
  // The mixer the vehicle sounds go through; the game's own is Audio2D's.
  static constexpr const char* kVehicleMixerName = SoundMixers::kVehicle;
  static constexpr float kMutedDb = -80;
  static constexpr float kOngkosGrow = 0.2f;
  static constexpr float kOngkosHold = 1.2f;

  engine::Ref<engine::GameObject> boxMoney;
  engine::Ref<engine::GameObject> boxCoin;
  engine::Ref<engine::GameObject> boxTarget;
  engine::Ref<engine::GameObject> boxPassenger;
  engine::Ref<engine::Text> textMoney;
  engine::Ref<engine::Text> textCoin;
  engine::Ref<engine::Text> textPassenger;
  engine::Ref<engine::Text> textTarget;
  engine::Ref<engine::Text> textOngkos;
  // The finish window's summary: the drive's income, the target and whether it was met, riders carried.
  engine::Ref<engine::Text> textFinishIncome;
  engine::Ref<engine::Text> textFinishTarget;
  engine::Ref<engine::Text> textFinishRiders;
  engine::Ref<engine::Button> btnPause;
  engine::Ref<engine::Button> btnCamera;
  engine::Ref<engine::Button> btnSetting;
  engine::Ref<engine::Button> btnDriverOut;
  engine::Ref<engine::Button> btnDriverIn;
  InterfaceRef<ISettingsWindow> windowSetting;
  engine::Ref<engine::GameObject> windowPause;
  engine::Ref<engine::GameObject> windowFinish;
  engine::Ref<CanvasFailed> windowFailed;
  engine::AudioMixer* mixer = nullptr;
  engine::AudioMixer* mixerVehicle = nullptr;
  float oriMixerVolume = 0;
  float oriMixerVehicleVolume = 0;

  void SetData(const GameplayData& data) override;
  void SetPlaymode(int playmode) override;
  void ShowOngkos(float ongkos) override;
  void HideOngkos();
  void DoPause();
  bool paused() const { return paused_; }
  void DoUnPause() override;
  void ShowWindowFinish() override;
  // Riders who paid their fare this drive.
  int ridersCarried() const { return ridersCarried_; }
  void ShowWindowFailed(int cause) override;
  // The finish window's summary, when it shows, takes the new language at once.
  void OnLanguageChanged() override;
  void EnableButton_OUT();
  void DisableButton_OUT();
  void EnableButton_IN();
  void DisableButton_IN();

 protected:
  void Awake() override;

 private:
  void ShowFinishSummary();
  GameplayData data_;
  int ridersCarried_ = 0;
  bool paused_ = false;
};

}  // namespace game
