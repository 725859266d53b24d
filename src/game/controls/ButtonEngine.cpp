/*
 * A press only toggles the engine on the bound controls; the key's look is repainted from them on
 * binding and on Engine changes.
 */
#include "game/controls/ButtonEngine.h"

namespace game {

void ButtonEngine::Bind(vehicle::DriveControls* controls) {
  controls_.Bind(controls, [this](vehicle::DriveControls::Change c) {
    if (c == vehicle::DriveControls::Change::Engine) Show();
  });
  Show();
}

void ButtonEngine::Show() {
  SetState(controls_.controls() && controls_.controls()->engineOn());
}

void ButtonEngine::OnClicked() {
  if (auto* controls = controls_.controls()) controls->ToggleEngine();
}

}  // namespace game
