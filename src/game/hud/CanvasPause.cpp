/*
 * Binds the pause window's three buttons: resume restarts the clock and unpauses through the
 * GameManager, or the HUD when there is none, while restart and exit hand their leave action to
 * Ask.
 */
#include "game/hud/CanvasPause.h"

#include "engine/Time.h"
#include "game/data/Pool.h"
#include "game/gameplay/DriveExit.h"
#include "game/gameplay/GameManager.h"
#include "game/hud/GameManagerUI.h"
#include "game/ui/GlobalUI.h"
#include "game/ui/I18n.h"

namespace game {

void CanvasPause::Awake() {
  if (parts_.resume)
    parts_.resume->onClick.AddListener([this] {
      engine::Time::SetTimeScale(1.0f);
      if (gameManager()) gameManager()->DoUnPause();
      else if (parts_.hud) parts_.hud->DoUnPause();
    });
  // Both ways out drop the drive's earnings, so they ask first; the safe answer is the default.
  if (parts_.restart)
    parts_.restart->onClick.AddListener([this] {
      // The choice is copied at the press, so the confirmed restart needs nothing from this
      // window.
      Ask("confirm.restart_drive", "confirm.restart_drive_yes",
          [choice = Choice()] { DriveExit::Leave("Gameplay", choice); });
    });
  if (parts_.exit)
    parts_.exit->onClick.AddListener(
        [this] { Ask("confirm.leave_drive", "confirm.leave_drive_yes", [] { DriveExit::Leave("Lobby"); }); });
}

void CanvasPause::Ask(const char* questionKey, const char* yesKey, std::function<void()> leave) {
  GlobalUI* ui = GlobalUI::In(context());
  // With no GlobalUI to put the question, the press itself counts as the yes.
  if (!ui) {
    leave();
    return;
  }
  ui->ShowConfirm(I18n::Fields[questionKey], I18n::Fields[yesKey], std::move(leave), I18n::Fields["confirm.stay"]);
}

}  // namespace game
