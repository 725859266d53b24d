/*
 * Passes the autopilot's presses and pedal input on to the ControlPanel that Find looks up. While
 * none is held, presses report false, the getters read as off or neutral, and Drive does nothing.
 */
#include "game/autopilot/PlayerHands.h"

#include "game/controls/ControlPanel.h"

namespace game {

bool PlayerHands::Find() {
  // Looked up only while none is held, so repeated calls are cheap.
  if (!panel_) panel_ = ControlPanel::Current();
  return found();
}

bool PlayerHands::Press(engine::Button* button) { return ControlPanel::Press(button); }

bool PlayerHands::PressEngine() { return panel_ && panel_->PressEngine(); }
bool PlayerHands::PressHandbrake() { return panel_ && panel_->PressHandbrake(); }
bool PlayerHands::PressHorn() { return panel_ && panel_->Press(ControlPanel::Dash::Horn); }
bool PlayerHands::engineOn() const { return panel_ && panel_->controls() && panel_->controls()->engineOn(); }
bool PlayerHands::handbrakeOn() const { return panel_ && panel_->controls() && panel_->controls()->handbrakeOn(); }
// 0 means neutral but also no panel or controls.
int PlayerHands::gear() const { return panel_ && panel_->controls() ? panel_->controls()->gear() : 0; }
bool PlayerHands::SetGear(int gear) { return panel_ && panel_->MoveGear(gear); }

void PlayerHands::Drive(float steer, float gas, float brake) {
  if (panel_) panel_->Drive(steer, gas, brake);
}

}  // namespace game
