#pragma once
#include <glm/glm.hpp>

#include "engine/Object.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIRect.h"

namespace engine {

class Selectable;
struct UIDrawItem;

// Anything the UI draws: a colour, and whether a finger landing on it counts as a hit. A hit on
// a graphic goes to the nearest widget above it, so labels and icons on a button press the button.
// A disabled graphic is neither drawn nor hit.
class Graphic : public UIBehaviour {
 public:
  Role uiRole() const override { return Role::Graphic; }

  glm::vec4 color{1.0f};
  bool raycastTarget = true;

  // Fills the kind-specific part of this graphic's draw item; `rect` is where it is drawn.
  virtual void FillDrawItem(UIDrawItem& item, const UIRect& rect) const = 0;

 protected:
  // A kind of graphic with its own OnEnable or OnDisable calls these from it, to keep hitVersion right.
  void OnEnable() override {
    if (raycastTarget) HitChanged();
  }
  void OnDisable() override {
    if (raycastTarget) HitChanged();
  }

 private:
  friend class Selectable;
  friend class UIDrawCollector;
  Ref<Selectable> tintedBy_;  // a widget elsewhere that tints this graphic when pressed
};

}  // namespace engine
