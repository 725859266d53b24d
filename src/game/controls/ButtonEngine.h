#pragma once
#include "game/controls/ToggleButton.h"
#include "game/gameplay/DriveSession.h"

namespace game {

// The engine key: starts and stops the player's engine (and moves the first drive's hints on).
class ButtonEngine : public ToggleButton, public UsesDriveSession {
 public:
  void OnClicked() override;
};

}  // namespace game
