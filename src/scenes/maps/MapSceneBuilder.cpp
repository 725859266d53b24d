/*
 * Turns map data into scene objects: drawn geometry, colliders, lights, traffic and the weather
 * controller. Build computes the layout once, stores it in the MapInfo component and hands that
 * same layout to the later steps. Drawn shapes are collected in MeshBatch objects, which are
 * emitted near the end, so whatever adds to a batch must run before its Emit. Box and mesh
 * colliders are created directly as objects of their own. Lamp spots are worked out before tree
 * spots, because trees keep clear of lamps, and the weather controller comes last.
 */
#include "scenes/maps/MapSceneBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextMesh.h"
#include "game/sound/ClipCache.h"
#include "game/sound/SoundMixers.h"
#include "game/world/ORNBuilding.h"
#include "game/world/ORNBuildingProp.h"
#include "game/world/ORNLightable.h"
#include "game/world/ORNProbe.h"
#include "game/world/WeatherController.h"
#include "physics/BoxCollider.h"
#include "physics/LayerMask.h"
#include "physics/MeshCollider.h"
#include "scenes/maps/FuelForecourt.h"
#include "scenes/maps/LotFiller.h"
#include "scenes/maps/MapInfo.h"
#include "scenes/maps/MapMaterials.h"
#include "scenes/maps/MapShapes.h"
#include "scenes/maps/MeshBatch.h"
#include "scenes/maps/PropFactory.h"
#include "traffic/TrafficManager.h"
#include "traffic/TrafficNetwork.h"

