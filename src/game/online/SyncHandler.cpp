/*
 * On scene start, chooses between registering and syncing by the stored access token, then runs
 * the choice after a delay: 2 seconds to register, 4 to sync.
 */
#include "game/online/SyncHandler.h"

#include "engine/Log.h"
#include "game/data/Pool.h"
#include "game/data/Prefs.h"
#include "game/online/Register.h"
#include "game/online/Sync.h"

namespace game::online {

void SyncHandler::Start() {
  if (Prefs::AccessToken() == "NOTSET") {
    Invoke("DoRegister", kRegisterDelay, [this] { DoRegister(); });
  } else {
    Invoke("DoSync", kSyncDelay, [this] { DoSync(); });
  }
}

void SyncHandler::DoRegister() {
  // Tested when the delay has passed, not in Start, so a record loaded meanwhile still counts.
  if (!Pool::GamedData) {
    engine::Log::Warning("SyncHandler: no loaded record to register");
    return;
  }
  Register().DoRegister(*Pool::GamedData, {}, {});
}

void SyncHandler::DoSync() {
  if (!Pool::GamedData) {
    engine::Log::Warning("SyncHandler: no loaded record to sync");
    return;
  }
  Sync().DoSync(*Pool::GamedData, {}, {});
}

}  // namespace game::online
