#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game {

// A group of spots where pedestrians stand: its direct children, in child order.
class ORNPedestrianPlace : public engine::Component {
 public:
  struct Def {
    float tm = 2;
  };

  ORNPedestrianPlace() = default;
  explicit ORNPedestrianPlace(Def def) : def_(def) {}
  const Def& def() const { return def_; }
  const std::vector<engine::Ref<engine::GameObject>>& points() const { return points_; }

 protected:
  void Awake() override {
    points_.clear();
    for (engine::Transform* child : transform().children()) points_.emplace_back(&child->gameObject());
  }

 private:
  Def def_;
  std::vector<engine::Ref<engine::GameObject>> points_;
};

}  // namespace game
