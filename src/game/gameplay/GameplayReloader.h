#pragma once
#include "engine/Component.h"

namespace engine {
class Scene;
}

namespace game {

// The tiny scene between a failed drive and its restart: it forgets the old drive's controller
// and vehicle and three seconds later loads the drive again (same route, mode and vehicle).
class GameplayReloader : public engine::Component {
 public:
  static constexpr float kDelay = 3.0f;
  // Builds the scene "GameplayReloader": one object with this component.
  static void BuildScene(engine::Scene& scene);

  void GotoPlay();

 protected:
  void Start() override;
};

}  // namespace game
