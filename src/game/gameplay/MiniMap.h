#pragma once
#include "engine/Component.h"

namespace game {

// The minimap camera: looks straight down from its own height and pitch, keeps above the player's
// vehicle and turns with it, so the map always points the way the minibus goes.
class MiniMap : public engine::Component {
 protected:
  void Awake() override;
  void Update() override;

 private:
  // The authored pitch, kept apart: read back from a top-down rotation it would be ambiguous.
  float pitch_ = 90;
};

}  // namespace game
