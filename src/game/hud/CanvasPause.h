#pragma once
#include <functional>
#include <utility>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "game/gameplay/DriveSession.h"

namespace game {

class GameManagerUI;

// The pause window: resume, restart the drive, or leave for the lobby.
class CanvasPause : public engine::Component, public UsesDriveSession {
 public:
  // The window's buttons, made by GameplayHud::Build.
  struct Parts {
    engine::Ref<engine::Button> resume;
    engine::Ref<engine::Button> restart;
    engine::Ref<engine::Button> exit;
    // Resumed directly when no gameplay controller runs (the HUD alone, in a test or a tool).
    engine::Ref<GameManagerUI> hud;
  };

  explicit CanvasPause(Parts parts) : parts_(std::move(parts)) {}

 protected:
  void Awake() override;

 private:
  // Asks the question behind `questionKey`; `leave` runs on yes.
  void Ask(const char* questionKey, const char* yesKey, std::function<void()> leave);

  Parts parts_;
};

}  // namespace game
