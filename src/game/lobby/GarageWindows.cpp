/*
 * Has each window class register itself, so callers need neither class's header.
 */
#include "game/lobby/GarageWindows.h"

#include "game/lobby/CanvasGarage.h"
#include "game/lobby/CanvasGift.h"

namespace game::lobby {

void RegisterGarageWindows() {
  CanvasGarage::RegisterWindow();
  CanvasGift::RegisterWindow();
}

}  // namespace game::lobby
