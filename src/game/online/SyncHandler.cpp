#include "game/online/SyncHandler.h"

#include "engine/Context.h"
#include "engine/Log.h"
#include "game/data/Pool.h"
#include "game/data/save/PlayerSave.h"
#include "game/data/save/Prefs.h"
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
  if (!context().Get<PlayerSave>().data()) {
    engine::Log::Warning("SyncHandler: no loaded record to register");
    return;
  }
  // Only a record saved under this installation's own identifier becomes an account: one under
  // no identifier, or another's, could never be found again by this device.
  if (!Prefs::HasUUID() || context().Get<PlayerSave>().data()->user.uuid != Prefs::UUID()) {
    engine::Log::Warning("SyncHandler: the loaded record is not keyed by this installation's identifier; not registered");
    return;
  }
  Register().DoRegister(*context().Get<PlayerSave>().data(), {}, {});
}

void SyncHandler::DoSync() {
  if (Prefs::NeedServerCopy()) {
    Sync().AskForCopy({}, {});
    return;
  }
  if (!context().Get<PlayerSave>().data()) {
    engine::Log::Warning("SyncHandler: no loaded record to sync");
    return;
  }
  Sync().DoSync(*context().Get<PlayerSave>().data(), {}, {});
}

}  // namespace game::online
