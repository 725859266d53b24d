#include "game/controls/ButtonHandbrake.h"

#include "game/data/Pool.h"
#include "game/gameplay/CanvasTutorial.h"
#include "game/gameplay/PlayerCar.h"
#include "game/ui/Audio2D.h"

namespace game {

void ButtonHandbrake::OnClicked() {
  ToggleButton::OnClicked();
  if (buttonDriverWalk) buttonDriverWalk->SetActive(state);
  if (state) {
    if (Audio2D::Instance) Audio2D::Instance->Play("handbrake");
    if (playerCar()) playerCar()->SetHandbrake(1);
  } else if (playerCar()) {
    playerCar()->SetHandbrake(0);
    if (tutorial()) tutorial()->Done();
  }
}

}  // namespace game
