#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game {

// Shows the steering layout the settings chose: arrow buttons or the steering wheel. Any other
// choice (the settings also offer "analog") shows neither.
class InputTypeChooser : public engine::Component {
 public:
  static constexpr const char* kKey = "Setting.ControlType";

  engine::Ref<engine::GameObject> typeArrow;
  engine::Ref<engine::GameObject> typeSteer;

  void Reload();

 protected:
  void Awake() override { Reload(); }
};

}  // namespace game
