/*
 * Checks that the target scene exists, then restores the clock, shows the loading screen and loads
 * the scene, after an interstitial when an ads manager is present.
 */
#include "game/gameplay/DriveExit.h"

#include "engine/Context.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/SceneRegistry.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/ui/AdsManager.h"
#include "game/ui/GlobalUI.h"

namespace game {

void DriveExit::Leave(const std::string& scene, std::any args) {
  // A build without that scene keeps the player where they are rather than in an empty world.
  if (!engine::SceneRegistry::Has(scene)) {
    engine::Log::Error("DriveExit: there is no scene \"" + scene + "\" to go to; the drive stays");
    return;
  }
  engine::Time::SetTimeScale(1.0f);
  if (auto* ui = GlobalUI::In(engine::World::Get().context())) ui->ShowLoading();
  // Scene and arguments are captured by value because the ad may run this after Leave has returned
  // and its parameters are gone.
  auto load = [scene, args = std::move(args)] {
    engine::SceneManager::LoadSceneAsync(scene, engine::LoadSceneMode::Single, args);
  };
  if (!AdsManager::In(engine::World::Get().context())) {
    load();
    return;
  }
  AdsManager::In(engine::World::Get().context())->HideBanner();
  AdsManager::In(engine::World::Get().context())->ShowInter(load);
}

}  // namespace game
