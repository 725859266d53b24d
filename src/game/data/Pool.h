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

  // Back to the values of a fresh process (tests, a new home).
  static void Reset();
};

}  // namespace game
