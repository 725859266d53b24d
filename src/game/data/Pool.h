#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "game/data/catalog/Route.h"
#include "game/data/save/CustomDataV5.h"
#include "game/data/save/GameData.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// Process-wide game state that is not yet owned elsewhere: the lobby's current choice, and the
// error log. Nothing here is saved. A drive's state is its scene's
// DriveSession; the lobby's choice reaches the drive as a DriveChoice with the scene load.
class Pool {
 public:
  // The lobby's current choice, sent with the drive's load when the player starts.
  static inline int CurrentCarID = 1;
  static inline int PlayMode = 1;
  // A route of the catalog (which lives as long as the process); null until one is chosen.
  static inline const Route* RouteToPlay = nullptr;

  static constexpr const char* kErrorLog = "ErrorLog.log";
  static constexpr size_t kErrorLogBytes = 256 * 1024;
  // Appends "\n" and the message to ErrorLog.log in the data folder. Never fails visibly. Past
  // kErrorLogBytes the file moves to ErrorLog.log.1 and a new one begins.
  static void LogError(const std::string& log);

  // Back to the values of a fresh process (tests, a new home).
  static void Reset();
};

}  // namespace game
