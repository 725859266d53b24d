#pragma once
#include "engine/Component.h"

namespace game::online {

// Brings the server up to date each time its scene (the lobby) is entered: registers a device
// that has no token yet, otherwise syncs the whole record. Shows nothing whatever the outcome.
// A new player's stand-in for a lost save never goes up: with a token the server is asked for
// its copy instead (Prefs::NeedServerCopy), and only a record keyed by this installation's stored
// identifier is registered.
class SyncHandler : public engine::Component {
 public:
  static constexpr float kRegisterDelay = 2.0f;
  static constexpr float kSyncDelay = 4.0f;

 protected:
  void Start() override;

 private:
  void DoRegister();
  void DoSync();
};

}  // namespace game::online
