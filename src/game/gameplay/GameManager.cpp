/*
 * Runs one drive from loading to its result. Start loads the save and requests the route's map;
 * when that scene arrives, the level and then the vehicle are placed and the state turns from
 * LOADING to PLAYING. While playing, fares, crashes and the fuel level change the drive's figures,
 * which are pushed to the HUD. An empty tank, lost health or the finish line turns the state to
 * END, and a success is added to the save.
 */
#include "game/gameplay/GameManager.h"

#include "engine/Context.h"
#include "engine/World.h"
#include "game/data/save/PlayerSave.h"

#include <algorithm>
#include <exception>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Prefab.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "game/data/Pool.h"
#include "game/data/catalog/Database.h"
#include "game/data/save/Files.h"
#include "game/data/save/Prefs.h"
#include "game/data/save/ProgressSaver.h"
#include "game/gameplay/DriveExit.h"
#include "game/gameplay/GameRandom.h"
#include "game/gameplay/IWeatherController.h"
#include "game/gameplay/LevelLoader.h"
#include "game/gameplay/ORNCity.h"
#include "game/gameplay/PlayerCar.h"
#include "game/gameplay/PrefabLibrary.h"
#include "game/gameplay/TimerManager.h"
#include "game/ui/AdsManager.h"
#include "game/ui/Audio2D.h"
#include "game/ui/GlobalUI.h"
#include "game/ui/I18n.h"
#include "game/ui/UnsavedProgressPopup.h"
#include "vehicle/CarController.h"
#include "vehicle/VehicleCamera.h"
#include "vehicle/VehicleRegistry.h"

