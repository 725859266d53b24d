#pragma once
#include <utility>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
struct Collision;
}

namespace game {

class ConditionFlash;

// What a crash of the player's minibus looks like: the view jolts (VehicleCamera::Shake) and the
// condition bar flashes, both by how hard the crash was. It listens to the player-collision event,
// which carries the impact (relative speed and impulse) for anyone else who answers a crash.
class CrashFeedback : public engine::Component {
 public:
  struct Def {
    engine::Ref<ConditionFlash> flash;
  };

  explicit CrashFeedback(Def def = {}) : def_(std::move(def)) {}

  // How hard a crash is, 0 … 1: a knock at walking pace is light, one at 40 km/h the hardest.
  static float Strength(const physics::Collision& collision);
  // Shows a crash of `strength` (what a collision raises; tests call it directly).
  void Show(float strength);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Def def_;
  int listener_ = 0;
};

}  // namespace game
