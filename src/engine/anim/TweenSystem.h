#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/EngineSystem.h"

namespace engine {

class GameObject;
struct TweenState;

// Ticks every tween once per frame after Update, on game time (unscaled for tweens that ask), and
// lets game code stop them by object or by id. Registered with the world on first use; a world
// reset drops every tween.
class TweenSystem : public EngineSystem {
 public:
  static TweenSystem& Get();

  // Stops every tween moving or owned by `go` (not its children); with `complete` each jumps to
  // its end and runs OnComplete first.
  void Cancel(const GameObject& go, bool complete = false);
  void Cancel(int id, bool complete = false);
  bool IsTweening(const GameObject& go) const;
  bool IsTweening(int id) const;
  size_t activeCount() const;

  void OnPostUpdate() override;
  void OnWorldReset() override;

  // Internal: used by Tween.
  int Add(std::shared_ptr<TweenState> state);
  static void Finish(TweenState& state, bool complete);

 private:
  TweenSystem() = default;
  static void Tick(TweenState& state, float dt);
  static void Apply(TweenState& state, float eased);
  static void Begin(TweenState& state);

  std::vector<std::shared_ptr<TweenState>> tweens_;
  std::vector<std::shared_ptr<TweenState>> added_;  // made while ticking; joined afterwards
  bool ticking_ = false;
  int lastId_ = 0;
};

}  // namespace engine
