/*
 * Ties scene names to their builder functions and runs the content checks over one shared problem
 * list. Each check appends to that list and none of them ends the run, so a single pass gathers
 * the findings of all.
 */
#include "scenes/Scenes.h"

#include <fstream>
#include <sstream>

#include "engine/SceneRegistry.h"
#include "game/data/catalog/ContentCheck.h"
#include "game/gameplay/LevelFile.h"
#include "game/lobby/LobbyScene.h"
#include "game/online/ServerConfig.h"
#include "game/ui/I18nCheck.h"
#include "platform/ads/AdSettings.h"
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

namespace {

// settings.json, as the servers and the advertising layer read it.
void CheckSettings(const std::string& contentDir, std::vector<std::string>& problems) {
  std::string path = contentDir + "/settings.json";
  std::ifstream in(path, std::ios::binary);
  if (!in) return;  // optional: everything has its default
  std::stringstream buffer;
  buffer << in.rdbuf();
  // Kept apart from problems, which may already hold catalog findings; the test below must see
  // this file's alone.
  std::vector<std::string> found;
  game::online::ServerConfig::CheckSettings(buffer.str(), found);
  // One server problem is enough to skip the advertising reader, so its findings appear only after
  // the server ones are gone.
  if (found.empty()) platform::ads::AdSettings::FromJson(buffer.str(), found);
  for (const auto& f : found) problems.push_back(path + ":1: " + f);
}

}  // namespace

bool CheckContent(const std::string& contentDir, std::vector<std::string>& problems) {
  game::ContentCheck::CheckCatalog(contentDir, problems);
  CheckSettings(contentDir, problems);
  game::I18nCheck::Check(contentDir, problems);
  game::LevelFile::CheckContent(contentDir, problems);
  CheckBusDesigns(contentDir, problems);
  CheckPrefabs(contentDir, problems);
  CheckMapsAndLevels(contentDir, problems);
  // Entries the caller already had in the list also make this false, so pass an empty one.
  return problems.empty();
}

}  // namespace scenes
