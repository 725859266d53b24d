#pragma once
#include "engine/ui/UIBehaviour.h"

namespace engine {

// Clips everything below to this object's rectangle (its screen bounds), for drawing and for
// hits: a list row scrolled out of a scroll view's viewport is neither seen nor tapped.
class Mask : public UIBehaviour {
 public:
  Role uiRole() const override { return Role::Mask; }

 protected:
  void OnEnable() override { HitChanged(); }
  void OnDisable() override { HitChanged(); }
};

}  // namespace engine
