/*
 * Stores the drive's shared pieces and hands the session to the components that use it, walking
 * each object tree from its root. Objects created after BindScene has run need their own BindAll
 * call.
 */
#include "game/gameplay/DriveSession.h"

#include "engine/Scene.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/PlayerCar.h"
#include "game/gameplay/TimerManager.h"

namespace game {

void DriveSession::SetGameManager(GameManager* gm) { gameManager_ = gm; }
void DriveSession::SetPlayerCar(PlayerCar* car) { playerCar_ = car; }
void DriveSession::SetTimers(TimerManager* timers) { timers_ = timers; }

void DriveSession::BindAll(engine::GameObject& root) {
  for (UsesDriveSession* user : root.GetComponentsInChildren<UsesDriveSession>(true)) user->BindSession(*this);
}

void DriveSession::BindScene(engine::Scene& scene) {
  for (engine::GameObject* root : scene.GetRootGameObjects()) BindAll(*root);
}

}  // namespace game
