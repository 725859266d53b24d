#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Object.h"
#include "engine/render/Material.h"
#include "scenes/maps/MapData.h"
#include "scenes/maps/MapLayout.h"

namespace engine {
class GameObject;
class Light;
class MeshRenderer;
class Scene;
}  // namespace engine

namespace traffic {
class TrafficManager;
class TrafficNetwork;
}  // namespace traffic

namespace game {
class WeatherController;
}

namespace scenes {

class MapInfo;

// What a built map scene holds. Everything is also findable by name under the map's root object:
//   <SceneName>                          MapInfo (data, lanes, spawn poses, minimap outline)
//   <SceneName>/Environment/Sun, .../Probe_DAY, .../Probe_NIGHT (inactive), .../Weather
//   <SceneName>/Environment/Traffic      TrafficNetwork (lane graph, signal heads) and an idle
//                                        TrafficManager that the drive starts
//   <SceneName>/Ground, /Roads (with RoadCollider), /Sidewalks
//   <SceneName>/Buildings/Block-<tx>-<tz>   ORNBuilding: walls, shop boards and roofs of one tile
//   <SceneName>/Props/Props-<tx>-<tz>       ORNBuildingProp: street furniture of one tile
//   <SceneName>/Lamps/LampHeads-<tx>-<tz>   ORNLightable: the glowing lamp heads of one tile; its
//   <SceneName>/Lamps/LampLights-<tx>-<tz>  light shape holds the tile's lamp lights
//   <SceneName>/FuelStations/FuelStation-<i>/Zone   FuelStation trigger (+ RespawnPoint)
struct BuiltMap {
  engine::Ref<engine::GameObject> root;
  engine::Ref<MapInfo> info;
  engine::Ref<engine::Light> sun;
  engine::MaterialPtr daySky, nightSky;
  engine::Ref<engine::GameObject> probeDay, probeNight;
  engine::Ref<game::WeatherController> weather;
  // The tiles that glow at night (windows, shop boards, signs).
  std::vector<engine::Ref<engine::GameObject>> buildings;
  std::vector<engine::Ref<engine::GameObject>> props;
  // One street lamp group per tile: the renderer whose material glows and the object holding
  // its lights.
  struct LampGroup {
    engine::Ref<engine::MeshRenderer> heads;
    engine::Ref<engine::GameObject> lights;
  };
  std::vector<LampGroup> lamps;
  engine::Ref<traffic::TrafficNetwork> traffic;
  engine::Ref<traffic::TrafficManager> trafficManager;
};

// Builds a map scene from its data: ground, roads with their Road-layer collider, sidewalks,
// buildings in their lots with Building-layer colliders, street lamps with lights, props, fuel
// stations with their triggers, the sun, day sky and ambient (the authored state is day), the
// day and night reflection probes, the lighting controller, and the traffic network with its
// lights. Static geometry is merged per tile and material.
class MapSceneBuilder {
 public:
  static BuiltMap Build(engine::Scene& scene, const MapData& map);
  // Where the street lamps of a map stand (x, z) and which way their arms reach (yaw).
  struct LampSpot {
    glm::vec2 position;
    float yaw;
  };
  static std::vector<LampSpot> LampSpots(const MapData& map, const MapLayout& layout);
  // Where the shade trees of roads with a `treeSpacing` stand (x, z): just behind the sidewalk,
  // clear of lamps, props and forecourts.
  static std::vector<glm::vec2> StreetTreeSpots(const MapData& map, const MapLayout& layout,
                                                const std::vector<LampSpot>& lamps);
  // Side length of the tiles static geometry is merged in (m).
  static constexpr float kTileSize = 200.0f;
};

// Registers one scene per map of the catalog (content/catalog.json), built from
// content/maps/<SceneName>.json. A map file that does not read builds an empty scene; every
// problem of the file is logged.
void RegisterMapScenes();
void RegisterMapScenes(const std::vector<std::string>& sceneNames);

}  // namespace scenes
