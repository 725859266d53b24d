#pragma once
#include "engine/Context.h"
#include "game/data/catalog/Route.h"

namespace game::lobby {

// What the player has chosen in the lobby: the vehicle, the mode and the route. The lobby starts
// a fresh one each time it loads and its windows reach it through the world's context; the drive
// never reads it, it gets the choice as a DriveChoice with its scene load.
class LobbySession {
 public:
  static LobbySession& In(engine::Context& ctx) { return ctx.Get<LobbySession>(); }

  int carId() const { return carId_; }
  void SetCarId(int id) { carId_ = id; }
  // One of DriveChoice::kCareer, kFree, kRoam.
  int playMode() const { return playMode_; }
  void SetPlayMode(int mode) { playMode_ = mode; }
  // A route of the catalog (which outlives every scene); null until one is chosen.
  const Route* route() const { return route_; }
  void SetRoute(const Route* route) { route_ = route; }

 private:
  int carId_ = 1;
  int playMode_ = 1;
  const Route* route_ = nullptr;
};

}  // namespace game::lobby
