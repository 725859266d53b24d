#pragma once
#include <utility>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game {

// Shows the steering layout the settings chose: arrow buttons ("arrow"), the steering wheel
// ("steer") or the thumb stick ("analog"). Any other value shows none of them.
class InputTypeChooser : public engine::Component {
 public:
  static constexpr const char* kKey = "Setting.ControlType";

  // The root objects of the three layouts.
  struct Layouts {
    engine::Ref<engine::GameObject> typeArrow;
    engine::Ref<engine::GameObject> typeSteer;
    engine::Ref<engine::GameObject> typeAnalog;
  };

  explicit InputTypeChooser(Layouts layouts = {}) : layouts_(std::move(layouts)) {}

  void Reload();

 protected:
  void Awake() override { Reload(); }

 private:
  Layouts layouts_;
};

}  // namespace game
