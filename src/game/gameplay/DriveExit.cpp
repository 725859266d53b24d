#include "game/gameplay/DriveExit.h"

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/SceneRegistry.h"
#include "engine/Time.h"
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
  if (GlobalUI::Instance) GlobalUI::Instance->ShowLoading();
  auto load = [scene, args = std::move(args)] { engine::SceneManager::LoadSceneAsync(scene, engine::LoadSceneMode::Single, args); };
  if (!AdsManager::Instance) {
    load();
    return;
  }
  AdsManager::Instance->HideBanner();
  AdsManager::Instance->ShowInter(load);
}

}  // namespace game
