#pragma once
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;

// An on/off switch flipped by a click. Its optional check graphic is shown only while on.
class Toggle : public Selectable {
 public:
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  Graphic* graphic() const { return graphic_.get(); }
  void SetGraphic(Graphic* g);

  unsigned handledPointerEvents() const override { return Down | Up | Click; }
  void OnPointerClick(PointerEventData& e) override;

 private:
  void ShowState();
  bool isOn_ = false;
  Ref<Graphic> graphic_;
};

}  // namespace engine
