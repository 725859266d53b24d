#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "scenes/maps/MapData.h"
#include "scenes/maps/MapLayout.h"

namespace scenes {

// The top-down outline of a map's asphalt for the minimap: every road, junction patch and fuel
// forecourt as a convex polygon in world x, z, and the box around them.
struct MapOutline {
  glm::vec2 min{0.0f}, max{0.0f};
  std::vector<std::vector<glm::vec2>> paved;

  static MapOutline Of(const MapData& map, const MapLayout& layout);
};

// An RGBA picture of an outline, row 0 at the north edge (max z), column 0 at the west (min x):
// asphalt in `road`, the rest in `background`.
struct MapPicture {
  int width = 0, height = 0;
  float metresPerPixel = 1.0f;
  glm::vec2 origin{0.0f};  // world x, z of the north-west corner
  std::vector<std::uint8_t> rgba;

  static MapPicture Draw(const MapOutline& outline, float metresPerPixel, glm::u8vec4 road = {235, 235, 235, 255},
                         glm::u8vec4 background = {0, 0, 0, 0});
  // The pixel a world point falls in (may lie outside the picture).
  glm::ivec2 PixelOf(glm::vec2 world) const;
  glm::u8vec4 At(int x, int y) const;
};

// A place on a road lane where a vehicle may be put: the middle of a road lane, facing the way
// its traffic drives.
struct LanePose {
  int lane = -1;
  glm::vec3 position{0.0f};
  float yaw = 0.0f;  // degrees, 0 faces +Z, 90 faces +X
};

// A fuel station of the map as the drive and the level files see it.
struct MapFuelStation {
  std::string name;
  std::string path;       // object path of its trigger under the map root
  glm::vec3 zoneCenter{0.0f};
  float zoneYaw = 0.0f;
  glm::vec3 zoneSize{0.0f};  // across, height, along
  glm::vec3 respawn{0.0f};   // on the kerb lane past the forecourt
  float respawnYaw = 0.0f;
};

// Sits on the root of every map scene and tells the drive what the map is: its data, its road
// layout with the lane graph, where vehicles may be spawned, the minimap outline and the fuel
// stations. The gameplay scene finds it with FindObjectOfType<MapInfo>() once the map has loaded.
class MapInfo : public engine::Component {
 public:
  MapInfo() = default;
  MapInfo(MapData map, MapLayout layout) : map_(std::move(map)), layout_(std::move(layout)) {}

  const MapData& map() const { return map_; }
  const MapLayout& layout() const { return layout_; }
  const std::vector<MapFuelStation>& fuelStations() const { return fuelStations_; }
  // The map builder tells each station once it has built its forecourt.
  void AddFuelStation(MapFuelStation station) { fuelStations_.push_back(std::move(station)); }

  // The middle of every road lane long enough for a vehicle (connectors across junctions and
  // bends are left out), in lane order.
  std::vector<LanePose> SpawnPoses(float minLaneLength = 20.0f) const;
  // The lane pose nearest to a world point; lane -1 on a map without lanes.
  LanePose NearestPose(glm::vec3 p) const;
  MapOutline Outline() const { return MapOutline::Of(map_, layout_); }

 private:
  MapData map_;
  MapLayout layout_;
  std::vector<MapFuelStation> fuelStations_;
};

}  // namespace scenes
