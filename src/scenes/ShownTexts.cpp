#include "scenes/ShownTexts.h"

#include <unistd.h>

#include <filesystem>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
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
#include "game/gameplay/DriveChoice.h"
#include "game/gameplay/DriveSession.h"
#include "game/gameplay/GameManager.h"
#include "game/hud/CanvasFailed.h"
#include "game/hud/GameManagerUI.h"
#include "game/hud/StopPrompt.h"
#include "game/hud/WindowFuelStation.h"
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
// Ten seconds of the game's time at most for the drive to be on the road.
constexpr int kDriveStartFrames = 600;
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

game::GameManager* PlayingDrive() {
  auto* session = engine::FindObjectOfType<game::DriveSession>();
  game::GameManager* gm = session ? session->gameManager() : nullptr;
  return gm && gm->State() == game::GameState::PLAYING ? gm : nullptr;
}

bool Press(const char* path) {
  engine::GameObject* go = engine::GameObject::Find(path);
  auto* button = go ? go->GetComponent<engine::Button>() : nullptr;
  if (!button) return false;
  button->onClick.Invoke();
  Frames(2);
  return true;
}

// The drive's windows opened in turn, each scanned while it shows: the HUD with the first hint,
// the stop prompt (every advice), a fare, pause, fuel, the three failures and the finish.
void ScanDriveWindows(const std::string& lang, std::vector<std::string>& problems, bool shownOnly) {
  auto scan = [&] { game::ShownTextCheck::Scan(lang, problems, shownOnly); };
  scan();
  if (auto* prompt = engine::FindObjectOfType<game::StopPrompt>()) {
    using Advice = game::StopGuide::Advice;
    using Kind = game::StopGuide::Kind;
    prompt->ShowDistance(120.0f);
    for (Kind kind : {Kind::Rider, Kind::Zone})
      for (Advice advice : {Advice::TooFast, Advice::TooFar}) {
        prompt->Show(advice, kind);
        scan();
      }
  }
  auto* hud = engine::FindObjectOfType<game::GameManagerUI>();
  if (hud) {
    hud->ShowOngkos(4000.0f);
    Frames(1);
    scan();
  }
  if (Press("CanvasHUD/HUD/btnPause")) {
    scan();
    Press("CanvasHUD/windowPause/btnResume");
  }
  if (auto* fuel = engine::FindObjectOfType<game::WindowFuelStation>()) {
    fuel->Show();
    Frames(1);
    scan();
    fuel->Hide();
  }
  if (auto* failed = engine::FindObjectOfType<game::CanvasFailed>()) {
    for (int cause : {1, 2, 3}) {
      failed->Show(cause);
      Frames(1);
      scan();
      failed->Hide();
    }
  }
  if (hud) {
    hud->ShowWindowFinish();
    Frames(2);
    scan();
  }
}

// The first route's drive as a new player meets it, tutorial and all. It is built once, in the
// language the lobby was last built in, and every label is checked as built; then the language
// is switched live, as the settings window does, and the windows are opened again and checked as
// they show. Building the city once keeps the check quick, and a text that does not follow the
// switch is as much a fault as one typed into the code.
void ScanDrive(const std::vector<std::string>& langs, std::vector<std::string>& problems) {
  auto* db = game::Database::In(engine::World::Get().context());
  game::DriveChoice choice;
  choice.route = db ? db->routeById.Find(1) : nullptr;
  choice.tutorial = true;
  if (!choice.route) {
    problems.push_back("the drive could not be built to check its texts (no route 1 in the catalog)");
    return;
  }
  engine::SceneManager::LoadSceneAsync("Gameplay", engine::LoadSceneMode::Single, choice);
  for (int i = 0; i < kDriveStartFrames && !PlayingDrive(); ++i) Frames(1);
  if (!PlayingDrive()) {
    problems.push_back("the drive of route 1 did not start, so its texts were not checked");
    return;
  }
  Frames(2);
  for (size_t i = 0; i < langs.size(); ++i) {
    if (i > 0 && !game::I18n::SwitchLanguage(langs[i])) {
      problems.push_back(langs[i] + ": the drive could not switch to this language to check its texts");
      continue;
    }
    Frames(1);
    ScanDriveWindows(langs[i], problems, i > 0);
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
  // The lobby afresh in each language: a text typed into the code is in one of them at most.
  for (const char* lang : {"id", "en"}) ScanLobby(lang, problems);
  ScanDrive({"en", "id"}, problems);
  engine::World::Get().Reset();
  game::Statis::Lang = "id";
  game::I18n::Reset();
  engine::PlayerPrefs::Reload();
  engine::Paths::SetHome(oldHome);
  std::filesystem::remove_all(home, ec);
  return problems.size() == before;
}

}  // namespace scenes
