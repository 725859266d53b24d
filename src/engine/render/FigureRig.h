#pragma once
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"

namespace engine {

class GameObject;

// The jointed parts of a person figure built from capsules, posed from its Animator every frame:
// the figure's prefab fills in the parts (each pivots where it joins the body: shoulders, hips,
// neck), and the pose the animator reports — idle, waving, walking, getting up, sitting — turns
// them about those joints. Parts left empty are skipped, so a simple figure still works.
class FigureRig : public Component {
 public:
  ~FigureRig() override;

  Ref<GameObject> torso, head, armLeft, armRight, legLeft, legRight;
  // The animator to follow; by default the nearest one on this object or above it.
  Ref<Animator> animator;

  // Local rotations (relative to each part's rest rotation) for a pose at a phase of 0…1.
  struct Angles {
    glm::vec3 torso{0.0f}, head{0.0f}, armLeft{0.0f}, armRight{0.0f}, legLeft{0.0f}, legRight{0.0f};  // degrees
  };
  static Angles PoseAngles(Pose pose, float phase, int variant = 0);
  // Applies the animator's current pose to the parts (the pose system calls this each frame).
  void ApplyPose();
  void Apply(Pose pose, float phase, int variant = 0);

  static const std::vector<FigureRig*>& all();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct FigurePoser;
  // The pose system's steps of ApplyPose: the angles the animator asks for now (false without
  // one), whether every part already stands at them, and setting the parts that do not (only
  // right after Wanted, which takes the parts as they are now).
  bool Wanted(Angles& a);
  bool Holds(const Angles& a) const;
  void Apply(const Angles& a);
  void CaptureRest();
  struct Part {
    GameObject* object = nullptr;
    glm::quat rest{1, 0, 0, 0};
    // The angles it was last posed at: a part held still (a seated rider's legs) is not set again.
    glm::vec3 posedAt{0.0f};
    bool posed = false;
  };
  Part rest_[6];
};

}  // namespace engine
