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
class TrafficNetwork;
}

namespace scenes {

// What a built map scene holds for the components that light it and run it. Everything is also
// findable by name under the map's root object (see MapSceneBuilder):
//   <SceneName>/Environment/Sun, .../Probe_DAY, .../Probe_NIGHT (inactive), .../Traffic
//   <SceneName>/Buildings/Block-<tx>-<tz>     walls (window material) and roofs of one tile
//   <SceneName>/Props/Props-<tx>-<tz>         street furniture of one tile
//   <SceneName>/Lamps/LampHeads-<tx>-<tz>     glowing lamp heads of one tile; its lights are the
//   <SceneName>/Lamps/LampLights-<tx>-<tz>    children of this (inactive: the day state)
struct BuiltMap {
  engine::Ref<engine::GameObject> root;
  engine::Ref<engine::Light> sun;
  engine::MaterialPtr daySky, nightSky;
  engine::Ref<engine::GameObject> probeDay, probeNight;
  // Glow at night: every renderer under these objects has the window or sign material with
  // "_EMISSION" switched off (day) — the building and prop components of the city lighting.
  std::vector<engine::Ref<engine::GameObject>> buildings;
  std::vector<engine::Ref<engine::GameObject>> props;
  // A street lamp group: the renderer whose material glows and the object holding its lights.
  struct LampGroup {
    engine::Ref<engine::MeshRenderer> heads;
    engine::Ref<engine::GameObject> lights;
  };
  std::vector<LampGroup> lamps;
  engine::Ref<traffic::TrafficNetwork> traffic;
};

// Called at the end of every map scene build, inside the scene, so the game can add what the
// map needs beyond geometry (the weather controller and the day/night switchables).
using MapDecorator = std::function<void(engine::Scene&, const MapData&, const BuiltMap&)>;
void SetMapDecorator(MapDecorator decorator);

// Builds a map scene from its data: ground, roads with their Road-layer collider, sidewalks,
// buildings in their lots with Building-layer colliders, street lamps with lights, props, fuel
// station forecourts, the sun, day sky and ambient (the authored state is day), the day and night
// reflection probes, and the traffic network with its lights. Static geometry is merged per
// tile and material.
class MapSceneBuilder {
 public:
  static BuiltMap Build(engine::Scene& scene, const MapData& map);
  // Where the street lamps of a map stand (x, z) and which way their arms reach (yaw).
  struct LampSpot {
    glm::vec2 position;
    float yaw;
  };
  static std::vector<LampSpot> LampSpots(const MapData& map, const MapLayout& layout);
};

// Registers one scene per map of the catalog (content/catalog.json), built from
// content/maps/<SceneName>.json. A map file that does not load builds an empty scene and logs why.
void RegisterMapScenes();
void RegisterMapScenes(const std::vector<std::string>& sceneNames);

}  // namespace scenes
