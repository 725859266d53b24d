#include "scenes/ShownTexts.h"

#include <unistd.h>

#include <filesystem>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/SceneRegistry.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "game/data/catalog/Database.h"
#include "game/data/save/Files.h"
#include "game/data/save/GameData.h"
#include "game/data/save/Prefs.h"
#include "game/lobby/Lobby.h"
#include "game/online/ServerConfig.h"
#include "game/ui/BootObjects.h"
#include "game/ui/GlobalUI.h"
#include "game/ui/I18n.h"
#include "game/ui/ShownTextCheck.h"
#include "game/ui/Statis.h"
#include "scenes/Scenes.h"

namespace scenes {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kUuid = "check-content";
// The menu's buttons, each opening one window (the mode window, the garage, the profile, ...).
constexpr const char* kMenuButtons[] = {"Canvas/Menu/bottom/btnMode", "Canvas/Menu/bottom/btnGarage",
                                        "Canvas/Menu/top/btnProfile", "Canvas/Menu/top/btnInbox",
                                        "Canvas/Menu/top/btnGift",    "Canvas/Menu/top/btnSetting"};

void Frames(int n) {
  for (int i = 0; i < n; ++i) engine::World::Get().RunFrame(kFrame);
}

// A player as the first start makes one: the first vehicle, no money yet.
bool SavePlayer() {
  auto* db = game::Database::In(engine::World::Get().context());
  if (!db || db->cars.empty()) return false;
  game::GameData data;
  data.user = game::UserV5::New(kUuid, "1234", "check", db->cars.front());
  game::Prefs::SetUUID(kUuid);
  return game::Files::SecureSave(game::lobby::Lobby::kSaveFile, data, kUuid);
}

void ScanLobby(const std::string& lang, std::vector<std::string>& problems) {
  engine::World::Get().Reset();
  // No request leaves the machine: the windows show their offline state.
  game::online::ServerConfig::SetAccountServer("");
  engine::PlayerPrefs::SetString("lang", lang);
  game::Statis::Lang = lang;
  game::I18n::Reset();
  game::BootObjects::Create();
  Frames(2);
  if (!SavePlayer()) {
    problems.push_back(lang + ": the lobby could not be built to check its texts (no vehicle in the catalog)");
    return;
  }
  engine::SceneManager::LoadSceneAsync("Lobby");
  Frames(5);
  // Every window in turn; labels of windows not shown are scanned too, as built.
  for (const char* path : kMenuButtons) {
    engine::GameObject* go = engine::GameObject::Find(path);
    auto* button = go ? go->GetComponent<engine::Button>() : nullptr;
    if (!button) {
      problems.push_back(lang + ": " + path + ": the lobby's menu has no such button to open its window");
      continue;
    }
    button->onClick.Invoke();
    Frames(3);
    game::ShownTextCheck::Scan(lang, problems);
  }
}

}  // namespace

bool CheckShownTexts(std::vector<std::string>& problems) {
  const size_t before = problems.size();
  const std::string oldHome = engine::Paths::Home();
  std::error_code ec;
  std::filesystem::path home =
      std::filesystem::temp_directory_path(ec) / ("minibus-check-" + std::to_string(::getpid()));
  std::filesystem::create_directories(home, ec);
  engine::Paths::SetHome(home.string());
  engine::PlayerPrefs::Reload();
  engine::Application::SetHeadless(true);
  if (!engine::SceneRegistry::Has("Lobby")) RegisterAll();
  for (const char* lang : {"id", "en"}) ScanLobby(lang, problems);
  engine::World::Get().Reset();
  game::Statis::Lang = "id";
  game::I18n::Reset();
  engine::PlayerPrefs::Reload();
  engine::Paths::SetHome(oldHome);
  std::filesystem::remove_all(home, ec);
  return problems.size() == before;
}

}  // namespace scenes
