#pragma once
#include <glm/glm.hpp>
#include <string>
#include <utility>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "physics/BoxCollider.h"
#include "physics/LayerMask.h"
#include "physics/RayNeighbourhood.h"

namespace engine {
class Camera;
}  // namespace engine

namespace vehicle {

// The player's view of their vehicle. It owns the scene's Camera on its own object and moves it
// late in each frame, after the physics has moved the target: third-person (behind and above the
// vehicle, swinging round smoothly, never inside a wall, a car or the vehicle itself),
// first-person (at the driver's seat anchor) or cinematic (a few shots that take turns: orbiting,
// roadside, from the front). In third person the player may turn the view round the vehicle and
// zoom it; let go, it swings back behind. A crash shakes whichever view shows.
//
// Keeping the view clear: rays (a few, a hand's width apart, so the lens' edge does not clip a wall
// the middle ray just misses) go from the look point in the vehicle out to the wanted camera spot.
// Where something stands in between the camera slides in along them, but never closer than the
// vehicle's own length behind plus `minViewGap`, so the whole vehicle stays in the picture; if
// that is not enough it rises instead, looking down over the roof, until the line is clear.
class VehicleCamera : public engine::Component {
 public:
  enum class Mode { ThirdPerson, FirstPerson, Cinematic };

  // What the view keeps to, set when the camera is made.
  struct Def {
    // Third person.
    float distance = 7.0f;         // m behind the target
    float height = 1.8f;           // m above the target's origin
    float lookHeight = 1.2f;       // m above the target's origin that the camera looks at
    float rotationDamping = 3.0f;  // 1/s: how quickly the view swings round behind the target
    float heightDamping = 2.0f;    // 1/s
    // What the camera may not look through or sit in (the target's own colliders and triggers
    // never count); it slides in along the line to the target in front of it.
    int obstacleLayers = (1 << physics::LayerMask::Building) | (1 << physics::LayerMask::CityCollider) |
                         (1 << physics::LayerMask::Traffic) | (1 << physics::LayerMask::kViewBlocker);
    float pullInRate = 18.0f;      // 1/s: how quickly it slides in front of an obstacle
    float pullOutRate = 2.5f;      // 1/s: how quickly it goes back out once the view is clear
    float minPullDistance = 0.6f;  // m from the look point it comes in at most, whatever is in the way
    float minViewGap = 2.5f;       // m past the vehicle's body (along the view) it keeps, rising before closer
    float clearance = 0.3f;        // m it keeps off what it would look through (the lens' half width)
    float maxClimb = 60.0f;        // degrees it may rise above its usual angle to see over an obstacle
    float climbRate = 10.0f;       // 1/s: how quickly it rises over an obstacle
    float settleRate = 1.5f;       // 1/s: how quickly it comes back down once clear

    // Turning the view round the vehicle and zooming (third person).
    float minOrbitPitch = -8.0f;  // degrees below the usual angle the player may look
    float maxOrbitPitch = 55.0f;  // degrees above it
    float minZoom = 0.7f;         // of the usual distance
    float maxZoom = 2.2f;
    float orbitReturnDelay = 1.5f;  // s after the player lets go before it swings back behind
    float orbitReturnRate = 2.0f;   // 1/s

    // Shaking.
    float maxShake = 0.35f;   // m the view jolts at the strongest crash
    float shakeTime = 0.45f;  // s a shake takes to die away

    // First person: the child of the target with this name is the driver's eye (position and
    // rotation); without one, `firstPersonOffset` in the target's frame, looking ahead.
    std::string firstPersonAnchorName = "DriverCamera";
    glm::vec3 firstPersonOffset{-0.45f, 1.9f, 1.6f};

    // Cinematic.
    float shotDuration = 6.0f;       // s per shot before the next one
    float orbitRadius = 9.0f;        // m
    float orbitHeight = 3.0f;        // m
    float orbitSpeed = 14.0f;        // degrees per second
    float roadsideDistance = 20.0f;  // m ahead of the target where the roadside camera stands
  };

