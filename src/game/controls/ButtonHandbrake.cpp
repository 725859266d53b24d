/*
 * A press flips the handbrake on the bound controls; the lever, step-out button and sound follow
 * from the Handbrake change they report.
 */
#include "game/controls/ButtonHandbrake.h"

#include "engine/Context.h"
#include "game/ui/Audio2D.h"

namespace game {

void ButtonHandbrake::Bind(vehicle::DriveControls* controls) {
  controls_.Bind(controls, [this](vehicle::DriveControls::Change c) {
    if (c != vehicle::DriveControls::Change::Handbrake) return;
    Show();
    // Show has just refreshed state(), so the sound plays for brake on, not for release.
    if (Audio2D* audio = Audio2D::In(context()); state() && audio) audio->Play("handbrake");
  });
  if (controls) Show();
}

void ButtonHandbrake::Show() {
  SetState(controls_.controls() && controls_.controls()->handbrakeOn());
  if (buttonDriverWalk_) buttonDriverWalk_->SetActive(state());
}

void ButtonHandbrake::OnClicked() {
  if (auto* controls = controls_.controls()) controls->SetHandbrake(!controls->handbrakeOn());
}

}  // namespace game
