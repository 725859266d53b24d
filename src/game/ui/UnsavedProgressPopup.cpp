/*
 * Offers a retry after a failed save, asking again through Show until a save succeeds or the
 * player picks later.
 */
#include "game/ui/UnsavedProgressPopup.h"

#include "engine/Context.h"
#include "engine/World.h"
#include "game/data/save/PlayerSave.h"
#include "game/data/save/ProgressSaver.h"
#include "game/ui/GlobalUI.h"
#include "game/ui/I18n.h"

namespace game {

void UnsavedProgressPopup::Show(Action saved, Action later) {
  GlobalUI* ui = GlobalUI::In(engine::World::Get().context());
  if (!ui) {
    if (later) later();
    return;
  }
  ui->ShowPopup(
      I18n::Fields["save.failed"], {}, "OK", true,
      [saved, later] {
        // The lambda holds its own copies of both actions, so the popup shown after another
        // failure can still run either.
        if (!ProgressSaver::Save(engine::World::Get().context().Get<PlayerSave>())) {
          Show(saved, later);
        } else if (saved) {
          saved();
        }
      },
      I18n::Fields["save.retry"],
      [later] {
        if (later) later();
      },
      I18n::Fields["save.later"]);
}

}  // namespace game
