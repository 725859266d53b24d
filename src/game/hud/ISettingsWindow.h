#pragma once

namespace game {

// The settings window as the HUD opens it. The settings component of the controls implements it;
// the HUD only needs to show it.
class ISettingsWindow {
 public:
  virtual ~ISettingsWindow() = default;
  virtual void Show() = 0;
};

}  // namespace game
