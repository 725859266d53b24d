#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "game/gameplay/DriveSession.h"

namespace game {

class GameManagerUI;

// The pause window: resume, restart the drive, or leave for the lobby.
class CanvasPause : public engine::Component, public UsesDriveSession {
 public:
  engine::Ref<engine::Button> btnResume;
  engine::Ref<engine::Button> btnRestart;
  engine::Ref<engine::Button> btnExit;
  // Resumed directly when no gameplay controller runs (the HUD alone, in a test or a tool).
  engine::Ref<GameManagerUI> hud;

 protected:
  void Awake() override;
};

}  // namespace game
