#include "game/hud/CanvasPause.h"

#include "engine/Time.h"
#include "game/data/Pool.h"
#include "game/gameplay/DriveExit.h"
#include "game/gameplay/GameManager.h"
#include "game/hud/GameManagerUI.h"

namespace game {

void CanvasPause::Awake() {
  if (btnResume)
    btnResume->onClick.AddListener([this] {
      engine::Time::SetTimeScale(1.0f);
      if (gameManager()) gameManager()->DoUnPause();
      else if (hud) hud->DoUnPause();
    });
  if (btnRestart) btnRestart->onClick.AddListener([this] { DriveExit::Leave("Gameplay", Choice()); });
  if (btnExit) btnExit->onClick.AddListener([] { DriveExit::Leave("Lobby"); });
}

}  // namespace game
