#pragma once
#include "engine/Component.h"
#include "game/gameplay/DriveChoice.h"

namespace engine {
class Scene;
}  // namespace engine

namespace game {

// The tiny scene between a failed drive and its restart: the old drive is gone with its scene, and
// three seconds later the drive loads again with the choice this scene was loaded with.
class GameplayReloader : public engine::Component {
 public:
  static constexpr float kDelay = 3.0f;
  // Builds the scene "GameplayReloader": one object with this component.
  static void BuildScene(engine::Scene& scene);

  void GotoPlay();
  const DriveChoice& choice() const { return choice_; }

 protected:
  void Start() override;

 private:
  DriveChoice choice_;
};

}  // namespace game
