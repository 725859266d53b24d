#pragma once
#include <functional>

#include "game/data/save/GameData.h"

namespace game::online {

// Sends the whole saved progress to the server. The server either keeps it (200) or answers with
// its own record and a new token, which then replace the local record in memory and on disk.
class Sync {
 public:
  // Shows the small network indicator until the call ends either way. A replacing answer without
  // a whole record and a token is a failure and replaces nothing.
  void DoSync(const GameData& data, std::function<void()> onSuccess, std::function<void()> onFailure) const;
  // For a device whose save was lost while it held a token: a sync that carries no progress, only
  // the identifier, so that the server answers with its copy of the account (which then replaces
  // the stand-in like any replacing answer). Any answer clears Prefs::NeedServerCopy.
  void AskForCopy(std::function<void()> onSuccess, std::function<void()> onFailure) const;

 private:
  void Send(const GameData& data, bool askingForCopy, std::function<void()> onSuccess,
            std::function<void()> onFailure) const;
};

}  // namespace game::online
