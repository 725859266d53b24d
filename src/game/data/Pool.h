#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "game/data/CustomDataV5.h"
#include "game/data/GameData.h"
#include "game/data/Route.h"

namespace engine {
class GameObject;
}

namespace game {

class GameManager;
class PlayerCar;
class WeatherController;
class CanvasTutorial;

// Process-wide game state: how scenes and components find each other and how the lobby's
// choices reach the drive. Nothing here is saved. Scene objects are weak handles that test false
// once their scene is gone.
class Pool {
 public:
  static inline bool IsOnline = false;
  static inline bool IsTutorial = false;
  static inline engine::Ref<CanvasTutorial> Tutorial;
  static inline bool NeedUpdateProfile = false;
  static inline bool NeedUpdateMessage = false;
  // The loaded saved progress; every screen reads and changes this one copy.
  static inline std::shared_ptr<GameData> GamedData;
  // GamedData holds progress that the last save could not write (ProgressSaver).
  static inline bool UnsavedProgress = false;
  // Entries of GamedData's cutomDatas by carId, pointing into that list: a change through the
  // map is a change of the saved record. Rebuild it after the list or GamedData is replaced.
  static inline std::map<int, CustomDataV5*> CustomDataById;
  static inline engine::Ref<game::GameManager> GameManager;
  static inline engine::Ref<game::PlayerCar> PlayerCar;
  static inline engine::Ref<game::WeatherController> WeatherController;
  static inline engine::Ref<engine::GameObject> CurrentLobbyCar;
  static inline int CurrentCarID = 1;
  static inline int PlayMode = 1;
  // A route of the catalog (which lives as long as the process); null until one is chosen.
  static inline const Route* RouteToPlay = nullptr;
  static inline float TimeExitPassenger = 0;
  static inline float CheckPlayerTimer = 0;

  static constexpr const char* kErrorLog = "ErrorLog.log";
  static constexpr size_t kErrorLogBytes = 256 * 1024;
  // Appends "\n" and the message to ErrorLog.log in the data folder. Never fails visibly. Past
  // kErrorLogBytes the file moves to ErrorLog.log.1 and a new one begins.
  static void LogError(const std::string& log);

  // Rebuilds CustomDataById from GamedData (empty when there is none).
  static void RebuildCustomDataById();

  // Back to the values of a fresh process (tests, a new home).
  static void Reset();
};

}  // namespace game
