#pragma once
#include "game/data/catalog/Route.h"

namespace game {

// What the player chose for one drive: route, vehicle and mode. The lobby (or the command line)
// makes it and it travels with the gameplay scene's load, and with a restart, as a value.
struct DriveChoice {
  static constexpr int kCareer = 1;
  static constexpr int kFree = 2;
  static constexpr int kRoam = 3;

  // A route of the catalog, which outlives every scene; null when none was chosen.
  const Route* route = nullptr;
  int carId = 1;
  int playMode = kCareer;
  bool tutorial = false;

  // The same vehicle and mode on another route (the finish window's next level).
  DriveChoice On(const Route* next) const {
    DriveChoice c = *this;
    c.route = next;
    c.tutorial = next && next->id == 1;
    return c;
  }
};

}  // namespace game
