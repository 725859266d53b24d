#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "scenes/maps/MapData.h"
#include "scenes/maps/MapMaterials.h"
#include "scenes/maps/MeshBatch.h"

namespace scenes {

// Fills the building lots of a map: shops and offices in rows along the lot's edges, houses on
// their own plots, warehouses, parks with trees, fields, paved plazas. The same seed always gives
// the same buildings. Geometry goes into the batches; each building's footprint is returned for
// its collider.
class LotFiller {
 public:
  struct Footprint {
    glm::vec2 center;
    glm::vec2 size;
    float height;
  };
  struct Output {
    MeshBatch& buildings;  // walls and roofs
    MeshBatch& props;      // trees and benches of parks
    MeshBatch& ground;     // lawns, fields and plaza paving
    std::vector<Footprint>& footprints;       // buildings (solid)
    std::vector<Footprint>& propFootprints;   // trees (solid trunks)
  };
  static void Fill(const MapData::Lot& lot, const MapMaterials& mats, Output out);
  // A tree (trunk and crown) standing at p, added to `batch`.
  static void Tree(MeshBatch& batch, const MapMaterials& mats, glm::vec2 p, float scale);
};

}  // namespace scenes
