/*
 * Forwards each action to the seat reference that Find fills and then keeps while it stays set, so
 * Find has to succeed before anything moves. Without a seat, presses and shown states answer
 * false, the gear reads 0 (neutral) and Drive does nothing.
 */
#include "game/autopilot/PlayerHands.h"

#include "game/controls/ControlPanel.h"

namespace game {

bool PlayerHands::Find() {
  if (!panel_) panel_ = ControlPanel::Current();
  return found();
}

bool PlayerHands::Press(engine::Button* button) { return ControlPanel::Press(button); }

bool PlayerHands::PressEngine() { return panel_ && panel_->PressEngine(); }
bool PlayerHands::PressHandbrake() { return panel_ && panel_->PressHandbrake(); }
bool PlayerHands::PressHorn() { return panel_ && panel_->Press(ControlPanel::Dash::Horn); }
bool PlayerHands::engineKeyOn() const { return panel_ && panel_->EngineOn(); }
bool PlayerHands::handbrakeOn() const { return panel_ && panel_->HandbrakeOn(); }
bool PlayerHands::SetGear(int gear) { return panel_ && panel_->MoveGear(gear); }
int PlayerHands::gear() const { return panel_ ? panel_->Gear() : 0; }

void PlayerHands::Drive(float steer, float gas, float brake) {
  if (panel_) panel_->Drive(steer, gas, brake);
}

}  // namespace game
