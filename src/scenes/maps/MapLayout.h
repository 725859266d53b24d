#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "scenes/maps/MapData.h"
#include "traffic/LaneGraph.h"

namespace scenes {

// The geometry a map's roads make: where each road's carriageway starts and ends (roads stop
// short of a node and the node's patch of asphalt joins them), the patches themselves, the lanes
// with their connectors across every junction and bend, and the traffic lights. The scene
// builder, the traffic and the content check all work from this one layout, so lanes, meshes and
// the "is this on the road" test agree.
struct MapLayout {
  struct NodeInfo {
    std::vector<int> roads;  // roads that meet here
    float radius = 0.0f;     // carriageways end this far from the node
    std::vector<glm::vec2> patch;  // convex outline of the node's asphalt (empty for none)
  };
  struct RoadInfo {
    glm::vec2 start{0.0f}, end{0.0f};  // carriageway ends on the centre line (trimmed)
    glm::vec2 dir{0.0f, 1.0f};         // from the road's first node towards its second
    float length = 0.0f;               // of the carriageway
    // Lanes by direction (0: from → to, 1: to → from), kerb lane last.
    std::vector<int> lanes[2];
  };
  struct SignalInfo {
    int node = 0;
    int road = 0;
  };

  std::vector<NodeInfo> nodes;
  std::vector<RoadInfo> roads;
  traffic::LaneGraph graph;
  std::vector<SignalInfo> signals;  // parallel to graph.signals
  bool driveOnLeft = true;

  // Extra room around a junction beyond the widest road's half width, so a minibus can turn.
  static constexpr float kJunctionMargin = 4.5f;

  static MapLayout Build(const MapData& map);

  // Horizontal distance from a point to the nearest asphalt (roads, node patches and fuel
  // forecourts of `map`); 0 on it.
  float DistanceToPaved(const MapData& map, glm::vec2 p) const;
  // The side of the road a lane keeps to, as a unit vector across the heading `dir`.
  glm::vec2 KeepSide(glm::vec2 dir) const;
  static float YawOf(glm::vec2 dir);
};

}  // namespace scenes
