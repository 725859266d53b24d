/*
 * Fills and opens the failure window for a cause code. Restart and exit are bound once in Awake,
 * while the continue button is bound anew by each Show, since its reward depends on the cause. A
 * press on it ends in Continue, which asks for a rewarded advert and, in that callback, gives the
 * reward, resumes the drive and hides the window.
 */
#include "game/hud/CanvasFailed.h"

#include "engine/Context.h"
#include "engine/Time.h"
#include "game/data/Pool.h"
#include "game/gameplay/DriveExit.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/PlayerCar.h"
#include "game/ui/AdsManager.h"
#include "game/ui/I18n.h"

namespace game {

void CanvasFailed::Awake() {
  if (parts_.restart) parts_.restart->onClick.AddListener([this] { DriveExit::Leave("GameplayReloader", Choice()); });
  if (parts_.exit) parts_.exit->onClick.AddListener([] { DriveExit::Leave("Lobby"); });
}

void CanvasFailed::Show(int cause) {
  // Without this, a second failure in the same drive would add its listener to the first one's,
  // and one press would ask for two adverts.
  if (parts_.continueAd) parts_.continueAd->onClick.RemoveAllListeners();
  const char* key;
  const std::string* sprite;
  bool canContinue = true;
  if (cause == 2) {
    sprite = &def_.damageIcon;
    key = "reason_damaged";
    if (parts_.continueAd) parts_.continueAd->onClick.AddListener([this] { ShowAdsDamage(); });
  } else if (cause == 1) {
    sprite = &def_.fuelIcon;
    key = "reason_fuel";
    if (parts_.continueAd) parts_.continueAd->onClick.AddListener([this] { ShowAdsFuel(); });
  } else {
    // Codes other than 1 and 2 all land here as a missed target.
    sprite = &def_.targetIcon;
    key = "reason_target";
    canContinue = false;
  }
  if (parts_.icon) parts_.icon->sprite = *sprite;
  if (parts_.message) parts_.message->text = I18n::Fields[key];
  // Zero scale hides the button while it stays active; the next fuel or damage failure brings it
  // back to 1.
  if (parts_.continueAd) parts_.continueAd->transform().SetLocalScale(glm::vec3(canContinue ? 1.0f : 0.0f));
  if (parts_.window) parts_.window->SetActive(true);
}

void CanvasFailed::Hide() {
  if (parts_.window) parts_.window->SetActive(false);
}

void CanvasFailed::ShowAdsFuel() { Continue(true); }
void CanvasFailed::ShowAdsDamage() { Continue(false); }

void CanvasFailed::Continue(bool fuel) {
  if (!AdsManager::In(context())) return;
  AdsManager::In(context())->HideBanner();
  // The reward comes back later, from the ad layer: by then the drive may have been left.
  engine::Ref<CanvasFailed> self(this);
  AdsManager::In(context())->ShowRewardedAd([self, fuel] {
    PlayerCar* car = self ? self->playerCar() : nullptr;
    GameManager* gm = self ? self->gameManager() : nullptr;
    if (fuel) {
      if (car) car->Give50Fuel();
    } else if (gm) {
      gm->Give50Health();
    }
    if (gm) gm->ContinueAds();
    // Outside the checks above, so game time runs at normal speed again even if the window is
    // gone.
    engine::Time::SetTimeScale(1.0f);
    if (self) self->Hide();
  });
}

}  // namespace game
