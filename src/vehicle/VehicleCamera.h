#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "physics/LayerMask.h"
#include "physics/RayNeighbourhood.h"

namespace engine {
class Camera;
}  // namespace engine

namespace vehicle {

// The player's view of their vehicle. It owns the scene's Camera on its own object and moves it
// late in each frame, after the physics has moved the target: third-person (behind and above the
// vehicle, swinging round smoothly, pulled in front of walls), first-person (at the driver's seat
// anchor) or cinematic (a few shots that take turns: orbiting, roadside, from the front).
class VehicleCamera : public engine::Component {
 public:
  enum class Mode { ThirdPerson, FirstPerson, Cinematic };

  // Third person.
  float distance = 7.0f;        // m behind the target
  float height = 1.8f;          // m above the target's origin
  float lookHeight = 1.2f;      // m above the target's origin that the camera looks at
  float rotationDamping = 3.0f; // 1/s: how quickly the view swings round behind the target
  float heightDamping = 2.0f;   // 1/s
  // What the camera may not look through or sit in (the target's own colliders and triggers
  // never count); it slides in along the line to the target in front of it.
  int obstacleLayers = (1 << physics::LayerMask::Building) | (1 << physics::LayerMask::CityCollider) |
                       (1 << physics::LayerMask::Traffic);
  float pullInRate = 18.0f;     // 1/s: how quickly it slides in front of an obstacle
  float pullOutRate = 2.5f;     // 1/s: how quickly it goes back out once the view is clear
  float minPullDistance = 0.6f; // m from the look point it comes in at most

  // First person: the child of the target with this name is the driver's eye (position and
  // rotation); without one, `firstPersonOffset` in the target's frame, looking ahead.
  std::string firstPersonAnchorName = "DriverCamera";
  glm::vec3 firstPersonOffset{-0.45f, 1.9f, 1.6f};

  // Cinematic.
  float shotDuration = 6.0f;      // s per shot before the next one
  float orbitRadius = 9.0f;       // m
  float orbitHeight = 3.0f;       // m
  float orbitSpeed = 14.0f;       // degrees per second
  float roadsideDistance = 20.0f; // m ahead of the target where the roadside camera stands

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

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void Follow(float dt, bool snap);
  void ThirdPerson(float dt, bool snap);
  void FirstPerson();
  void Cinematic(float dt, bool snap);
  void PlaceRoadside();
  float ObstacleDistance(const glm::vec3& from, const glm::vec3& dir, float length);

  engine::Ref<engine::GameObject> target_;
  engine::Ref<engine::GameObject> anchor_;
  engine::Ref<engine::Camera> camera_;
  Mode mode_ = Mode::ThirdPerson;
  bool snapNext_ = true;
  float yaw_ = 0.0f;     // degrees, of the third-person view
  float camHeight_ = 0.0f;
  physics::RayNeighbourhood obstacles_;  // the city round the line to the camera
  float pulled_ = -1.0f;  // m from the look point along the line to the camera; < 0: not yet set
  int shot_ = 0;
  float shotTime_ = 0.0f;
  float orbitAngle_ = 0.0f;
  glm::vec3 roadside_{0.0f};
};

}  // namespace vehicle