namespace scenes {
namespace {

constexpr float kKerbHeight = 0.15f;
// Roads lie at y = 0, so the ground sits 3 cm lower to keep the two surfaces from coinciding where
// they overlap.
constexpr float kGroundTop = -0.03f;
constexpr float kLampHeight = 6.5f;
// Road colliders are cut into pieces no longer than this: wheel rays on long shapes lose
// precision.
constexpr float kRoadPiece = 40.0f;

glm::vec4 Rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

// The rotation acts first and the move second, so a mesh modelled around its own foot turns in
// place. The y of a map point is the world's z.
glm::mat4 Place(glm::vec2 p, float y, float yaw) {
  return glm::rotate(glm::translate(glm::mat4(1.0f), {p.x, y, p.y}), glm::radians(yaw), glm::vec3(0, 1, 0));
}

engine::GameObject& Child(const std::string& name, engine::GameObject& parent, int layer = 0) {
  engine::GameObject& go = engine::GameObject::Create(name, &parent.transform());
  go.layer = layer;
  return go;
}

// A solid box collider standing on the ground.
void Solid(engine::GameObject& parent, const std::string& name, int layer, glm::vec2 p, glm::vec3 size, float yaw = 0) {
  // The box is centred on its object, so lifting the object by half the height rests it on y = 0:
  // a 6.5 m lamp post has its centre at 3.25 m.
  engine::GameObject& go = Child(name, parent, layer);
  go.transform().SetPositionAndRotation({p.x, size.y * 0.5f, p.y}, Yaw(yaw));
  go.AddComponent<physics::BoxCollider>(size);
}

// Projects the offset onto the forecourt's own axes, which makes the test right for a turned
// rectangle. size.x runs along the yaw heading and size.y across it. At yaw 0 a 20 by 10 station
// with margin 1 accepts points less than 11 m away in z and less than 6 m in x.
bool NearForecourt(const MapData& map, glm::vec2 p, float margin) {
  for (const auto& st : map.fuelStations) {
    float yaw = glm::radians(st.yaw);
    glm::vec2 along(std::sin(yaw), std::cos(yaw)), across(along.y, -along.x);
    glm::vec2 d = p - st.position;
    if (std::abs(glm::dot(d, along)) < st.size.x * 0.5f + margin &&
        std::abs(glm::dot(d, across)) < st.size.y * 0.5f + margin)
      return true;
  }
  return false;
}

// True when a solid prop of the map file stands within `r` of p.
bool NearProp(const MapData& map, glm::vec2 p, float r) {
  // Measures to the prop's centre, not its edge, so callers must choose `r` wide enough for the
  // prop's own size.
  for (const auto& prop : map.props)
    if (glm::distance(prop.position, p) < r) return true;
  return false;
}

// Sets up the day state and records in `built` both skies, both probes and the sun, which Build
// later binds to the weather controller.
void BuildEnvironment(engine::Scene& scene, const MapData& map, engine::GameObject& env, BuiltMap& built) {
  engine::GameObject& sunGo = Child("Sun", env);
  // Pitch tilts around the sun's own x axis before yaw turns the result around the vertical.
  // Swapped, the tilt would be around the world's x axis and the height of the sun would change
  // with its yaw.
  sunGo.transform().SetRotation(Yaw(map.sun.yaw) * glm::angleAxis(glm::radians(map.sun.pitch), glm::vec3(1, 0, 0)));
  auto& sun = sunGo.AddComponent<engine::Light>(engine::LightType::Directional);
  sun.intensity = map.sun.intensity;
  sun.color = map.sun.color;
  built.sun = engine::Ref<engine::Light>(sun);

  auto sky = [](const std::string& name, const MapData::Sky& s) {
    auto m = std::make_shared<engine::Material>(name, engine::ShaderKind::Sky);
    m->skyTopColor = s.top;
    m->skyHorizonColor = s.horizon;
    m->skyGroundColor = s.ground;
    m->skyStars = s.stars;
    return m;
  };
  built.daySky = sky("DaySky", map.daySky);
  built.nightSky = sky("NightSky", map.nightSky);
  // Ambient, fog and skybox come from the day sky here; the night sky is merely prepared.
  engine::RenderSettings& rs = engine::RenderSettings::For(scene);
  rs.skybox = built.daySky;
  rs.ambientSkyColor = map.daySky.ambientSky;
  rs.ambientGroundColor = map.daySky.ambientGround;
  rs.fogColor = map.daySky.fog;
  rs.sun = engine::Ref<engine::Light>(sun);

  auto probe = [&](const char* name, const std::string& texture, bool night) -> engine::GameObject& {
    engine::GameObject& go = Child(name, env);
    auto& p = go.AddComponent<engine::ReflectionProbe>();
    p.night = night;
    p.intensity = night ? 0.35f : 1.0f;
    go.AddComponent<game::ORNProbe>(game::ORNProbe::Def{texture});
    return go;
  };
  engine::GameObject& probeDay = probe("Probe_DAY", map.name + "-day", false);
  engine::GameObject& probeNight = probe("Probe_NIGHT", map.name + "-night", true);
  // Matches the day state: the night probe exists but stays off, and its reference is kept so that
  // it can be switched on later.
  probeNight.SetActive(false);
  built.probeDay = engine::Ref<engine::GameObject>(probeDay);
  built.probeNight = engine::Ref<engine::GameObject>(probeNight);
}

void BuildGround(const MapData& map, const MapMaterials& mats, engine::GameObject& root) {
  glm::vec2 gmin = map.groundMin, gmax = map.groundMax, gmid = (gmin + gmax) * 0.5f, gsize = gmax - gmin;
  engine::GameObject& ground = Child("Ground", root, physics::LayerMask::Ground);
  // The object stands at the middle of the ground, which is why the collider vertices below have
  // gmid subtracted.
  ground.transform().SetPosition({gmid.x, kGroundTop, gmid.y});
  auto plane = engine::MeshBuilder::Plane(gsize.x, gsize.y, 1, 1, gsize / 8.0f);
  engine::MeshBuilder::SetColor(*plane, glm::vec4(map.groundColor, 1.0f));
  auto& gr = ground.AddComponent<engine::MeshRenderer>(plane, mats.grass);
  gr.isStatic = true;
  gr.castShadows = false;
  // A grid of 50 m cells rather than one box: wheel rays lose precision on long shapes.
  int nx = std::max(1, static_cast<int>(std::ceil(gsize.x / 50.0f)));
  // Rounding up keeps a cell at 50 m or less: 120 m gives 3 cells of 40 m. The lower bound of 1
  // avoids dividing by zero below.
  int nz = std::max(1, static_cast<int>(std::ceil(gsize.y / 50.0f)));
  std::vector<glm::vec3> v;
  std::vector<uint32_t> idx;
  // One more row and column of vertices than cells, stored row by row along x.
  for (int k = 0; k <= nz; ++k)
    for (int i = 0; i <= nx; ++i)
      v.emplace_back(gmin.x + gsize.x * i / nx - gmid.x, 0.0f, gmin.y + gsize.y * k / nz - gmid.y);
  for (int k = 0; k < nz; ++k)
    for (int i = 0; i < nx; ++i) {
      // A row holds nx + 1 vertices, so c lies one row after a. With nx = 3, the first cell of the
      // second row has a = 4, b = 5, c = 8 and d = 9.
      uint32_t a = static_cast<uint32_t>(k * (nx + 1) + i), b = a + 1, c = a + static_cast<uint32_t>(nx + 1), d = c + 1;
      // The order a, c, b and b, c, d makes both triangles face up.
      idx.insert(idx.end(), {a, c, b, b, c, d});
    }
  ground.AddComponent<physics::MeshCollider>(std::move(v), std::move(idx));
}

// Carriageways, junction patches and forecourts, drawn per tile, and one mesh collider for all
// of them whose triangles are no longer than a road piece.
void BuildRoads(const MapData& map, const MapLayout& layout, const MapMaterials& mats, MeshBatch& paved,
                engine::GameObject& root) {
  // Build looks this object up by the name "Roads" when it emits the paved tiles, so the two names
  // must stay the same.
  engine::GameObject& roadsGo = Child("Roads", root, physics::LayerMask::Road);
  engine::GameObject& colliders = Child("RoadCollider", roadsGo, physics::LayerMask::Road);
  std::vector<glm::vec3> cv;
  std::vector<uint32_t> ci;
  // Appends a mesh to the shared collider. Its indices count from zero, so they are shifted by the
  // number of vertices already collected.
  auto addTriangles = [&](const engine::Mesh& m) {
    uint32_t base = static_cast<uint32_t>(cv.size());
    cv.insert(cv.end(), m.vertices.begin(), m.vertices.end());
    for (uint32_t i : m.indices) ci.push_back(base + i);
  };
  for (size_t r = 0; r < map.roads.size() && r < layout.roads.size(); ++r) {
    const auto& info = layout.roads[r];
    // A road whose carriageway has no length left has nothing to draw, and Strip could not derive
    // a direction from two equal ends.
    if (info.length <= 0) continue;
    // 100 m gives 3 pieces of about 33.3 m, within the 40 m limit.
    int pieces = std::max(1, static_cast<int>(std::ceil(info.length / kRoadPiece)));
    for (int i = 0; i < pieces; ++i) {
      // Both ends are computed from the piece number rather than by adding up steps, so
      // neighbouring pieces meet at exactly the same point.
      glm::vec2 a = info.start + info.dir * (info.length * static_cast<float>(i) / pieces);
      glm::vec2 b = info.start + info.dir * (info.length * static_cast<float>(i + 1) / pieces);
      engine::Mesh strip = MapShapes::Strip(a, b, map.roads[r].halfWidth(), 0.0f, 12.0f);
      // The strip is already in world coordinates, hence the identity matrix; the midpoint is
      // passed as its position for the batch.
      paved.Add((a + b) * 0.5f, mats.road, strip, glm::mat4(1.0f));
      addTriangles(strip);
    }
  }
  for (size_t n = 0; n < layout.nodes.size(); ++n)
    if (layout.nodes[n].patch.size() >= 3) {
      engine::Mesh patch = MapShapes::Polygon(layout.nodes[n].patch, 0.0f, 8.0f);
      // Relies on map.nodes and layout.nodes sharing the same numbering.
      paved.Add(map.nodes[n].position, mats.asphalt, patch, glm::mat4(1.0f));
      addTriangles(patch);
    }
  // Forecourts add just their collision surface here. FuelForecourt::Build receives the same
  // `paved` batch later in Build.
  for (const auto& st : map.fuelStations) {
    float yaw = glm::radians(st.yaw);
    glm::vec2 along(std::sin(yaw), std::cos(yaw)), across(along.y, -along.x);
    // The corners go round the rectangle in order; Polygon corrects the winding if they turn out
    // to face down.
    glm::vec2 hx = along * st.size.x * 0.5f, hz = across * st.size.y * 0.5f, c = st.position;
    addTriangles(MapShapes::Polygon({c - hx - hz, c + hx - hz, c + hx + hz, c - hx + hz}, 0.0f, 6.0f));
  }
  // Without roads, patches or forecourts no collider is added, rather than an empty one.
  if (!ci.empty()) colliders.AddComponent<physics::MeshCollider>(std::move(cv), std::move(ci));
}

// Raised strips beside each carriageway, open where a forecourt meets the road; each strip's
// collider is a box no longer than 50 m.
void BuildSidewalks(const MapData& map, const MapLayout& layout, const MapMaterials& mats, MeshBatch& sidewalks,
                    engine::GameObject& root) {
  engine::GameObject& walks = Child("Sidewalks", root, physics::LayerMask::Ground);
  for (size_t r = 0; r < map.roads.size() && r < layout.roads.size(); ++r) {
    const auto& road = map.roads[r];
    const auto& info = layout.roads[r];
    // Zero sidewalk width is how a road goes without one.
    if (road.sidewalk <= 0 || info.length <= 0) continue;
    glm::vec2 across(-info.dir.y, info.dir.x);
    float yaw = MapLayout::YawOf(info.dir);
    for (int side = -1; side <= 1; side += 2) {
      // The offset is to the strip's middle, so its inner edge meets the carriageway. With a half
      // width of 3.5 and a sidewalk of 2 it is 4.5, and the strip covers 3.5 to 5.5.
      float off = road.halfWidth() + road.sidewalk * 0.5f;
      // Lays blocks of up to 45 m over one unbroken run, each with a matching collider. A
      // remainder under half a metre is dropped: a run of 90.3 m becomes two blocks.
      auto close = [&](float from, float to) {
        for (float s = from; to - s >= 0.5f; s += 45.0f) {
          float e = std::min(to, s + 45.0f);
          glm::vec2 mid = info.start + info.dir * ((s + e) * 0.5f) + across * (side * off);
          glm::vec3 size(road.sidewalk, kKerbHeight, e - s);
          sidewalks.Add(mid, mats.pavement, MapShapes::Block({0, 0, 0}, size), Place(mid, 0, yaw));
          Solid(walks, "Sidewalk", physics::LayerMask::Ground, mid, size, yaw);
        }
      };
      const float step = 5.0f;
      float runStart = 0;
      bool open = false;
      // Walks the road in 5 m cells and tests the middle of each, so openings begin and end on
      // cell borders. On a 60 m road with the cells from 20 to 30 blocked, the runs are 0 to 20
      // and 30 to 60.
      for (float s = 0; s < info.length; s += step) {
        float e = std::min(info.length, s + step);
        glm::vec2 p = info.start + info.dir * ((s + e) * 0.5f) + across * (side * off);
        bool blocked = NearForecourt(map, p, 0.5f);
        if (!blocked && !open) {
          runStart = s;
          open = true;
        } else if (blocked && open) {
          close(runStart, s);
          open = false;
        }
      }
      // A run that reaches the road's end meets no blocked cell to close it, so it is closed here.
      if (open) close(runStart, info.length);
    }
  }
}

// A green name plate at the start of every named road, on the side traffic keeps to.
void BuildStreetSigns(const MapData& map, const MapLayout& layout, PropFactory& props, engine::GameObject& root) {
  engine::GameObject& names = Child("StreetNames", root);
  for (size_t r = 0; r < map.roads.size() && r < layout.roads.size(); ++r) {
    const auto& road = map.roads[r];
    const auto& info = layout.roads[r];
    if (road.name.empty() || info.length < 20.0f) continue;
    glm::vec2 side = layout.KeepSide(info.dir);
    float off = road.halfWidth() + 0.6f;
    glm::vec2 p = info.start + info.dir * 3.0f + side * off;
    // A plate that would stand in a forecourt or too near a prop is left out, not moved elsewhere.
    if (NearForecourt(map, p, 1.0f) || NearProp(map, p, 1.5f)) continue;
    float yaw = MapLayout::YawOf(info.dir);
    props.Add({"sign", p, yaw});
    // Two labels, one per side of the plate. The offset goes through Place, so it turns with the
    // sign, and the label at +0.03 is turned by 180 degrees.
    for (int face = 0; face < 2; ++face) {
      engine::GameObject& label = Child("Name", names);
      // Each face a hair in front of the plate, turned to be read from its side.
      glm::vec3 at = glm::vec3(Place(p, 0, yaw) * glm::vec4(0, 2.7f, face ? 0.03f : -0.03f, 1));
      label.transform().SetPositionAndRotation(at, Yaw(yaw + (face ? 180.0f : 0.0f)));
      auto& text = label.AddComponent<engine::TextMesh>();
      text.text = road.name;
      text.characterSize = 0.02f;
      text.fontSize = 90;
      text.bold = true;
    }
  }
}

}  // namespace

// Walks each road that wants trees and tries both sides at every step. A spot that fails a
// clearance test is skipped without shifting the others. `lamps` should come from LampSpots for
// the same map and layout.
std::vector<glm::vec2> MapSceneBuilder::StreetTreeSpots(const MapData& map, const MapLayout& layout,
                                                        const std::vector<LampSpot>& lamps) {
  std::vector<glm::vec2> spots;
  for (size_t r = 0; r < map.roads.size() && r < layout.roads.size(); ++r) {
    const auto& road = map.roads[r];
    const auto& info = layout.roads[r];
    // The lower limit on spacing also keeps the loop below moving forward, since a spacing of zero
    // would never end.
    if (road.treeSpacing < 5.0f || info.length < 16.0f) continue;
    glm::vec2 across(-info.dir.y, info.dir.x);
    // Behind the sidewalk (or well off a road without one): the people waiting for the minibus
    // stand between the kerb and there.
    float off = road.halfWidth() + (road.sidewalk > 0 ? road.sidewalk + 0.75f : 4.0f);
    // Keeps 8 m free at both ends. A 60 m road with spacing 15 gets trees at 8, 23 and 38 m; 53 is
    // past the limit of 52.
    for (float s = 8.0f; s < info.length - 8.0f; s += road.treeSpacing)
      for (int side = -1; side <= 1; side += 2) {
        glm::vec2 p = info.start + info.dir * s + across * (side * off);
        bool clear = !NearForecourt(map, p, 3.0f) && !NearProp(map, p, 4.0f);
        for (const auto& l : lamps) clear = clear && glm::distance(l.position, p) >= 5.0f;
        if (clear) spots.push_back(p);
      }
  }
  return spots;
}

// Spaces lamps along each road, alternating sides, and turns each yaw towards the centre line,
// because the arm modelled in Build extends along local +Z.
std::vector<MapSceneBuilder::LampSpot> MapSceneBuilder::LampSpots(const MapData& map, const MapLayout& layout) {
  std::vector<LampSpot> spots;
  for (size_t r = 0; r < map.roads.size() && r < layout.roads.size(); ++r) {
    const auto& road = map.roads[r];
    const auto& info = layout.roads[r];
    if (road.lampSpacing <= 0 || info.length <= 0) continue;
    glm::vec2 across(-info.dir.y, info.dir.x);
    int i = 0;
    // Starting half a spacing in centres the row roughly: spacing 30 on a 100 m road gives 15, 45
    // and 75 m.
    for (float s = road.lampSpacing * 0.5f; s < info.length; s += road.lampSpacing, ++i) {
      float side = i % 2 ? 1.0f : -1.0f;
      glm::vec2 p = info.start + info.dir * s + across * side * (road.halfWidth() + 0.6f);
      // Skipping still advances `i`, so the lamps after a forecourt keep the side they would have
      // had.
      if (NearForecourt(map, p, 1.0f)) continue;
      // The arm reaches over the road.
      spots.push_back({p, MapLayout::YawOf(-across * side)});
    }
  }
  return spots;
}

// Order matters here: the layout first, then everything that fills the batches, then the Emit
// calls, then traffic and weather.
BuiltMap MapSceneBuilder::Build(engine::Scene& scene, const MapData& map) {
  BuiltMap built;
  MapMaterials mats = MapMaterials::Make();

  engine::GameObject& root = engine::GameObject::Create(map.name.empty() ? "Map" : map.name);
  built.root = engine::Ref<engine::GameObject>(root);
  auto& info = root.AddComponent<MapInfo>();
  info.map = map;
  info.layout = MapLayout::Build(map);
  built.info = engine::Ref<MapInfo>(info);
  // Refers to the copy held by the component, not a temporary, so later steps and users of MapInfo
  // see the same layout.
  const MapLayout& layout = info.layout;

  engine::GameObject& env = Child("Environment", root);
  BuildEnvironment(scene, map, env, built);
  BuildGround(map, mats, root);

  MeshBatch paved(kTileSize), sidewalks(kTileSize), buildings(kTileSize), props(kTileSize), lots(kTileSize),
      lampHeads(kTileSize);
  BuildRoads(map, layout, mats, paved, root);
  BuildSidewalks(map, layout, mats, sidewalks, root);

  engine::GameObject& bGo = Child("Buildings", root);
  engine::GameObject& pGo = Child("Props", root);
  engine::GameObject& bSolids = Child("Solids", bGo, physics::LayerMask::Building);
  engine::GameObject& pSolids = Child("Solids", pGo, physics::LayerMask::CityCollider);
  // Writes drawn parts into the `props` batch and puts its solids under pSolids, so it must be
  // used before props.Emit.
  PropFactory propFactory(props, mats, pSolids);

  engine::GameObject& stations = Child("FuelStations", root);
  for (size_t i = 0; i < map.fuelStations.size(); ++i)
    info.fuelStations.push_back(FuelForecourt::Build(map, layout, i, mats, paved, props, stations));

  std::vector<LotFiller::Footprint> footprints, trees;
  // Filling a lot adds to three batches and collects footprints and trees, from which the loops
  // below make the colliders.
  for (const auto& lot : map.lots) LotFiller::Fill(lot, mats, {buildings, props, lots, footprints, trees});
  for (const auto& f : footprints) {
    // No yaw is passed, so building colliders stay aligned with the world axes.
    Solid(bSolids, "Building", physics::LayerMask::Building, f.center, {f.size.x, f.height, f.size.y});
    if (f.roofRise <= 0.0f) continue;
    // A pitched roof blocks only the camera, which would otherwise rise over the walls into it.
    engine::GameObject& roof = Child("Roof", bSolids, physics::LayerMask::kViewBlocker);
    // The box starts at the wall tops: walls of 6 m with a rise of 2 m put its centre at 7 m,
    // covering 6 to 8.
    roof.transform().SetPosition({f.center.x, f.height + f.roofRise * 0.5f, f.center.y});
    roof.AddComponent<physics::BoxCollider>(
        glm::vec3(f.size.x + 2.0f * f.eaves, f.roofRise, f.size.y + 2.0f * f.eaves));
  }
  for (const auto& t : trees)
    Solid(pSolids, "Tree", physics::LayerMask::CityCollider, t.center, {t.size.x, t.height, t.size.y});
  for (const auto& p : map.props) propFactory.Add(p);

  std::vector<LampSpot> lampSpots = LampSpots(map, layout);
  int treeNo = 0;
  // Tree sizes cycle through 0.55, 0.63, 0.71 and 0.79, so neighbours differ and a rebuild gives
  // the same result.
  for (glm::vec2 p : StreetTreeSpots(map, layout, lampSpots)) propFactory.Tree(p, 0.55f + 0.08f * static_cast<float>(treeNo++ % 4));
  BuildStreetSigns(map, layout, propFactory, root);

  // Street lamps: poles with the props, heads glowing per tile, one light per lamp.
  engine::GameObject& lGo = Child("Lamps", root);
  std::map<std::pair<int, int>, engine::GameObject*> lightGroups;
  // The three lamp meshes are modelled once around the pole's foot, with the arm along +Z, and
  // placed per lamp by `at`.
  auto pole = engine::MeshBuilder::Box({0.16f, kLampHeight, 0.16f}, {0, kLampHeight * 0.5f, 0});
  auto arm = engine::MeshBuilder::Box({0.1f, 0.1f, 1.6f}, {0, kLampHeight - 0.1f, 0.8f});
  auto head = engine::MeshBuilder::Box({0.35f, 0.14f, 0.7f}, {0, kLampHeight - 0.2f, 1.5f});
  for (const auto& spot : lampSpots) {
    glm::mat4 at = Place(spot.position, 0, spot.yaw);
    props.Add(spot.position, mats.props, *pole, at, Rgb(0.3f, 0.32f, 0.34f));
    props.Add(spot.position, mats.props, *arm, at, Rgb(0.3f, 0.32f, 0.34f));
    lampHeads.Add(spot.position, mats.lampHeads, *head, at, Rgb(0.95f, 0.93f, 0.85f));
    Solid(pSolids, "LampPost", physics::LayerMask::CityCollider, spot.position, {0.3f, kLampHeight, 0.3f});
    // floor, not a plain cast, keeps negative positions in their own tile: with 200 m tiles x =
    // -10 gives -1 and x = 10 gives 0.
    auto key = std::make_pair(static_cast<int>(std::floor(spot.position.x / kTileSize)),
                              static_cast<int>(std::floor(spot.position.y / kTileSize)));
    // A reference into the map: a new key starts as null, and the assignment below stores the
    // group for the tile's next lamp.
    engine::GameObject*& group = lightGroups[key];
    if (!group) group = &Child("LampLights-" + std::to_string(key.first) + "-" + std::to_string(key.second), lGo);
    engine::GameObject& lamp = Child("Lamp", *group);
    // At 6.15 m this is just below the head, whose underside is at 6.23 m.
    glm::vec3 headAt = glm::vec3(at * glm::vec4(0, kLampHeight - 0.35f, 1.5f, 1));
    // Turning 90 degrees around x points local +Z straight down.
    lamp.transform().SetPositionAndRotation(headAt, glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    auto& light = lamp.AddComponent<engine::Light>(engine::LightType::Spot);
    light.color = {1.0f, 0.86f, 0.62f};
    // A pool about as wide as the road under each lamp, fading into the dark between lamps.
    light.intensity = 24.0f;
    light.range = 18.0f;
    light.spotAngle = 120.0f;
  }

  // The drawn tiles and their day/night switches. Render-only objects stay on the default
  // layer; the colliders beside them carry the physics layers.
  paved.Emit(*root.transform().Find("Roads"), "Roads", physics::LayerMask::Road);
  // Find must use the names given in BuildRoads and BuildSidewalks, since its result is
  // dereferenced directly.
  sidewalks.Emit(*root.transform().Find("Sidewalks"), "Sidewalks", physics::LayerMask::Ground);
  lots.Emit(bGo.transform(), "Grounds");
  for (auto* go : buildings.Emit(bGo.transform(), "Block")) {
    go->AddComponent<game::ORNBuilding>();
    built.buildings.push_back(engine::Ref<engine::GameObject>(*go));
  }
  for (auto* go : props.Emit(pGo.transform(), "Props")) {
    go->AddComponent<game::ORNBuildingProp>();
    built.props.push_back(engine::Ref<engine::GameObject>(*go));
  }
  for (auto* h : lampHeads.Emit(lGo.transform(), "LampHeads")) {
    // The heads and the lights of the same tile make one lamp.
    std::string suffix = h->name().substr(std::string("LampHeads").size());
    // Heads and lights are paired by the tile suffix of their names: "LampHeads-0--1" belongs to
    // "LampLights-0--1". The number format used for the light groups must therefore match the one
    // MeshBatch gives its tiles.
    engine::GameObject* lights = nullptr;
    for (auto& [key, g] : lightGroups)
      if (g->name() == "LampLights" + suffix) lights = g;
    auto& lamp = h->AddComponent<game::ORNLightable>();
    lamp.Bind({engine::Ref<engine::MeshRenderer>(h->GetComponent<engine::MeshRenderer>()),
               engine::Ref<engine::GameObject>(lights)});
    built.lamps.push_back({lamp.parts().meshRenderer, lamp.parts().lightShape});
  }

  // Traffic: the lane graph, the lights at the junctions and the cars the drive starts.
  engine::GameObject& trafficGo = Child("Traffic", env);
  auto& network = trafficGo.AddComponent<traffic::TrafficNetwork>();
  // A problem is logged but does not stop the build; the graph is set either way.
  std::string problem = layout.graph.Validate();
  if (!problem.empty()) engine::Log::Error("Map " + map.name + ": lane graph: " + problem);
  network.SetGraph(layout.graph);
  built.traffic = engine::Ref<traffic::TrafficNetwork>(network);
  auto& manager = trafficGo.AddComponent<traffic::TrafficManager>();
  manager.network = engine::Ref<traffic::TrafficNetwork>(network);
  game::ClipCache& clips = game::ClipCache::In(manager.context());
  manager.sounds = {clips.Builtin("engine"),
                    {clips.TrafficHorn(1), clips.TrafficHorn(2), clips.TrafficHorn(3), clips.TrafficHorn(4)},
                    &game::SoundMixers::Vehicle()};
  built.trafficManager = engine::Ref<traffic::TrafficManager>(manager);

  // Last, so that it finds every switchable above when it wakes.
  engine::GameObject& weatherGo = Child("Weather", env);
  auto& weather = weatherGo.AddComponent<game::WeatherController>();
  // These are filled by BuildEnvironment, which has to run before this point.
  weather.Bind({built.daySky, built.nightSky, built.sun, built.probeDay, built.probeNight});
  built.weather = engine::Ref<game::WeatherController>(weather);
  return built;
}

}  // namespace scenes
