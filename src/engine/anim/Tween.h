#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/anim/Ease.h"
#include "engine/anim/TweenState.h"

namespace engine {

class GameObject;

// A handle to one running tween, with the chained setters of the usual tween libraries:
//   Tween::Scale(go, glm::vec3(1), 0.2f).SetEase(Ease::InBounce).OnComplete([&] { ... });
//   Tween::Value(icon, 0.2f, 1.0f, 1.0f, setAlpha).SetLoops(-1, LoopType::PingPong);
// A tween starts when made; it first moves in the frame after the one it was made in, reads its
// start value from the object when it starts (after any delay), runs on game time (paused at time
// scale 0) unless SetIgnoreTimeScale, and lands exactly on its end value. Ends of a cycle land
// exactly too. A tween whose object is destroyed ends silently, without OnComplete. Handles are
// cheap to copy; dropping one does not stop the tween.
class Tween {
 public:
  Tween() = default;

  static Tween Scale(GameObject& go, const glm::vec3& to, float seconds);
  static Tween Scale(GameObject& go, float to, float seconds) { return Scale(go, glm::vec3(to), seconds); }
  static Tween LocalPosition(GameObject& go, const glm::vec3& to, float seconds);
  static Tween LocalRotation(GameObject& go, const glm::quat& to, float seconds);
  static Tween LocalEulerAngles(GameObject& go, const glm::vec3& degrees, float seconds);
  // Turns by `degrees` about `axis` in the object's own space, on top of any other change to its
  // rotation meanwhile (two opposite sweeps bring it back to where it was).
  static Tween RotateAroundLocal(GameObject& go, const glm::vec3& axis, float degrees, float seconds);
  // Calls `onValue` with the eased value each frame. With an owner the tween dies with it and
  // TweenSystem::Cancel(owner) stops it.
  static Tween Value(float from, float to, float seconds, std::function<void(float)> onValue);
  static Tween Value(GameObject& owner, float from, float to, float seconds, std::function<void(float)> onValue);
  static Tween Value(GameObject& owner, const glm::vec3& from, const glm::vec3& to, float seconds,
                     std::function<void(const glm::vec3&)> onValue);

  Tween& SetEase(Ease ease);
  // `loops` cycles in all (1 plays once, 2 there and back with PingPong); −1 repeats forever.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetDelay(float seconds);
  Tween& SetIgnoreTimeScale(bool ignore = true);
  // Starts scale and position tweens from this value instead of the object's current one.
  Tween& From(const glm::vec3& value);
  // Runs once when the last cycle ends (never for endless loops or cancelled tweens).
  Tween& OnComplete(std::function<void()> action);

  int id() const { return state_ ? state_->id : 0; }
  bool isActive() const { return state_ && !state_->done; }
  // Stops it where it is; with `complete` it first jumps to the end and runs OnComplete.
  void Cancel(bool complete = false);

 private:
  explicit Tween(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}
  static Tween Start(std::shared_ptr<TweenState> state, float seconds);
  std::shared_ptr<TweenState> state_;
};

}  // namespace engine
