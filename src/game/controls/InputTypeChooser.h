#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game {

// Shows the steering layout the settings chose: arrow buttons ("arrow"), the steering wheel
// ("steer") or the thumb stick ("analog"). Any other value shows none of them.
class InputTypeChooser : public engine::Component {
 public:
  static constexpr const char* kKey = "Setting.ControlType";

  engine::Ref<engine::GameObject> typeArrow;
  engine::Ref<engine::GameObject> typeSteer;
  engine::Ref<engine::GameObject> typeAnalog;

  void Reload();

 protected:
  void Awake() override { Reload(); }
};

}  // namespace game
