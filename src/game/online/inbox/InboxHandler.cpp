/*
 * Waits kDelay seconds after the scene starts and then runs one inbox fetch, provided an access
 * token was set at the start; file failures are logged instead of escaping.
 */
#include "game/online/inbox/InboxHandler.h"

#include "game/data/FileFailure.h"
#include "game/data/Pool.h"
#include "game/data/save/Prefs.h"
#include "game/online/inbox/Inbox.h"

namespace game::online {

void InboxHandler::Start() {
  if (Prefs::AccessToken() != "NOTSET") Invoke("GetTask", kDelay, [this] { GetTask(); });
}

void InboxHandler::GetTask() {
  try {
    Inbox().Get();
  } catch (const FileFailure& e) {
    Pool::LogError("InboxHandler:" + std::to_string(__LINE__) + " - " + e.what());
  }
}

}  // namespace game::online
