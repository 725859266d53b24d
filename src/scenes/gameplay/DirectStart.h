#pragma once
#include "engine/Component.h"

namespace scenes {

// A drive asked for on the command line (--route N) instead of from the lobby: the first time
// the gameplay scene is built without a route chosen, it takes the route, career mode and the
// player's current vehicle, and gives a new installation the save a new player starts with.
// It sits in the gameplay scene ahead of the controller, so it is awake before the drive starts,
// and after the catalog it needs.
class DirectStart : public engine::Component {
 public:
  // True when it chose the route; false when the lobby already did or none was asked for.
  static bool Prepare();

 protected:
  void Awake() override { Prepare(); }
};

}  // namespace scenes
