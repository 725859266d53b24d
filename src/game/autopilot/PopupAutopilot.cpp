/*
 * Polls for an open popup and answers it with a button press. Watch first leaves time to read the
 * message, then calls Answer, which picks the button by how often that same text was already
 * retried; a false result ends the loop.
 */
#include "game/autopilot/PopupAutopilot.h"

#include "engine/Application.h"
#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/autopilot/PlayerHands.h"
#include "game/ui/GlobalUI.h"

namespace game {
namespace {

bool Showing(engine::Button* button) { return button && engine::UI::IsShowing(button->gameObject()); }

}  // namespace

void PopupAutopilot::Start() { StartRoutine(Watch()); }

engine::Routine PopupAutopilot::Watch() {
  for (;;) {
    GlobalUI* ui = GlobalUI::In(context());
    if (ui && ui->parts().windowPopup && ui->parts().windowPopup->activeInHierarchy()) {
      // A player reads the message before pressing anything.
      co_await engine::WaitForSecondsRealtime(kReadSeconds);
      if (!Answer()) co_return;
    }
    co_await engine::WaitForSecondsRealtime(0.25f);
  }
}

// False comes only after Quit was requested; a popup that closed during the reading wait gives
// true, so Watch keeps looking.
bool PopupAutopilot::Answer() {
  GlobalUI* ui = GlobalUI::In(context());
  if (!ui || !ui->parts().windowPopup || !ui->parts().windowPopup->activeInHierarchy()) return true;
  const std::string text = ui->parts().textPopup ? ui->parts().textPopup->text : "";
  // A new text starts at 0. Counts are not reset, so a text that returns later goes on from its
  // old count.
  int& tried = retries_[text];
  // A yes/no popup at start-up is "retry" or "play offline"; a single button is the retry.
  engine::Button* retry = Showing(ui->parts().btnPositivePopup) ? ui->parts().btnPositivePopup : ui->parts().btnOkPopup;
  engine::Button* offline = Showing(ui->parts().btnNegativePopup) ? ui->parts().btnNegativePopup : nullptr;
  if (offline && tried >= 1) {
    engine::Log::Info("autopilot: \"" + text + "\" came back; playing offline");
    PlayerHands::Press(offline);
    return true;
  }
  // With a limit of 3, the first three answers press retry and the fourth quits.
  if (!offline && tried >= kMaxRetries) {
    engine::Log::Error("autopilot: start-up stuck at \"" + text + "\" after " + std::to_string(tried) +
                       " retries; giving up");
    engine::Application::Quit(kStuckExitCode);
    return false;
  }
  ++tried;
  engine::Log::Info("autopilot: \"" + text + "\"; pressing retry");
  PlayerHands::Press(retry);
  return true;
}

}  // namespace game
