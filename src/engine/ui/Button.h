#pragma once
#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A push button: onClick runs when a finger goes down and comes up on the same button, and not
// when the finger slid away into a scroll or the button cannot be used.
class Button : public Selectable {
 public:
  Event<> onClick;

  unsigned handledPointerEvents() const override { return Down | Up | Click; }
  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine
