#pragma once
#include "game/controls/ToggleButton.h"

namespace game {

// The engine key: starts and stops the player's engine (and moves the first drive's hints on).
class ButtonEngine : public ToggleButton {
 public:
  void OnClicked() override;
};

}  // namespace game
