/*
 * Wires the finish window's buttons once, when Awake runs. The next-route button gets one of two
 * listeners, picked by NextLevelAvail at that moment, so the drive's choice has to be in place by
 * then: one leaves for the following route, the other shows the last-route message. The advert
 * button asks for a rewarded advert, whose callback calls X2Income on the GameManager.
 */
#include "game/hud/CanvasFinish.h"

#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/data/Pool.h"
#include "game/data/catalog/Database.h"
#include "game/gameplay/DriveExit.h"
#include "game/gameplay/GameManager.h"
#include "game/ui/AdsManager.h"
#include "game/ui/GlobalUI.h"
#include "game/ui/I18n.h"

namespace game {

bool CanvasFinish::NextLevelAvail() const {
  const Route* route = Choice().route;
  // With kRouteCount at 15, route 14 gives 15 < 16 and has a next one, while route 15 gives 16 <
  // 16 and has none. A drive without a route has none either.
  return route && route->id + 1 < kRouteCount + 1;
}

void CanvasFinish::Awake() {
  if (parts_.nextRoute) {
    if (NextLevelAvail()) {
      parts_.nextRoute->onClick.AddListener([this] {
        const DriveChoice choice = Choice();
        const Route* next = Database::In(engine::World::Get().context()) && choice.route
                                ? Database::In(engine::World::Get().context())->routeById.Find(choice.route->id + 1)
                                : nullptr;
        if (!next) {
          // The catalog is checked to hold every career route, so this is a broken install.
          Pool::LogError("CanvasFinish:24 - next route not in the catalog");
          if (auto* ui = GlobalUI::In(engine::World::Get().context()))
            ui->ShowPopup(I18n::Fields["this_is_last_level"], {}, "OK");
          return;
        }
        DriveExit::Leave("Gameplay", choice.On(next));
      });
    } else {
      parts_.nextRoute->onClick.AddListener([] {
        if (auto* ui = GlobalUI::In(engine::World::Get().context()))
          ui->ShowPopup(I18n::Fields["this_is_last_level"], {}, "OK");
      });
    }
  }
  if (parts_.exit) parts_.exit->onClick.AddListener([] { DriveExit::Leave("Lobby"); });
  if (parts_.doubleIncome) {
    engine::Button* x2 = parts_.doubleIncome.get();
    // The reward arrives after the advert, when this window may be gone, so the callback holds a
    // Ref it can test instead of a bare this.
    engine::Ref<CanvasFinish> self(this);
    x2->onClick.AddListener([x2, self] {
      // Once per window: hidden at once, whether or not an advert is ready.
      x2->transform().SetLocalScale(glm::vec3(0.0f));
      if (!AdsManager::In(engine::World::Get().context())) return;
      AdsManager::In(engine::World::Get().context())->ShowRewardedAd([self] {
        if (GameManager* gm = self ? self->gameManager() : nullptr) gm->X2Income();
      });
    });
  }
}

}  // namespace game
