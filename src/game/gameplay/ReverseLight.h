#pragma once
#include "engine/Component.h"

namespace game {

// The reversing lamp: lit while the player's vehicle is in reverse.
class ReverseLight : public engine::Component {
 protected:
  void Update() override;
};

}  // namespace game
