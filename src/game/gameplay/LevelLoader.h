#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/Prefab.h"
#include "game/gameplay/LevelData.h"

namespace game {

// Turns a route's level (content/levels/<name>.json) into the level template the gameplay
// controller places: a root with Level and RouteWaypoints, the spawn point, the waiting
// passengers, the zones (finish, drop-off, fuel, switches), fuel stations and named props.
class LevelLoader {
 public:
  // The template registered under the name in PrefabLibrary, else the one built from its level
  // file; nullopt (with an engine log line) when neither exists or the file has problems.
  // `problem`, when given, receives the first reason.
  static std::optional<engine::Prefab> PrefabFor(const std::string& name, std::string* problem = nullptr);
  // The level file read and checked; null (problems in the engine log) when it does not read.
  // Files are read once per world (its context keeps them).
  static std::shared_ptr<const LevelData> Load(const std::string& name, std::string* problem = nullptr);
  // The template for level data already read.
  static engine::Prefab MakePrefab(std::shared_ptr<const LevelData> data);
  // Forgets the files read so far (tests, content reloads).
  static void ClearCache();
};

}  // namespace game
