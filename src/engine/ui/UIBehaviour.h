#pragma once
#include "engine/Component.h"

namespace engine {

// Base of every UI component. The UI walker looks at each component of a node once and sorts it
// by its role, so drawing and hit-testing need no cast per widget type.
class UIBehaviour : public Component {
 public:
  enum class Role { Rect, Canvas, Group, Mask, Layout, Graphic, Selectable, Widget };
  virtual Role uiRole() const = 0;

  // The component as a UI component, or null. A lookup among live UI components rather than a
  // dynamic_cast, which costs a string compare per class level with our toolchain and was most
  // of the time of a walk over a few hundred widgets.
  static UIBehaviour* From(Component* c);

 protected:
  UIBehaviour();
  ~UIBehaviour() override;
};

}  // namespace engine
