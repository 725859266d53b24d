#pragma once
#include "engine/ui/UIBehaviour.h"

namespace engine {

// Fades, disables or lets touches pass through a whole subtree at once (a dimmed window, a
// control layout that must not catch fingers). Groups below multiply into each other unless one
// ignores its parents.
class CanvasGroup : public UIBehaviour {
 public:
  Role uiRole() const override { return Role::Group; }

  float alpha = 1.0f;
  bool interactable = true;    // false: widgets below ignore presses but still catch the hit
  bool blocksRaycasts = true;  // false: graphics below are not hit at all; touches go through
  bool ignoreParentGroups = false;

 protected:
  void OnEnable() override { HitChanged(); }
  void OnDisable() override { HitChanged(); }
};

}  // namespace engine
