#pragma once
#include <glm/glm.hpp>

#include "scenes/maps/MapData.h"
#include "scenes/maps/MapMaterials.h"
#include "scenes/maps/MeshBatch.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace scenes {

// Builds the street furniture of a map: trees, palms, benches, bins, kiosks, food stalls, bus
// shelters, pushcarts, billboards, street-name signs, planters and parked motorbikes. Looks go
// into the batch (signs into their glowing material); each prop that a vehicle can hit gets a
// box collider on the CityCollider layer under `colliders`.
class PropFactory {
 public:
  PropFactory(MeshBatch& batch, const MapMaterials& mats, engine::GameObject& colliders)
      : batch_(batch), mats_(mats), colliders_(colliders) {}

  // False for a kind it does not know (the map reader reports those).
  bool Add(const MapData::Prop& prop);
  // A shade tree of the given size; `solid` adds its trunk's collider.
  void Tree(glm::vec2 p, float scale, bool solid = true);
  void Palm(glm::vec2 p, float scale);
  // A solid box on the CityCollider layer standing on the ground, turned by `yaw`.
  void Solid(const char* name, glm::vec2 p, glm::vec3 size, float yaw);

 private:
  MeshBatch& batch_;
  const MapMaterials& mats_;
  engine::GameObject& colliders_;
};

}  // namespace scenes
