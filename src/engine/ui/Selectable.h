#pragma once
#include <glm/glm.hpp>

#include "engine/Object.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;

// Base of the widgets a player operates (buttons, toggles, sliders, input fields). It knows
// whether it can be used now (its own flag and every canvas group above) and whether a finger is
// holding it, and tints its target graphic accordingly so the front end needs no widget logic.
class Selectable : public UIBehaviour, public PointerHandler {
 public:
  struct ColorBlock {
    glm::vec4 normal{1.0f};
    glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
  };

  Role uiRole() const override { return Role::Selectable; }

  bool interactable = true;
  ColorBlock colors;
  bool tintTarget = true;  // false: leave the target's colour alone (the widget tints it itself)

  // The graphic tinted by the widget's state: the one set here, else the first on this object.
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);
  Graphic* explicitTargetGraphic() const { return target_.get(); }

  // For widgets that draw something themselves (a slider without child graphics): fills the
  // kind-specific part of the item and returns true.
  virtual bool FillOwnDrawItem(struct UIDrawItem&) const { return false; }
  // The widget wants keyboard text (a focused input field).
  virtual bool wantsTextInput() const { return false; }

  // interactable, enabled on an active object, and no canvas group above forbids it.
  bool IsInteractable() const;
  bool isPressed() const { return pressCount_ > 0; }
  // The multiplier applied to the target graphic's colour for the current state.
  glm::vec4 StateTint() const;

  unsigned handledPointerEvents() const override { return Down | Up; }
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

 protected:
  void OnDisable() override { pressCount_ = 0; }

 private:
  Ref<Graphic> target_;
  int pressCount_ = 0;  // two fingers may hold the same widget
};

// True when no canvas group on `go` or above it turns interaction off.
bool GroupsAllowInteraction(const class GameObject& go);

}  // namespace engine
