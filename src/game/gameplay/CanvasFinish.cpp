/*
 * Wires the finish window's buttons once, on waking. Whether a next route exists is decided then
 * and picks one of two handlers for the next button: start that route, or say this was the last.
 * The handlers find the shared objects through Pool and the world's context when clicked.
 */
#include "game/gameplay/CanvasFinish.h"

#include "engine/Context.h"
#include "engine/World.h"
#include "engine/GameObject.h"
#include "game/data/Database.h"
#include "game/data/Pool.h"
#include "game/gameplay/DriveExit.h"
#include "game/gameplay/GameManager.h"
#include "game/ui/AdsManager.h"
#include "game/ui/GlobalUI.h"
#include "game/ui/I18n.h"

namespace game {

// True while the next id is at most kRouteCount; on the last route, or with none chosen, it is
// false.
bool CanvasFinish::NextLevelAvail() const { return Pool::RouteToPlay && Pool::RouteToPlay->id + 1 < kRouteCount + 1; }

void CanvasFinish::Awake() {
  if (btnNextLevel) {
    if (NextLevelAvail()) {
      btnNextLevel->onClick.AddListener([] {
        const Route* next = Database::In(engine::World::Get().context()) && Pool::RouteToPlay
                                ? Database::In(engine::World::Get().context())->routeById.Find(Pool::RouteToPlay->id + 1)
                                : nullptr;
        if (!next) {
          // The catalog is checked to hold every career route, so this is a broken install.
          Pool::LogError("CanvasFinish:24 - next route not in the catalog");
          if (auto* ui = GlobalUI::In(engine::World::Get().context())) ui->ShowPopup(I18n::Fields["this_is_last_level"], {}, "OK");
          return;
        }
        // The new route is set before leaving, so it is already the current choice when the scene
        // change is requested.
        Pool::RouteToPlay = next;
        DriveExit::Leave("Gameplay");
      });
    } else {
      btnNextLevel->onClick.AddListener([] {
        if (auto* ui = GlobalUI::In(engine::World::Get().context())) ui->ShowPopup(I18n::Fields["this_is_last_level"], {}, "OK");
      });
    }
  }
  if (btnExit) btnExit->onClick.AddListener([] { DriveExit::Leave("Lobby"); });
  if (btnX2) {
    // A plain pointer is enough because the handler is held by this same button's onClick.
    engine::Button* x2 = btnX2.get();
    x2->onClick.AddListener([x2] {
      // Once per window: hidden at once, whether or not an advert is ready.
      x2->transform().SetLocalScale(glm::vec3(0.0f));
      if (!AdsManager::In(engine::World::Get().context())) return;
      AdsManager::In(engine::World::Get().context())->ShowRewardedAd([] {
        // Income is doubled only from the advert's callback, and the manager is checked there
        // because it may be gone by the time that runs.
        if (Pool::GameManager) Pool::GameManager->X2Income();
      });
    });
  }
}

}  // namespace game
