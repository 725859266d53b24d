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
  if (!Pool::GamedData) {
    engine::Log::Warning("SyncHandler: no loaded record to register");
    return;
  }
  // Only a record saved under this installation's own identifier becomes an account: one under
  // no identifier, or another's, could never be found again by this device.
  if (!Prefs::HasUUID() || Pool::GamedData->user.uuid != Prefs::UUID()) {
    engine::Log::Warning("SyncHandler: the loaded record is not keyed by this installation's identifier; not registered");
    return;
  }
  Register().DoRegister(*Pool::GamedData, {}, {});
}

void SyncHandler::DoSync() {
  if (Prefs::NeedServerCopy()) {
    Sync().AskForCopy({}, {});
    return;
  }
  if (!Pool::GamedData) {
    engine::Log::Warning("SyncHandler: no loaded record to sync");
    return;
  }
  Sync().DoSync(*Pool::GamedData, {}, {});
}

}  // namespace game::online
