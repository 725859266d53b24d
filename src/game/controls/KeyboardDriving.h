#pragma once
#include <utility>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "game/controls/KeySteering.h"

namespace game {

class ControlPanel;
class GameManagerUI;

// Keyboard and game-controller driving. Every key works through the touch control it stands for
// (via ControlPanel: the same button press, the same gear lever, the same steering layout), so
// the dashboard shows the same state whichever was used. Keys follow src/render/KeyLayout.md; the
// analog axes "Steer", "Throttle" and "Brake" combine with the keys, the larger magnitude
// winning; the steering keys turn the wheel in over time (KeySteering). Pedals and steering are
// written only when they change, so a finger on a pedal is not overwritten by idle keys. Esc closes an open settings
// window, else pauses the drive or resumes it from the pause window; over the finish or failure window it does nothing.
class KeyboardDriving : public engine::Component {
 public:
  // What the keys work, given when it is made.
  struct Widgets {
    engine::Ref<ControlPanel> panel;
    engine::Ref<engine::Button> btnCamera;
    engine::Ref<engine::Button> btnPause;
    engine::Ref<engine::Button> btnResume;
    engine::Ref<GameManagerUI> hud;
    engine::Ref<engine::Button> btnResetRoad;
  };

  explicit KeyboardDriving(Widgets widgets = {}) : w_(std::move(widgets)) {}

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void Pedals();
  bool ResultShowing() const;
  bool EscapeBelongsToAds();
  void LetGo();
  Widgets w_;
  KeySteering steering_;
  float lastSteer_ = 0;
  float lastGas_ = 0;
  float lastBrake_ = 0;
};

}  // namespace game
