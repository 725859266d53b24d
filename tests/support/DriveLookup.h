#pragma once
#include "engine/GameObject.h"
#include "game/gameplay/DriveSession.h"

// The drive of the open gameplay scene, found the way a test looks from outside: through the world.
namespace testsupport {

inline game::DriveSession* Drive() { return engine::FindObjectOfType<game::DriveSession>(); }
inline game::GameManager* DriveGameManager() {
  game::DriveSession* s = Drive();
  return s ? s->gameManager() : nullptr;
}
inline game::PlayerCar* DrivePlayerCar() {
  game::DriveSession* s = Drive();
  return s ? s->playerCar() : nullptr;
}

}  // namespace testsupport
