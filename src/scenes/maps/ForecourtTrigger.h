#pragma once
#include "engine/Component.h"

namespace scenes {

// Rides on the fuel station trigger a map puts on its forecourt. A level that lays out a fuel
// station of its own at the same forecourt wins: the map's trigger then stands down, so driving
// in opens the fuel window once, not twice.
class ForecourtTrigger : public engine::Component {
 public:
  // Another station's trigger this close (m, horizontally) counts as the same forecourt.
  static constexpr float kSameForecourt = 20.0f;

 protected:
  // Start, not Awake: the level is placed after the map has been built, before its first frame.
  void Start() override;
};

}  // namespace scenes
