#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace engine {

// What a figure is doing, as the renderer draws it.
enum class Pose { Idle, Waving, Walking, GettingUp, Sitting };

// The animation state of a person figure: the parameters game code sets, and the pose with a
// normalized phase that the renderer shows. It plays the part of an animator controller with these
// rules, applied once per frame after Update:
//   1. Triggers set since the last step are taken in the order they were set:
//        "Idle" → Idle, "Waving" → Waving, "GetUp" → GettingUp (climbing in), "Sit" → Sitting.
//      Any other trigger is dropped unused, so a typo never wedges the figure.
//   2. Standing (Idle or Waving) with float "WalkSpeed" above 0.5 → Walking; Walking with
//      "WalkSpeed" at 0.5 or below → back to the stance it left. GettingUp and Sitting ignore it.
//   3. Integers "GetUpIndex" and "SitIndex" pick the variant() of GettingUp and Sitting.
// Idle, Waving and Walking loop (phase wraps 0…1; walking faster with "WalkSpeed"); GettingUp and
// Sitting play once and hold their last frame. Re-entering the current pose keeps its phase.
// Parameters nobody reads are simply stored; reading one never set gives 0/false. The animator
// runs on game time, so a paused game freezes figures, unless updateMode is UnscaledTime.
class Animator : public Component {
 public:
  enum class UpdateMode { Normal, UnscaledTime };
  ~Animator() override;

  float speed = 1.0f;  // playback speed of every pose
  UpdateMode updateMode = UpdateMode::Normal;

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;

  Pose pose() const { return pose_; }
  // 0…1 through the current pose's cycle (or through a one-shot pose, then held at 1).
  float phase() const { return phase_; }
  // Seconds since the current pose began.
  float poseTime() const { return poseTime_; }
  // Which take of the pose to show (the "GetUpIndex"/"SitIndex" values; 0 otherwise).
  int variant() const;
  // Jumps straight to a pose (showroom figures, tests of the renderer).
  void Play(Pose pose);

  static float PoseDuration(Pose pose);
  static bool PoseLoops(Pose pose);
  static std::string_view PoseName(Pose pose);

  // Applies the rules above and moves the phase on by `dt` seconds. AnimatorSystem calls it.
  void Step(float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Enter(Pose pose);

  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, int, std::less<>> ints_;
  std::map<std::string, bool, std::less<>> bools_;
  std::vector<std::string> triggers_;
  Pose pose_ = Pose::Idle;
  Pose stance_ = Pose::Idle;  // the standing pose to go back to when walking stops
  float phase_ = 0.0f;
  float poseTime_ = 0.0f;
};

}  // namespace engine