namespace game {

void GameManager::Awake() {
  engine::Time::SetTimeScale(1);
  if (parts_.camera) {
    int graphicLevel = engine::PlayerPrefs::GetInt("Setting.GraphicLevel", 3);
    // Without a catalog the camera keeps the far plane it came with.
    if (Database::In(context()))
      parts_.camera->camera().farClipPlane = Database::In(context())->RenderDistanceFor(graphicLevel);
  }
}

void GameManager::Start() {
  Initialize();
  if (auto* ads = AdsManager::In(context())) {
    ads->InitBanner(platform::ads::AdPosition::Top);
    ads->HideBanner();
  }
}

// Both listeners capture this, so they must be removed before the object goes. An id of 0 means
// none is registered.
void GameManager::OnDestroy() {
  if (sceneLoadedListener_) engine::SceneManager::sceneLoaded().RemoveListener(sceneLoadedListener_);
  if (collisionListener_) vehicle::VehicleRegistry::playerCollision().RemoveListener(collisionListener_);
  sceneLoadedListener_ = collisionListener_ = 0;
}

void GameManager::LoadSave() {
  PlayerSave& save = context().Get<PlayerSave>();
  // Progress the last save could not write stays in memory rather than the older file.
  if (ProgressSaver::KeepMemory(save)) return;
  // A missing file and an exception while reading both end in the fallback below; only a
  // successful load replaces the data in memory.
  try {
    if (auto loaded = Files::SecureLoad<GameData>(kSaveFile, Prefs::UUID())) {
      save.Replace(loaded);
      return;
    }
    engine::Log::Error("GameManager: no save file; the drive keeps the progress in memory");
  } catch (const std::exception& e) {
    // Files keeps an unreadable save aside; the drive goes on with what is in memory.
    engine::Log::Error(std::string("GameManager: the save did not load: ") + e.what());
  }
  // Callers use data() without a null check, so an empty save stands in when neither file nor
  // memory has one.
  if (!save.data()) save.Replace(std::make_shared<GameData>());
}

bool GameManager::SaveGame() { return ProgressSaver::Save(context().Get<PlayerSave>()); }

void GameManager::ShowFinishWhenSaved() {
  if (SaveGame()) {
    if (parts_.hud) parts_.hud->ShowWindowFinish();
    return;
  }
  // The finish window tells of a success; while the earnings are not in the file the player hears
  // that first, and may go on with them kept in memory.
  engine::Ref<GameManager> self(this);
  // The manager is tested again when the popup calls back, since the drive may have been torn down
  // by then.
  auto showFinish = [self] {
    if (self && self->parts_.hud) self->parts_.hud->ShowWindowFinish();
  };
  UnsavedProgressPopup::Show(showFinish, showFinish);
}

// The order matters: the save must be loaded before the coins are read, and the state and listener
// must be ready before the map load is requested.
void GameManager::Initialize() {
  LoadSave();
  gameplayData_ = game::GameplayData{};
  gameplayData_.Coin = context().Get<PlayerSave>().data()->user.coin;
  state_ = GameState::LOADING;
  // The guard keeps a second Initialize from adding a second listener.
  if (!sceneLoadedListener_)
    sceneLoadedListener_ = engine::SceneManager::sceneLoaded().AddListener(
        [this](engine::Scene& scene, engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
  const Route* route = Choice().route;
  if (!route) {
    engine::Log::Error("GameManager: no route chosen; the drive cannot start");
    return;
  }
  engine::SceneManager::LoadSceneAsync(route->map.SceneName, engine::LoadSceneMode::Additive);
}

void GameManager::OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode) {
  const Route* route = Choice().route;
  // The event fires for other scenes as well, so only the one named by the route is taken.
  if (!route || scene.name() != route->map.SceneName) return;
  // Only the first load of the map places a drive; a repeat would duplicate the level.
  if (state_ != GameState::LOADING || level_) return;
  engine::SceneManager::SetActiveScene(scene);
  // This reaches only objects already in the map; the level and the vehicle are bound as they are
  // created.
  if (session()) session()->BindScene(scene);
  // After a failure here or in InitPlayer the state stays LOADING, so Update never judges a drive
  // that was not fully placed.
  if (!InitRoute(*route)) return;
  IWeatherController* weather = nullptr;
  for (engine::GameObject* root : scene.GetRootGameObjects())
    if (!weather) weather = root->GetComponentInChildren<IWeatherController>(true);
  if (weather) weather->UpdateWeather();
  else Pool::LogError("GameManager:91 - WeatherControl is null");
  if (!InitPlayer()) return;
  UpdateUI();
  state_ = GameState::PLAYING;
  if (auto* ui = GlobalUI::In(context())) ui->HideLoading();
}

bool GameManager::InitRoute(const Route& route) {
  // This text stands when the prefab is found but carries no Level; the loader gets its address so
  // that it can give another reason.
  std::string problem = "level \"" + route.templateLevel + "\" has no Level";
  if (auto prefab = LevelLoader::PrefabFor(route.templateLevel, &problem)) {
    engine::GameObject& go = engine::Instantiate(*prefab, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    level_ = go.GetComponent<Level>();
    if (session()) session()->BindAll(go);
  }
  // Must be set before InitPlayer, which reads it for the traffic lights and the headlight.
  ORNCity::isNight = route.IsNight();
  if (!level_) {
    Pool::LogError("GameManager:111 - _level is null");
    CannotDrive(problem);
    return false;
  }
  // Roam starts with the player's saved money, the other modes with the level's own starting sum.
  if (Choice().playMode == DriveChoice::kRoam) {
    gameplayData_.Money = context().Get<PlayerSave>().data()->user.money;
    gameplayData_.IncomeTarget = kRoamTarget;
    if (parts_.hud) parts_.hud->SetPlaymode(3);
  } else {
    gameplayData_.Money = level_->initialMoney();
    gameplayData_.IncomeTarget = level_->incomeTarget();
  }
  return true;
}

bool GameManager::InitPlayer() {
  const int carId = Choice().carId;
  const Car* car = Database::In(context()) ? Database::In(context())->carById.Find(carId) : nullptr;
  if (!car) {
    Pool::LogError("GameManager:141 - car Dictionary key not found");
    CannotDrive("vehicle " + std::to_string(carId) + " is not in the catalog");
    return false;
  }
  const engine::Prefab* prefab = PrefabLibrary::Find(car->TemplateDrive);
  if (!prefab) {
    Pool::LogError("GameManager:146 - vehicle template not found: " + car->TemplateDrive);
    CannotDrive("vehicle template not found: " + car->TemplateDrive);
    return false;
  }
  // Without a spawn point the vehicle is placed at the origin, unrotated; glm's quaternion
  // constructor takes w first.
  glm::vec3 position(0.0f);
  glm::quat rotation(1, 0, 0, 0);
  if (level_ && level_->spawnPoint()) {
    position = level_->spawnPoint()->transform().position();
    rotation = level_->spawnPoint()->transform().rotation();
  }
  engine::GameObject* instance = nullptr;
  {
    // The vehicle wakes with the session in hand: it tunes itself for the chosen vehicle's parts.
    engine::BuildScope scope;
    instance = &engine::Instantiate(*prefab, position, rotation);
    if (session()) session()->BindAll(*instance);
  }
  engine::GameObject& go = *instance;
  auto* controller = go.GetComponent<vehicle::CarController>();
  auto* playerCar = go.GetComponent<PlayerCar>();
  if (!controller || !playerCar) {
    Pool::LogError("GameManager:146 - vehicle template has no car controller or PlayerCar: " + car->TemplateDrive);
    CannotDrive("vehicle template has no car controller or PlayerCar: " + car->TemplateDrive);
    return false;
  }
  // SetCinematicCamera later fetches the camera from this registry, not from parts_.
  vehicle::VehicleRegistry::SetPlayerCamera(parts_.camera.get());
  vehicle::VehicleRegistry::SetPlayerVehicle(controller);
  controller->SetSemiAutomaticGear(true);
  controller->SetNeutralGear(true);
  if (parts_.camera) parts_.camera->SetTarget(&go);
  if (session()) session()->SetPlayerCar(playerCar);

  // Copies the vehicle's state for the HUD. Health runs from 1, undamaged, down to 0; the fuel
  // check in Update asks the vehicle itself.
  gameplayData_.MaxPassenger = playerCar->PassengerCapacity();
  gameplayData_.PassengerCount = playerCar->PassengerCount();
  gameplayData_.Health = 1;
  gameplayData_.Fuel = playerCar->Fuel();

  if (!collisionListener_)
    collisionListener_ = vehicle::VehicleRegistry::playerCollision().AddListener(
        [this](vehicle::CarController& c, const physics::Collision& collision) { OnPlayerCollide(c, collision); });
  if (parts_.traffic) {
    parts_.traffic->Init(go.transform(), kTrafficCount);
    if (ORNCity::isNight) parts_.traffic->SwitchLights(true);
  }
  // A night drive starts with the low beam on (its lamps, the cabin light and the lit dial); the
  // player's light button goes on from there as always.
  vehicle::DriveControls* controls = playerCar->controls();
  // Cycled only from Off, because a step from any other setting would move past the beam already
  // chosen.
  if (ORNCity::isNight && controls && controls->headlight() == vehicle::DriveControls::Headlight::Off)
    controls->CycleHeadlight();
  return true;
}

// Callers log the problem first, so without a global UI the log is the only trace.
void GameManager::CannotDrive(const std::string& problem) {
  GlobalUI* ui = GlobalUI::In(context());
  if (!ui) return;
  // Rather than a loading screen that never ends: what is broken, and the way back.
  ui->HideLoading();
  ui->ShowPopup(I18n::Fields["level.broken"] + "\n" + problem, [] { DriveExit::Leave("Lobby"); }, "OK");
}

void GameManager::Update() {
  if (state_ != GameState::PLAYING) return;
  PlayerCar* car = playerCar();
  if (car && car->Fuel() <= 0) {
    // Leaving PLAYING makes this branch run once for an empty tank, not every frame.
    state_ = GameState::END;
    GameOver(1);
  }
}

void GameManager::OnPlayerCollide(vehicle::CarController& car, const physics::Collision&) {
  // The event comes after the physics has resolved the impact, when a car that hit a wall is
  // already nearly still; the speed the player car read in the frame before is the crash speed.
  float speed = car.speed();
  // The player's reading counts only if the event is about the same controller. With 2 left after
  // the impact and 40 in the frame before, the crash counts as 40.
  if (PlayerCar* player = playerCar(); player && player->carController() == &car)
    speed = std::max(speed, player->Speed());
  ApplyCrash(speed);
}

void GameManager::ApplyCrash(float speed) {
  // A crash at a speed equal to kCrashDivisor costs the full health of 1; half that speed costs
  // 0.5.
  gameplayData_.Health -= speed / kCrashDivisor;
  if (gameplayData_.Health <= 0) GameOver(2);
  UpdateUI();
}

void GameManager::UpdateUI() {
  if (parts_.hud) parts_.hud->SetData(gameplayData_);
}

void GameManager::AddPassengerFee() {
  glm::vec2 range = level_ ? level_->feeRange() : glm::vec2(0.0f);
  // A fee range of 30 to 50 gives a fare between 3000 and 5000; without a level the range is zero.
  float fare = context().Get<GameRandom>().Range(range.x, range.y) * 100.0f;
  gameplayData_.Money += fare;
  // Recounted from the vehicle rather than adjusted by one, so the HUD follows the actual riders.
  if (auto* car = playerCar()) gameplayData_.PassengerCount = car->PassengerCount();
  if (parts_.hud) {
    parts_.hud->ShowOngkos(fare);
    parts_.hud->SetData(gameplayData_);
  }
  if (auto* audio = Audio2D::In(context())) audio->Play("cring1");
  if (TimerManager* timers = session() ? session()->timers() : nullptr) timers->StartExitCooldown(kFareCooldown);
}

void GameManager::ExitDriver() {
  PlayerCar* car = playerCar();
  if (parts_.driverWalk) {
    // The walking figure is moved to the driver's door before it is activated; without a door it
    // appears where it last stood.
    if (car && car->DoorDriver()) {
      const engine::Transform& at = car->DoorDriver()->transform();
      parts_.driverWalk->transform().SetPositionAndRotation(at.position(), at.rotation());
    }
    parts_.driverWalk->SetActive(true);
  }
  for (auto& go : parts_.driverSeat)
    if (go) go->SetActive(false);
  if (car) car->HideDriver();
}

// Reverses ExitDriver: the walking figure goes, then the seat objects and the vehicle's driver
// return.
void GameManager::EnterDriver() {
  if (parts_.driverWalk) parts_.driverWalk->SetActive(false);
  for (auto& go : parts_.driverSeat)
    if (go) go->SetActive(true);
  if (auto* car = playerCar()) car->ShowDriver();
}

void GameManager::MinMoney(float f) {
  // A cost above the balance is ignored: 500 from 300 leaves 300, while 300 from 300 leaves 0. The
  // caller is not told which happened.
  if (f <= gameplayData_.Money) gameplayData_.Money -= f;
}

void GameManager::DoUnPause() {
  if (parts_.hud) parts_.hud->DoUnPause();
}

void GameManager::SetCinematicCamera() {
  if (auto* cam = vehicle::VehicleRegistry::playerCamera()) cam->SetMode(vehicle::VehicleCamera::Mode::Cinematic);
}

void GameManager::Finish() {
  state_ = GameState::END;
  SetCinematicCamera();
  float target = level_ ? level_->incomeTarget() : 0.0f;
  // Meeting the target exactly is a success. A failed drive returns before the save is touched, so
  // its money is not kept.
  if (gameplayData_.Money < target) {
    GameOver(3);
    return;
  }
  // Take over whatever changed in the save since the drive began.
  LoadSave();
  // Taken after LoadSave, which may replace the data object and would leave an earlier reference
  // dangling.
  UserV5& user = context().Get<PlayerSave>().data()->user;
  user.money += gameplayData_.Money;
  // Experience is half the money: 1000 earned gives 500.
  user.exp += gameplayData_.Money * 0.5f;
  // Finishing opens the next career route but never closes one already open: a replay of an
  // earlier route (free mode, or career after a restore) keeps the player's furthest route, and
  // the roam route opens nothing.
  int routeId = Choice().route ? Choice().route->id : 0;
  if (routeId >= 1 && routeId <= kLastCareerRoute)
    user.openLevel = std::max(user.openLevel, std::min(routeId + 1, kLastCareerRoute));
  ShowFinishWhenSaved();
}

void GameManager::X2Income() {
  // Adds half of the drive's money: 1000 becomes 1500. The save receives only the extra 500, as
  // Finish has already added the first 1000.
  float bonus = gameplayData_.Money * 0.5f;
  gameplayData_.Money += bonus;
  if (parts_.hud) parts_.hud->SetData(gameplayData_);
  bool saved = true;
  if (GameData* data = context().Get<PlayerSave>().data()) {
    data->user.money += bonus;
    saved = SaveGame();
  }
  if (auto* audio = Audio2D::In(context())) audio->Play("cring1");
  // Captures nothing and looks the UI up when called, so it does not depend on this manager still
  // existing.
  auto multiplied = [] {
    if (auto* ui = GlobalUI::In(engine::World::Get().context()))
      ui->ShowPopup(I18n::Fields["income_multiplied"], {}, "OK", false, {}, "YES", {}, "NO");
  };
  if (saved) multiplied();
  else UnsavedProgressPopup::Show(multiplied, {});
}

// The cause is handed to the failure window: 1 for an empty tank, 2 for lost health, 3 for a
// missed income target.
void GameManager::GameOver(int cause) {
  state_ = GameState::END;
  if (auto* car = playerCar()) car->ForceKill();
  if (parts_.hud) parts_.hud->ShowWindowFailed(cause);
}

void GameManager::ContinueAds() {
  // If the tank is still empty, the next Update ends the drive again, so fuel has to be added
  // before this call.
  state_ = GameState::PLAYING;
  if (auto* car = playerCar()) car->ForceStart();
}

// Sets the health to half of full rather than adding to it; the HUD shows it at the next SetData.
void GameManager::Give50Health() { gameplayData_.Health = 0.5f; }

}  // namespace game
