#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/StopGuide.h"

namespace game {

// A box painted on the road where the minibus should stand: a glowing frame round a faint fill,
// drawn unlit so it reads the same by day and at night. It has no collider, so nothing drives,
// walks or casts rays into it. The stop guidance places and colours it, and makes it flash once
// when a rider boards or gets off there.
class StopMarker : public engine::Component {
 public:
  enum class Look { Rider, Zone, Ready };
  static constexpr float kLift = 0.04f;         // m above the road, clear of the asphalt
  static constexpr float kEdge = 0.22f;         // m: the frame's width
  static constexpr float kFlashSeconds = 0.9f;  // of game time
  // Two posts stand at the kerb-side corners, the front one with a sign on top, taller than the
  // follow camera: the box then shows above a minibus that hides the road ahead of it.
  static constexpr float kPostHeight = 4.2f;
  static constexpr float kPostWidth = 0.14f;
  static constexpr float kSignSize = 0.9f;

  // Builds a hidden marker under `parent`.
  static StopMarker& Create(engine::Transform& parent);

  // `kerbRight`: the kerb (where the door opens) is on the box's right; else on its left.
  void Place(const StopGuide::Box& box, bool kerbRight);
  void SetLook(Look look);
  void Flash();
  bool flashing() const;
  Look look() const { return look_; }
  const StopGuide::Box& box() const { return box_; }
  // The colour the frame is drawn in this frame (flash included).
  glm::vec4 frameColor() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Paint();
  void Rebuild();
  engine::Ref<engine::MeshRenderer> frame_;
  engine::Ref<engine::MeshRenderer> fill_;
  engine::MaterialPtr frameLook_;
  engine::MaterialPtr fillLook_;
  StopGuide::Box box_;
  glm::vec2 builtHalf_{-1.0f};
  bool kerbRight_ = false, builtKerbRight_ = false;
  float placedLift_ = -1.0f;  // the lift it was last placed at; below 0 before the first placing
  Look look_ = Look::Rider;
  float flashEnd_ = -1;
};

}  // namespace game
