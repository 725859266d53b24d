#include "scenes/Scenes.h"

#include "engine/SceneRegistry.h"
#include "game/data/ContentCheck.h"
#include "game/gameplay/LevelFile.h"
#include "game/lobby/LobbyScene.h"
#include "game/ui/I18nCheck.h"
#include "scenes/BootScene.h"
#include "scenes/gameplay/GameplayScene.h"
#include "scenes/maps/MapContentCheck.h"
#include "scenes/maps/MapSceneBuilder.h"
#include "scenes/prefabs/Prefabs.h"

namespace scenes {

void RegisterAll() {
  RegisterPrefabs();
  engine::SceneRegistry::Register("Boot", BuildBootScene);
  engine::SceneRegistry::Register("Login", BuildLoginScene);
  RegisterGameplayScenes();
  game::lobby::LobbyScene::Register();
  RegisterMapScenes();
}

bool CheckContent(const std::string& contentDir, std::vector<std::string>& problems) {
  game::ContentCheck::CheckCatalog(contentDir, problems);
  game::I18nCheck::Check(contentDir, problems);
  game::LevelFile::CheckContent(contentDir, problems);
  CheckBusDesigns(contentDir, problems);
  CheckPrefabs(contentDir, problems);
  CheckMapsAndLevels(contentDir, problems);
  return problems.empty();
}

}  // namespace scenes
