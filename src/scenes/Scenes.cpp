#include "scenes/Scenes.h"

#include "engine/SceneRegistry.h"
#include "game/data/ContentCheck.h"
#include "game/gameplay/LevelFile.h"
#include "game/ui/I18nCheck.h"
#include "scenes/BootScene.h"

namespace scenes {

void RegisterAll() {
  engine::SceneRegistry::Register("Boot", BuildBootScene);
  engine::SceneRegistry::Register("Login", BuildLoginScene);
}

bool CheckContent(const std::string& contentDir, std::vector<std::string>& problems) {
  game::ContentCheck::CheckCatalog(contentDir, problems);
  game::I18nCheck::Check(contentDir, problems);
  game::LevelFile::CheckContent(contentDir, problems);
  return problems.empty();
}

}  // namespace scenes
