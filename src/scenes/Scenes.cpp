#include "scenes/Scenes.h"

#include "engine/SceneRegistry.h"
#include "scenes/BootScene.h"

namespace scenes {

void RegisterAll() { engine::SceneRegistry::Register("Boot", BuildBootScene); }

bool CheckContent(const std::string& contentDir, std::vector<std::string>& problems) {
  (void)contentDir;
  return problems.empty();
}

}  // namespace scenes
