#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "scenes/maps/MapData.h"
#include "scenes/maps/MapMaterials.h"
#include "scenes/maps/MeshBatch.h"

namespace scenes {

// Fills the building lots of a map: rows of shophouses with their boards and awnings, office
// blocks, houses with tiled roofs on their own plots, warehouses, a mosque, parks with trees,
// fields and paved plazas. The same seed always gives the same buildings. Geometry goes into the
// batches; each building's footprint is returned for its collider.
class LotFiller {
 public:
  struct Footprint {
    glm::vec2 center;
    glm::vec2 size;
    float height;
    // A pitched roof above `height`: how high it rises and how far its eaves reach past the walls.
    float roofRise = 0.0f;
    float eaves = 0.0f;
  };
  struct Output {
    MeshBatch& buildings;  // walls, boards and roofs
    MeshBatch& props;      // trees, benches and street things of parks and courtyards
    MeshBatch& ground;     // lawns, fields and plaza paving
    std::vector<Footprint>& footprints;       // buildings (solid)
    std::vector<Footprint>& propFootprints;   // tree trunks and other solid small things
  };
  static void Fill(const MapData::Lot& lot, const MapMaterials& mats, Output out);
  // A tree (trunk and crown) standing at p, added to `batch`.
  static void Tree(MeshBatch& batch, const MapMaterials& mats, glm::vec2 p, float scale);
};

}  // namespace scenes
