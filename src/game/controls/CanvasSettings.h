#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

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
class Context;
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
//   return LobbyWindow{[&w] { w.Show(); }, w.parts().close};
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

  // The buttons' pictures for the chosen steering layout and the others.
  struct Def {
    std::string selectedSprite = "rounded";
    std::string unselectedSprite;
  };
  // The widgets Create builds, and what the window works beside them; handed over once.
  struct Parts {
    engine::Ref<engine::GameObject> window;
    engine::Ref<engine::Button> close;
    engine::Ref<engine::Slider> graphicSlider;
    engine::Ref<engine::Slider> audioSlider;
    // The name of the chosen graphics level, beside its slider.
    engine::Ref<engine::Text> graphicName;
    engine::Ref<engine::Button> arrow;
    engine::Ref<engine::Button> steer;
    engine::Ref<engine::Button> analog;
    engine::Ref<engine::Button> indonesian;
    engine::Ref<engine::Button> english;
    std::function<void()> showPinned;  // repaints the pin button's caption
    // The drive's steering chooser and HUD, absent in the lobby.
    engine::Ref<InputTypeChooser> chooser;
    engine::Ref<GameManagerUI> hud;
    // The game's and the vehicle's mixers; the named ones when null.
    engine::AudioMixer* mixer = nullptr;
    engine::AudioMixer* mixerVehicle = nullptr;
  };

  CanvasSettings() = default;
  explicit CanvasSettings(Def def) : def_(std::move(def)) {}
  void Bind(Parts parts);
  const Def& def() const { return def_; }
  const Parts& parts() const { return parts_; }
  // The working values: as stored when the scene was made, then as chosen in the open window.
  std::int32_t graphicLevel() const { return graphicLevel_; }
  float audioVolume() const { return audioVolume_; }
  const std::string& controlType() const { return controlType_; }

  static CanvasSettings& Create(engine::GameObject* canvasParent, InputTypeChooser* chooser = nullptr,
                                GameManagerUI* hud = nullptr);
  // Closes an open settings window of `ctx`'s world as its close button would (the back key);
  // false if none is open.
  static bool CloseOpen(engine::Context& ctx);
  static bool AnyOpen(engine::Context& ctx);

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
  Def def_;
  Parts parts_;
  std::int32_t graphicLevel_ = kDefaultGraphic;
  float audioVolume_ = kDefaultAudio;
  std::string controlType_ = "arrow";
  std::string lang_ = "id";
};

}  // namespace game
