#pragma once
#include <glm/glm.hpp>

#include "engine/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIRect.h"

namespace engine {

// A hue/saturation/value colour picker drawn as one widget: a square on the left where x is
// saturation and y is value (both rising to the right and up), and a bar on the right whose
// height is the hue (0 at the bottom). Pressing or dragging in either part changes the colour at
// once and raises onValueChanged with it, so a vehicle being painted follows the finger. A drag
// stays with the part it began in.
class ColorPicker : public Graphic, public PointerHandler {
 public:
  bool interactable = true;
  float hueBarWidth = 0.12f;  // fraction of the widget's width
  float gap = 0.04f;          // between square and bar, fraction of the width
  Event<const glm::vec4&> onValueChanged;

  float hue() const { return hsv_.x; }
  float saturation() const { return hsv_.y; }
  float value() const { return hsv_.z; }
  glm::vec3 hsv() const { return hsv_; }
  void SetHSV(glm::vec3 hsv);

  // The colour picked, RGBA; alpha is carried through unchanged.
  glm::vec4 CurrentColor() const;
  // Moves the picker to `rgba`, raising onValueChanged when the colour changes.
  void SetCurrentColor(const glm::vec4& rgba);
  void SetCurrentColorWithoutNotify(const glm::vec4& rgba);

  static glm::vec3 HSVToRGB(glm::vec3 hsv);
  static glm::vec3 RGBToHSV(glm::vec3 rgb);

  // The two parts in the widget's own units.
  void Parts(const UIRect& own, glm::vec4& sv, glm::vec4& hue) const;

  void FillDrawItem(UIDrawItem& item, const UIRect& rect) const override;
  unsigned handledPointerEvents() const override { return Down | Drag; }
  bool usesDragThreshold() const override { return false; }
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

 private:
  enum class Part { None, Square, Hue };
  void Apply(glm::vec2 screen);
  bool CanUse() const;

  glm::vec3 hsv_{0.0f, 0.0f, 1.0f};
  float alpha_ = 1.0f;
  Part dragging_ = Part::None;
};

}  // namespace engine
