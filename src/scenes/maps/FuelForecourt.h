#pragma once
#include "scenes/maps/MapData.h"
#include "scenes/maps/MapInfo.h"
#include "scenes/maps/MapLayout.h"
#include "scenes/maps/MapMaterials.h"
#include "scenes/maps/MeshBatch.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace scenes {

// A fuel station beside the road: the concrete forecourt, canopy, pumps on their islands, the
// shop at the back and the price sign with the station's name, plus the fuel station trigger at
// the pumps and the point on the road where the minibus is put back when the fuel window closes.
class FuelForecourt {
 public:
  // Where the trigger and the exit point of a station lie; also what the content docs promise.
  static MapFuelStation Describe(const MapData& map, const MapLayout& layout, const MapData::FuelStation& st,
                                 size_t index);
  // Builds station `index` under `root` ("FuelStation-<index>"): geometry into the batches,
  // colliders and the trigger as objects.
  static MapFuelStation Build(const MapData& map, const MapLayout& layout, size_t index, const MapMaterials& mats,
                              MeshBatch& paved, MeshBatch& props, engine::GameObject& root);
};

}  // namespace scenes
