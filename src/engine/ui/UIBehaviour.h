#pragma once
#include "engine/Component.h"

namespace engine {

// Base of every UI component. The UI walker looks at each component of a node once and sorts it
// by its role, so drawing and hit-testing cost one cast per component rather than one per type.
class UIBehaviour : public Component {
 public:
  enum class Role { Rect, Canvas, Group, Mask, Layout, Graphic, Widget };
  virtual Role uiRole() const = 0;
};

}  // namespace engine
