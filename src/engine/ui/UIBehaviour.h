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

  // Goes up whenever something that decides what a finger hits is switched on or off: a graphic
  // that takes hits, a canvas, a canvas group, a mask or a layout group (showing or hiding an
  // object switches its components). Moving, resizing or scaling widgets and editing their
  // fields do not count, so an answer kept by this number is to be asked again after those.
  static unsigned hitVersion();

 protected:
  UIBehaviour();
  ~UIBehaviour() override;
  static void HitChanged();
};

}  // namespace engine
