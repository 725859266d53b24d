#pragma once
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "game/controls/ToggleButton.h"
#include "game/gameplay/DriveSession.h"

namespace game {

// The handbrake lever. The driver may step out only while it is on, so it shows the step-out
// button exactly then. Releasing it ends the first drive's hints.
class ButtonHandbrake : public ToggleButton, public UsesDriveSession {
 public:
  engine::Ref<engine::GameObject> buttonDriverWalk;

  void OnClicked() override;
};

}  // namespace game
