#pragma once
#include <cstddef>
#include <vector>

#include "engine/EngineSystem.h"

namespace engine {

class Animator;

// Steps every enabled Animator once per frame after Update, so triggers set in any Update show in
// the same frame. Registered with the world on first use.
class AnimatorSystem : public EngineSystem {
 public:
  static AnimatorSystem& Get();

  void Add(Animator& animator);
  void Remove(Animator& animator);
  size_t count() const { return animators_.size(); }

  void OnPostUpdate() override;
  void OnWorldReset() override { animators_.clear(); }

 private:
  AnimatorSystem() = default;
  std::vector<Animator*> animators_;
};

}  // namespace engine
