#include "game/lobby/Lobby.h"

#include "engine/Context.h"
#include "engine/World.h"
#include "game/data/save/PlayerSave.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UI.h"
#include "game/data/Gen.h"
#include "game/data/OnlineState.h"
#include "game/data/PlayRun.h"
#include "game/data/Pool.h"
#include "game/data/catalog/Database.h"
#include "game/data/save/Files.h"
#include "game/data/save/Identifiers.h"
#include "game/data/save/Prefs.h"
#include "game/data/save/ProgressSaver.h"
#include "game/gameplay/DriveChoice.h"
#include "game/gameplay/VehicleLivery.h"
#include "game/gameplay/VehicleSpawner.h"
#include "game/lobby/CanvasMainMenu.h"
#include "game/lobby/LobbySession.h"
#include "game/lobby/LobbyWindows.h"
#include "game/online/ServerConfig.h"
#include "game/ui/AdsManager.h"
#include "game/ui/GlobalUI.h"
#include "game/ui/I18n.h"
#include "game/ui/UnsavedProgressPopup.h"

namespace game::lobby {

namespace {

void Log(int line, const std::string& text) { Pool::LogError("Lobby:" + std::to_string(line) + " - " + text); }

bool HasLivery(const GameData& data, int carId) {
  const auto& list = data.customDataList.cutomDatas;
  return std::any_of(list.begin(), list.end(), [carId](const CustomDataV5& c) { return c.carId == carId; });
}

}  // namespace

void Lobby::Bind(Parts parts) { parts_ = std::move(parts); }

void Lobby::Awake() {
  LoadSave();
  // Each lobby load starts a fresh choice: the vehicle from the prefs, career on the open route.
  LobbySession& session = context().Emplace<LobbySession>();
  session.SetCarId(Prefs::CurrentCarID());
  if (Database::In(context())) {
    // A vehicle id from hand-edited prefs, or one the save no longer owns, would start every
    // drive without a bus: drive one the player has.
    int owned = Database::In(context())->OwnedCarId(context().Get<PlayerSave>().data()->user, session.carId());
    if (owned != session.carId()) {
      Log(__LINE__, "vehicle " + std::to_string(session.carId()) + " is not one the player owns; vehicle " +
                        std::to_string(owned) + " is chosen instead");
      session.SetCarId(owned);
      Prefs::SetCurrentCarID(owned);
    }
  }
  session.SetPlayMode(1);
  const Route* route = nullptr;
  if (Database::In(context())) {
    int openLevel = context().Get<PlayerSave>().data()->user.openLevel;
    route = Database::In(context())->routeById.Find(openLevel);
    if (!route) {
      // A save from a newer catalog, or a damaged one: play the first route rather than nothing.
      Log(__LINE__, "RouteById not found key " + std::to_string(openLevel));
      route = Database::In(context())->routeById.Find(1);
    }
  }
  session.SetRoute(route);
  AddDefaultLiveries(*context().Get<PlayerSave>().data());
  context().Get<PlayerSave>().RebuildCustomDataById();
}

void Lobby::LoadSave() {
  PlayerSave& save = context().Get<PlayerSave>();
  // Progress the last save could not write stays in memory rather than the older file.
  if (ProgressSaver::KeepMemory(save)) return;
  try {
    if (auto loaded = Files::SecureLoad<GameData>(kSaveFile, Prefs::UUID())) {
      save.Replace(loaded);
      return;
    }
    Log(__LINE__, "no save file; starting a new player record");
  } catch (const std::exception& e) {
    // Files keeps the unreadable file aside when we next save, so nothing of it is lost.
    Log(__LINE__, std::string("the save did not load: ") + e.what());
  }
  // The stand-in is a new player's record, so it gets what a new player has: an identifier of its
  // own when none is stored (the prefs went), under which it can be saved and registered. With a
  // token the device has an account whose copy on the server is worth more than this record: it
  // is asked for before anything of this device is sent (SyncHandler).
  if (!Prefs::HasUUID()) Prefs::SetUUID(Gen::UUID(false));
  if (Prefs::AccessToken() != "NOTSET") Prefs::SetNeedServerCopy(true);
  auto fresh = std::make_shared<GameData>();
  if (Database* database = Database::In(context()); database && !database->cars.empty()) {
    fresh->user = UserV5::New(Identifiers::Ensure(), Gen::Tag(0, 9, 0, 9, 0, 9, 0, 9), Gen::Username("u", 1000, 99999),
                              database->cars.front());
  }
  save.Replace(fresh);
}

void Lobby::AddDefaultLiveries(GameData& data) {
  if (data.customDataList.cutomDatas.size() > 2) return;
  for (int carId : {1, 2, 3}) {
    if (HasLivery(data, carId)) continue;
    CustomDataV5 livery;
    livery.carId = carId;
    if (const Car* car = Database::In(engine::World::Get().context())
                             ? Database::In(engine::World::Get().context())->carById.Find(carId)
                             : nullptr)
      livery = VehicleLivery::Built(*car);
    data.customDataList.cutomDatas.push_back(livery);
    if (&data == engine::World::Get().context().Get<PlayerSave>().data()) ProgressSaver::Save(engine::World::Get().context().Get<PlayerSave>());
    else Files::SecureSave(kSaveFile, data, Prefs::UUID());
  }
}

void Lobby::Start() {
  Invoke("HideLoading", kHideLoadingDelay, [this] { HideLoading(); });
  ShowContentProblems([] {
    if (ProgressSaver::Unsaved(engine::World::Get().context().Get<PlayerSave>())) UnsavedProgressPopup::Show({}, {});
  });
  if (parts_.menu) parts_.menu->Initialize([this] { OnStartClicked(); });
  ReloadUI();
  StartRoutine(UIReloader());
  if (parts_.spawner) {
    const int carId = LobbySession::In(context()).carId();
    const Car* car = Database::In(context()) ? Database::In(context())->carById.Find(carId) : nullptr;
    if (car) {
      parts_.spawner->Spawn(VehicleLivery::Of(context().Get<PlayerSave>(), *car));
    } else {
      Log(__LINE__, "no catalog vehicle " + std::to_string(carId));
      parts_.spawner->Spawn(carId);
    }
  }
  if (PlayRun::In(context()).Autopilot()) StartRoutine(AutoStart());
}

void Lobby::ShowContentProblems(std::function<void()> then) {
  std::string problems;
  if (Database* database = Database::In(engine::World::Get().context()); database && !database->loadProblem().empty())
    problems += "\n" + database->loadProblem();
  if (std::string settings = online::ServerConfig::SettingsProblem(); !settings.empty()) problems += "\n" + settings;
  GlobalUI* ui = GlobalUI::In(engine::World::Get().context());
  if (problems.empty() || !ui) {
    if (then) then();
    return;
  }
  // A broken install plays on with what did load; the player (or whoever helps them) sees why.
  ui->ShowPopup(I18n::Fields["content.broken"] + problems, std::move(then), "OK");
}

void Lobby::Update() {
  CoverMenu(LobbyWindows::In(context()).AnyOpen());
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  // Over a full-screen ad, Esc is the ad's close button (the ads manager presses it).
  if (auto* ads = AdsManager::In(context()); ads && ads->EscapeBelongsToAds()) return;
  if (auto* ui = GlobalUI::In(context()); ui && ui->AnswerEscape()) return;
  // With a keyboard, Esc first closes the window on top; on the menu itself it is the back key.
  if (LobbyWindows::In(context()).CloseTopmost()) return;
  BackPressed();
}

void Lobby::CoverMenu(bool windowOpen) {
  // The menu fades out while a window is up, so none of it shows through the garage's clear middle
  // or over a window's edges; the banner goes with it, as it does for the garage. Faded rather
  // than deactivated: its buttons stay where they are, for the keyboard focus to come back to.
  if (parts_.menu) {
    auto* group = parts_.menu->GetComponent<engine::CanvasGroup>();
    if (!group) group = &parts_.menu->gameObject().AddComponent<engine::CanvasGroup>();
    group->alpha = windowOpen ? 0.0f : 1.0f;
    group->blocksRaycasts = !windowOpen;
    group->interactable = !windowOpen;
  }
  if (windowOpen) {
    if (auto* ads = AdsManager::In(context())) ads->HideBanner();
  } else if (menuCovered_ && !starting_ && AdsManager::In(context())) {
    AdsManager::In(context())->ShowBanner();
  }
  menuCovered_ = windowOpen;
}

void Lobby::BackPressed() {
  // Asked, never a second press that quits at once: the safe answer is the keyboard's default.
  GlobalUI* ui = GlobalUI::In(context());
  if (!ui) return;
  ui->ShowConfirm(
      I18n::Fields["confirm.quit"], I18n::Fields["confirm.quit_yes"], [] { engine::Application::Quit(); },
      I18n::Fields["confirm.stay"]);
}

void Lobby::OnStartClicked() {
  // A second press while the interstitial is up must not load the drive twice.
  const LobbySession& session = LobbySession::In(context());
  if (starting_ || !session.route()) return;
  starting_ = true;
  game::DriveChoice choice;
  choice.route = session.route();
  choice.carId = session.carId();
  choice.playMode = session.playMode();
  choice.tutorial = choice.route->id == 1;
  if (auto* ui = GlobalUI::In(context())) ui->ShowLoading();
  auto load = [choice] { engine::SceneManager::LoadSceneAsync("Gameplay", engine::LoadSceneMode::Single, choice); };
  if (AdsManager::In(context())) {
    AdsManager::In(context())->HideBanner();
    AdsManager::In(context())->ShowInter(load);
  } else {
    load();
  }
}

void Lobby::HideLoading() {
  if (auto* ads = AdsManager::In(context())) ads->InitBanner(platform::ads::AdPosition::BottomLeft);
  if (auto* ui = GlobalUI::In(context())) ui->HideLoading();
}

void Lobby::ReloadUI() {
  if (parts_.menu && context().Get<PlayerSave>().data()) parts_.menu->ApplyData(*context().Get<PlayerSave>().data());
}

engine::Routine Lobby::UIReloader() {
  while (true) {
    if (OnlineState::In(context()).TakeProfileChange()) {
      ReloadUI();
    }
    co_await engine::WaitForSeconds(1.0f);
  }
}

engine::Routine Lobby::AutoStart() {
  co_await engine::WaitForSeconds(kAutopilotStartDelay);
  if (parts_.menu && parts_.menu->parts().btnStart) {
    parts_.menu->parts().btnStart->onClick.Invoke();
  } else {
    OnStartClicked();
  }
  // The interstitial's close button appears after a few seconds; close it once it can be.
  for (float waited = 0; waited < 30.0f; waited += 0.25f) {
    if (auto* ads = AdsManager::In(context()); ads && ads->CloseClosableAds() > 0) co_return;
    co_await engine::WaitForSecondsRealtime(0.25f);
  }
  engine::Log::Warning("Lobby: the autopilot saw no interstitial to close");
}

}  // namespace game::lobby
