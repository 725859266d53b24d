#pragma once
#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game {
class Cameras;
class VehicleSpawner;
}  // namespace game

namespace game::lobby {

// The lobby's 3D stage: a turntable floor under a warm light, the spawner that holds one display
// model of every catalog vehicle on the floor's centre, and the showroom camera with its three
// viewpoints (0 the whole vehicle, 1 the route sign, 2 the front number plate). The vehicles
// differ in size, so each frame the viewpoints are aimed at the sign and plate of the one on show.
class LobbyShowroom : public engine::Component {
 public:
  // Used while no vehicle shows, and for a model without sign or plate.
  static constexpr glm::vec3 kRouteSign{0.0f, 2.3f, 2.2f};
  static constexpr glm::vec3 kPlate{0.0f, 0.6f, 2.3f};
  // Where each tripod stands from its target.
  static constexpr glm::vec3 kSignTripod{0.9f, 0.5f, 2.6f};
  static constexpr glm::vec3 kPlateTripod{0.6f, 0.35f, 2.0f};

  // The stage's spawner and camera rig, made by Build.
  struct Parts {
    engine::Ref<VehicleSpawner> spawner;
    engine::Ref<Cameras> cameras;
  };
  void Bind(Parts parts);
  const Parts& parts() const { return parts_; }

  // Builds the stage as the root "Showroom" ("Showroom/VehicleSpawner", "Showroom/Camera") in
  // the scene being built, with the camera on viewpoint 0.
  static LobbyShowroom& Build();
  // Puts the viewpoints around the vehicle on show (each frame; tests call it too).
  void Aim();

 protected:
  void LateUpdate() override { Aim(); }

 private:
  Parts parts_;
  // The first vehicle on show gets the camera at once rather than after a glide.
  bool placed_ = false;
};

}  // namespace game::lobby
