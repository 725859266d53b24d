#include "game/gameplay/DriveExit.h"

#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "game/ui/AdsManager.h"
#include "game/ui/GlobalUI.h"

namespace game {

void DriveExit::Leave(const std::string& scene) {
  engine::Time::SetTimeScale(1.0f);
  if (GlobalUI::Instance) GlobalUI::Instance->ShowLoading();
  auto load = [scene] { engine::SceneManager::LoadSceneAsync(scene); };
  if (!AdsManager::Instance) {
    load();
    return;
  }
  AdsManager::Instance->HideBanner();
  AdsManager::Instance->ShowInter(load);
}

}  // namespace game
