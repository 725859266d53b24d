#include "game/controls/ButtonHandbrake.h"

#include "engine/Context.h"
#include "engine/World.h"
#include "game/data/Pool.h"
#include "game/gameplay/CanvasTutorial.h"
#include "game/gameplay/PlayerCar.h"
#include "game/ui/Audio2D.h"

namespace game {

void ButtonHandbrake::OnClicked() {
  ToggleButton::OnClicked();
  if (buttonDriverWalk) buttonDriverWalk->SetActive(state);
  if (state) {
    if (Audio2D::In(engine::World::Get().context())) Audio2D::In(engine::World::Get().context())->Play("handbrake");
    if (Pool::PlayerCar) Pool::PlayerCar->SetHandbrake(1);
  } else if (Pool::PlayerCar) {
    Pool::PlayerCar->SetHandbrake(0);
    if (Pool::Tutorial) Pool::Tutorial->Done();
  }
}

}  // namespace game
