#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game {

// A group of spots where pedestrians stand: its direct children, in child order.
class ORNPedestrianPlace : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> points;
  float tm = 2;

 protected:
  void Awake() override {
    points.clear();
    for (engine::Transform* child : transform().children()) points.emplace_back(&child->gameObject());
  }
};

}  // namespace game
