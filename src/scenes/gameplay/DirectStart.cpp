/*
 * Turns the route number given to the run into a drive choice for the session. Awake steps in only
 * while the session has no route; Prepare then looks the route up in the catalog, sees to a save
 * and fills in the choice. The catalog must be in the world's context by then, otherwise the
 * session is left as it was.
 */
#include "scenes/gameplay/DirectStart.h"

#include "engine/Context.h"
#include "engine/World.h"

#include <string>

#include "engine/Log.h"
#include "game/data/Gen.h"
#include "game/data/PlayRun.h"
#include "game/data/catalog/Database.h"
#include "game/data/save/Files.h"
#include "game/data/save/GameData.h"
#include "game/data/save/Identifiers.h"
#include "game/data/save/Prefs.h"
#include "game/gameplay/GameManager.h"

namespace scenes {
namespace {

constexpr int kRoamRoute = 100;

// What the start-up scene writes for a first installation, without the server round.
void EnsureSave(const game::Catalog& catalog) {
  // Without this return a direct start would overwrite the player's progress.
  if (game::Files::HasSaved(game::GameManager::kSaveFile)) return;
  const game::Car* first = catalog.carById.Find(1);
  if (!first) {
    engine::Log::Error("DirectStart: vehicle 1 is not in the catalog; no save was made");
    return;
  }
  // The same id goes into the user record and into SecureSave below.
  std::string uuid = game::Identifiers::Ensure();
  game::GameData data;
  data.user = game::UserV5::New(uuid, game::Gen::Tag(0, 9, 0, 9, 0, 9, 0, 9), game::Gen::Username("u", 1000, 99999),
                                *first);
  // A failed write is only logged; the drive is still prepared.
  if (!game::Files::SecureSave(game::GameManager::kSaveFile, data, uuid))
    engine::Log::Error("DirectStart: the new save could not be written");
}

}  // namespace

std::optional<game::DriveChoice> DirectStart::Prepare() {
  int routeId = game::PlayRun::In(engine::World::Get().context()).StartRoute();
  // Zero means no route was asked for, so this exit logs nothing, unlike the two below.
  if (routeId == 0) return std::nullopt;
  game::Database* db = game::Database::In(engine::World::Get().context());
  if (!db) {
    engine::Log::Error("DirectStart: no catalog; route " + std::to_string(routeId) + " cannot start");
    return std::nullopt;
  }
  const game::Route* route = db->routeById.Find(routeId);
  if (!route) {
    engine::Log::Error("DirectStart: the catalog has no route " + std::to_string(routeId));
    return std::nullopt;
  }
  // Placed after the route lookup, so an unknown route number leaves no new save behind.
  EnsureSave(*db);
  game::DriveChoice choice;
  choice.route = route;
  // Route 100 gives roam, any other number career: route 1 is career with the tutorial, route 7
  // career without it.
  choice.playMode = routeId == kRoamRoute ? game::DriveChoice::kRoam : game::DriveChoice::kCareer;
  choice.tutorial = routeId == 1;
  choice.carId = game::Prefs::CurrentCarID();
  engine::Log::Info("starting route " + std::to_string(routeId) + " (" + route->names + ") from the command line");
  return choice;
}

void DirectStart::Awake() {
  // The lobby's choice, or a restart's, wins over the command line.
  if (!session() || session()->choice().route) return;
  if (auto choice = Prepare()) session()->SetChoice(*choice);
}

}  // namespace scenes
