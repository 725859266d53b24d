#pragma once
#include <optional>

#include "engine/Component.h"
#include "game/gameplay/DriveSession.h"

namespace scenes {

// A drive asked for on the command line (--route N) instead of from the lobby: when the gameplay
// scene is loaded without a choice, it chooses the route, career mode and the player's current
// vehicle, and gives a new installation the save a new player starts with. It sits in the
// gameplay scene ahead of the controller, so it is awake before the drive starts, and after the
// catalog it needs.
class DirectStart : public engine::Component, public game::UsesDriveSession {
 public:
  // The command line's choice; none when no route (or one the catalog lacks) was asked for.
  static std::optional<game::DriveChoice> Prepare();

 protected:
  void Awake() override;
};

}  // namespace scenes
