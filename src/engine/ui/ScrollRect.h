#pragma once
#include <glm/glm.hpp>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

// A scroll view: dragging anywhere over it moves `content` inside `viewport` (this object when
// unset), clamped so the content never leaves a gap at either end, and a flick keeps gliding
// with inertia; the mouse wheel scrolls it while the pointer is over it. A drag that starts on a button in the list
// scrolls and does not click it. Put a Mask on the viewport to clip the rows, and a graphic on it (even a transparent
// one) so touches between rows still catch the view.
class ScrollRect : public UIBehaviour, public PointerHandler {
 public:
  Role uiRole() const override { return Role::Widget; }

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool vertical = true;
  bool horizontal = false;
  bool inertia = true;
  float decelerationRate = 0.135f;  // fraction of the speed left after one second
  float wheelStep = 0.25f;          // share of the view's height one notch of the mouse wheel scrolls
  Event<glm::vec2> onValueChanged;  // normalized position after a move

  // 1 shows the top of the content, 0 the bottom (0 also when the content fits).
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float t);
  // 0 shows the left end, 1 the right end.
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float t);
  glm::vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {0.0f, 0.0f}; }
  // Scrolls vertically by `views` heights of the view, towards the top when positive (the
  // mouse wheel and the page keys).
  void ScrollViews(float views);

  unsigned handledPointerEvents() const override { return Down | BeginDrag | Drag | EndDrag; }
  void OnPointerDown(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  // Moves the content by `screenDelta` pixels, clamped; returns the move made, in pixels.
  glm::vec2 MoveBy(glm::vec2 screenDelta);
  // How far the content may still move: (min, max) offsets in viewport pixels per axis.
  bool Limits(glm::vec2& low, glm::vec2& high) const;
  float Normalized(int axis) const;
  void SetNormalized(int axis, float t);

  glm::vec2 velocity_{0.0f};   // pixels per second
  glm::vec2 dragMoved_{0.0f};  // moved by the finger since the last LateUpdate
  bool dragging_ = false;
};

}  // namespace engine
