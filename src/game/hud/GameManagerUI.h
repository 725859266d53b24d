#pragma once
#include <utility>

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

  // The HUD's pieces, made by GameplayHud::Build and handed over once.
  struct Parts {
    // The value boxes of the top bar and their labels.
    engine::Ref<engine::GameObject> boxMoney;
    engine::Ref<engine::GameObject> boxCoin;
    engine::Ref<engine::GameObject> boxTarget;
    engine::Ref<engine::GameObject> boxPassenger;
    engine::Ref<engine::Text> money;
    engine::Ref<engine::Text> coin;
    engine::Ref<engine::Text> passengers;
    engine::Ref<engine::Text> target;
    engine::Ref<engine::Text> fare;  // the flash of each fare paid
    // The finish window's summary: the drive's income, the target and whether it was met, riders carried.
    engine::Ref<engine::Text> finishIncome;
    engine::Ref<engine::Text> finishTarget;
    engine::Ref<engine::Text> finishRiders;
    engine::Ref<engine::Button> pause;
    engine::Ref<engine::Button> camera;
    engine::Ref<engine::Button> settings;
    engine::Ref<engine::Button> driverOut;
    engine::Ref<engine::Button> driverIn;
    engine::Ref<engine::GameObject> windowPause;
    engine::Ref<engine::GameObject> windowFinish;
    engine::Ref<CanvasFailed> windowFailed;
  };

  // Before Awake, which wires the buttons.
  void Bind(Parts parts) { parts_ = std::move(parts); }
  const Parts& parts() const { return parts_; }
  // The settings window the settings button opens; made after the HUD, as it needs the HUD.
  void BindSettingsWindow(InterfaceRef<ISettingsWindow> window) { settingsWindow_ = std::move(window); }
  // The game's and the vehicles' mixers that a pause silences.
  engine::AudioMixer* mixer() const { return mixer_; }
  engine::AudioMixer* vehicleMixer() const { return vehicleMixer_; }
  // The level both mixers come back to when the drive resumes (the volume setting changed while
  // paused).
  void SetResumeVolume(float dB);

  void SetData(const GameplayData& data) override;
  void SetPlaymode(int playmode) override;
  void ShowOngkos(float fare) override;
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
  Parts parts_;
  InterfaceRef<ISettingsWindow> settingsWindow_;
  engine::AudioMixer* mixer_ = nullptr;
  engine::AudioMixer* vehicleMixer_ = nullptr;
  float resumeVolume_ = 0;         // dB of the game's mixer before the pause
  float resumeVehicleVolume_ = 0;  // dB of the vehicles' mixer before the pause
  GameplayData data_;
  int ridersCarried_ = 0;
  bool paused_ = false;
};

}  // namespace game
