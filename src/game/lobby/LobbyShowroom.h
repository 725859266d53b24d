#pragma once
#include <glm/glm.hpp>

#include "engine/Object.h"

namespace game {
class Cameras;
class VehicleSpawner;
}  // namespace game

namespace game::lobby {

// The lobby's 3D stage: a turntable floor under a warm light, the spawner that holds one display
// model of every catalog vehicle on the floor's centre, and the showroom camera with its three
// viewpoints (0 the whole vehicle, 1 the route sign above the windscreen, 2 the front number
// plate). Display models face +Z, their front at about kFront.
class LobbyShowroom {
 public:
  // Where a display model's sign and plate are, measured from the spawner's spot.
  static constexpr glm::vec3 kCentre{0.0f, 1.2f, 0.0f};
  static constexpr glm::vec3 kRouteSign{0.0f, 2.45f, 2.9f};
  static constexpr glm::vec3 kPlate{0.0f, 0.55f, 3.1f};

  engine::Ref<VehicleSpawner> spawner;
  engine::Ref<Cameras> cameras;

  // Builds the stage as the root "Showroom" ("Showroom/VehicleSpawner", "Showroom/Camera") in
  // the scene being built, with the camera on viewpoint 0.
  static LobbyShowroom Build();
};

}  // namespace game::lobby
