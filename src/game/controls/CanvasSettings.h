#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/hud/ISettingsWindow.h"
#include "game/ui/LanguageListener.h"

namespace engine {
class AudioMixer;
}  // namespace engine

namespace game {

class GameManagerUI;
class InputTypeChooser;

// The settings window of the lobby and of the drive: graphics level, sound volume, steering
// layout and language. The stored graphics level and volume are applied whenever a scene with
// the window is created; the volume follows the slider at once; everything is stored when the
// window is closed. A language change is stored at once and every text on screen, this window's
// and the ones under it, takes the new language at once.
//
// Placing it: `CanvasSettings::Create(parent)` builds the whole window, closed, and returns the
// component. With a parent (the lobby's "Canvas") it is built under it as "CanvasSettings"; with
// null it gets a root canvas of its own, "CanvasSettings", drawn over the drive's HUD and controls
// (kSortOrder) and under the popups. In a drive, pass DrivingControls' chooser so a new steering
// layout shows as soon as the window closes, and the HUD so a volume chosen while the drive is
// paused is the one the drive resumes with; then hand the component to the HUD:
//   hud.BindSettingsWindow(&CanvasSettings::Create(nullptr, parts.chooser, &hud));
// In the lobby, register it with the lobby's windows:
//   auto& w = CanvasSettings::Create(&ctx.canvas.gameObject());
//   return LobbyWindow{[&w] { w.Show(); }, w.btnClose};
// Object paths under CanvasSettings: window/panel/sliderGraphic (label textGraphic),
// sliderAudio, btnControlArrow, btnControlSteer, btnControlAnalog, btnID, btnEN, btnClose.
class CanvasSettings : public engine::Component, public ISettingsWindow, public LanguageListener {
 public:
  static constexpr int kSortOrder = 100;
  static constexpr const char* kGraphicKey = "Setting.GraphicLevel";
  static constexpr const char* kAudioKey = "Setting.AudioVolume";
  static constexpr const char* kControlKey = "Setting.ControlType";
  static constexpr const char* kLangKey = "lang";
  static constexpr int kDefaultGraphic = 3;
  static constexpr float kDefaultAudio = 1;
  static constexpr glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};

  engine::Ref<engine::GameObject> window;
  engine::Ref<engine::Button> btnClose;
  engine::AudioMixer* mixer = nullptr;
  engine::AudioMixer* mixerVehicle = nullptr;
  engine::Ref<engine::Slider> sliderGraphic;
  engine::Ref<engine::Slider> sliderAudio;
  engine::Ref<engine::Button> btnControlArrow;
  engine::Ref<engine::Button> btnControlSteer;
  engine::Ref<engine::Button> btnControlAnalog;
  engine::Ref<InputTypeChooser> inputTypeChooser;
  // The drive's HUD, absent in the lobby.
  engine::Ref<GameManagerUI> hud;
  engine::Ref<engine::Button> btnID;
  engine::Ref<engine::Button> btnEN;
  std::string spSel = "rounded";
  std::string spUnsel;
  // The name of the chosen graphics level, beside its slider.
  engine::Ref<engine::Text> textGraphic;
  std::int32_t _valGraphic = kDefaultGraphic;
  float _valAudio = kDefaultAudio;
  std::string _valControl = "arrow";

  static CanvasSettings& Create(engine::GameObject* canvasParent, InputTypeChooser* chooser = nullptr,
                                GameManagerUI* hud = nullptr);
  // Closes an open settings window as its close button would (the back key); false if none is open.
  static bool CloseOpen();
  static bool AnyOpen();

  void Show() override;
  void ReloadUI();
  void ReloadControl(const std::string& cur);
  // What the close button does.
  void Close();
  bool IsOpen() const;
  // 20 × log10(volume) on both mixers; a volume of 0 (or less) is silence, not −∞. While the
  // drive is paused the mixers stay muted and the level is the one the HUD resumes with.
  void ApplyVolume(float volume);
  static float ToDecibel(float volume);
  void OnLanguageChanged() override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ChooseLanguage(const std::string& lang);
  void ShowLanguage();
  void ShowGraphicName();
  std::string _lang = "id";
  std::function<void()> showPinned_;  // repaints the pin button's caption
};

}  // namespace game