  VehicleCamera() = default;
  explicit VehicleCamera(Def def) : def_(std::move(def)) {}
  const Def& def() const { return def_; }

  // The object followed; finds the first-person anchor among its descendants. Null stops
  // following (the camera stays where it is).
  void SetTarget(engine::GameObject* target);
  engine::GameObject* target() const { return target_.get(); }

  Mode mode() const { return mode_; }
  void SetMode(Mode mode);
  // Third-person → first-person → cinematic → third-person; returns the new view.
  Mode CycleMode();
  int cinematicShot() const { return shot_; }

  // The scene camera it drives (added to its object if there was none).
  engine::Camera& camera();
  // Puts the camera at the current view's place at once, without smoothing (after a teleport).
  void Snap();

  // The player turns the view by these degrees (yaw: the view turns right, so the camera goes round
  // to the vehicle's left; pitch: the camera goes up and looks down); it stays turned
  // while they keep turning or HoldOrbit, and swings back behind the vehicle once let go.
  void Orbit(float yawDegrees, float pitchDegrees);
  // The player still holds the view (a button down without moving): it does not swing back yet.
  void HoldOrbit();
  // Multiplies the distance (below 1 closer), within minZoom … maxZoom. The zoom stays.
  void Zoom(float factor);
  float orbitYaw() const { return orbitYaw_; }
  float orbitPitch() const { return orbitPitch_; }
  float zoom() const { return zoom_; }
  // A jolt of `strength` 0 … 1 (a light knock … the hardest crash); a stronger one replaces a
  // weaker one that is still dying away.
  void Shake(float strength);
  float shaking() const { return shake_; }
  // Degrees the view has risen to see over an obstacle.
  float climb() const { return climb_; }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void Follow(float dt, bool snap);
  void ThirdPerson(float dt, bool snap);
  void FirstPerson();
  void Cinematic(float dt, bool snap);
  void PlaceRoadside();
  // How far the line out of `from` is clear, the lens' width kept; `slot` keeps the rays of one
  // angle tried from frame to frame (the search's angles, then the line the camera takes).
  float ObstacleDistance(const glm::vec3& from, const glm::vec3& dir, float length, int slot, bool snap);
  // How far the target's own body reaches from `from` along `dir` (0 without a box collider).
  float BodyReach(const glm::vec3& from, const glm::vec3& dir) const;
  void ReturnOrbit(float dt);
  void ApplyShake(float dt);

  Def def_;
  engine::Ref<engine::GameObject> target_;
  engine::Ref<engine::GameObject> anchor_;
  // The target's box, found once per target rather than for every angle tried each frame.
  mutable engine::Ref<physics::BoxCollider> body_;
  engine::Ref<engine::Camera> camera_;
  Mode mode_ = Mode::ThirdPerson;
  bool snapNext_ = true;
  float yaw_ = 0.0f;     // degrees, of the third-person view
  float camHeight_ = 0.0f;
  physics::RayNeighbourhood obstacles_;  // the city round the line to the camera
  // The four lens rays round one line's middle, as last cast (two are cast each frame).
  struct LensRays {
    long frame = -10;
    glm::vec3 from{0.0f}, dir{0.0f};
    float length = 0.0f;
    float free[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  };
  static constexpr int kLensSlots = 9;  // the search's angles, then the line taken
  LensRays lens_[kLensSlots];
  long frame_ = 0;
  float pulled_ = -1.0f;  // m from the look point along the line to the camera; < 0: not yet set
  float climb_ = 0.0f;    // degrees risen over an obstacle
  float orbitYaw_ = 0.0f;
  float orbitPitch_ = 0.0f;
  float zoom_ = 1.0f;
  float sinceOrbit_ = 1e9f;  // s since the player last turned or held the view
  float shake_ = 0.0f;       // strength left, 0 … 1
  float shakeClock_ = 0.0f;
  int shot_ = 0;
  float shotTime_ = 0.0f;
  float orbitAngle_ = 0.0f;
  glm::vec3 roadside_{0.0f};
};

}  // namespace vehicle
