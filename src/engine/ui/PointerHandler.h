#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by UI components that react to pointers. The event system sends a press to the
// nearest handler of Down (or else Click) from the hit object up to its canvas, and drags to the
// nearest handler of Drag, the way a finger's event bubbles up the widget tree.
class PointerHandler {
 public:
  enum Kind : unsigned { Down = 1, Up = 2, Click = 4, BeginDrag = 8, Drag = 16, EndDrag = 32 };

  virtual unsigned handledPointerEvents() const = 0;
  // Sliders and pickers follow the finger at once; scroll views wait for a real drag.
  virtual bool usesDragThreshold() const { return true; }
  // Input fields keep the keyboard focus after a press.
  virtual bool takesFocus() const { return false; }

  virtual void OnPointerDown(PointerEventData&) {}
  virtual void OnPointerUp(PointerEventData&) {}
  virtual void OnPointerClick(PointerEventData&) {}
  virtual void OnBeginDrag(PointerEventData&) {}
  virtual void OnDrag(PointerEventData&) {}
  virtual void OnEndDrag(PointerEventData&) {}
  virtual void OnSelect() {}
  virtual void OnDeselect() {}

 protected:
  ~PointerHandler() = default;
};

}  // namespace engine
