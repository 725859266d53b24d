#include "scenes/maps/MapSceneBuilder.h"

#include <algorithm>
#include <cmath>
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
#include "physics/BoxCollider.h"
#include "physics/LayerMask.h"
#include "physics/MeshCollider.h"
#include "scenes/maps/LotFiller.h"
#include "scenes/maps/MapMaterials.h"
#include "scenes/maps/MapShapes.h"
#include "scenes/maps/MeshBatch.h"
#include "traffic/TrafficNetwork.h"

namespace scenes {
namespace {

constexpr float kKerbHeight = 0.15f;
constexpr float kGroundTop = -0.03f;
constexpr float kLampHeight = 6.5f;

glm::vec4 Rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

glm::mat4 Place(glm::vec2 p, float y, float yaw) {
  return glm::rotate(glm::translate(glm::mat4(1.0f), {p.x, y, p.y}), glm::radians(yaw), glm::vec3(0, 1, 0));
}

engine::GameObject& Child(const std::string& name, engine::GameObject& parent, int layer = 0) {
  engine::GameObject& go = engine::GameObject::Create(name, &parent.transform());
  go.layer = layer;
  return go;
}

// A solid box collider standing on the ground (foot at y = 0 unless given).
void Solid(engine::GameObject& parent, const std::string& name, int layer, glm::vec2 p, glm::vec3 size, float yaw = 0,
           float footY = 0) {
  engine::GameObject& go = Child(name, parent, layer);
  go.transform().SetPositionAndRotation({p.x, footY + size.y * 0.5f, p.y}, Yaw(yaw));
  go.AddComponent<engine::BoxCollider>(size);
}

bool NearForecourt(const MapData& map, glm::vec2 p, float margin) {
  for (const auto& st : map.fuelStations) {
    float yaw = glm::radians(st.yaw);
    glm::vec2 along(std::sin(yaw), std::cos(yaw)), across(along.y, -along.x);
    glm::vec2 d = p - st.position;
    if (std::abs(glm::dot(d, along)) < st.size.x * 0.5f + margin && std::abs(glm::dot(d, across)) < st.size.y * 0.5f + margin)
      return true;
  }
  return false;
}

void AddProp(MeshBatch& props, const MapMaterials& m, engine::GameObject& colliders, const MapData::Prop& p) {
  glm::mat4 at = Place(p.position, 0, p.yaw);
  auto add = [&](const engine::MaterialPtr& mat, glm::vec3 size, glm::vec3 center, glm::vec4 color) {
    auto box = engine::MeshBuilder::Box(size, center);
    props.Add(p.position, mat, *box, at, color);
  };
  int layer = engine::LayerMask::CityCollider;
  if (p.kind == "tree") {
    LotFiller::Tree(props, m, p.position, 1.0f);
    Solid(colliders, "Tree", layer, p.position, {0.5f, 3.0f, 0.5f});
  } else if (p.kind == "bench") {
    add(m.props, {1.8f, 0.08f, 0.5f}, {0, 0.45f, 0}, Rgb(0.55f, 0.38f, 0.22f));
    add(m.props, {1.8f, 0.45f, 0.06f}, {0, 0.7f, -0.24f}, Rgb(0.55f, 0.38f, 0.22f));
    add(m.props, {0.08f, 0.45f, 0.45f}, {-0.8f, 0.22f, 0}, Rgb(0.2f, 0.2f, 0.2f));
    add(m.props, {0.08f, 0.45f, 0.45f}, {0.8f, 0.22f, 0}, Rgb(0.2f, 0.2f, 0.2f));
    Solid(colliders, "Bench", layer, p.position, {1.8f, 0.9f, 0.5f}, p.yaw);
  } else if (p.kind == "bin") {
    auto c = engine::MeshBuilder::Cylinder(0.3f, 0.9f, 8);
    props.Add(p.position, m.props, *c, glm::translate(at, {0, 0.45f, 0}), Rgb(0.15f, 0.45f, 0.25f));
    Solid(colliders, "Bin", layer, p.position, {0.6f, 0.9f, 0.6f}, p.yaw);
  } else if (p.kind == "kiosk") {
    add(m.props, {3.0f, 2.4f, 2.2f}, {0, 1.2f, 0}, Rgb(0.9f, 0.9f, 0.85f));
    add(m.signs, {3.2f, 0.5f, 0.1f}, {0, 2.6f, -1.15f}, Rgb(0.85f, 0.2f, 0.15f));
    add(m.props, {3.6f, 0.12f, 2.8f}, {0, 2.95f, 0}, Rgb(0.3f, 0.5f, 0.7f));
    Solid(colliders, "Kiosk", layer, p.position, {3.0f, 2.4f, 2.2f}, p.yaw);
  } else if (p.kind == "shelter") {
    add(m.props, {4.0f, 0.1f, 1.8f}, {0, 2.6f, 0}, Rgb(0.75f, 0.75f, 0.78f));
    add(m.signs, {4.0f, 1.8f, 0.06f}, {0, 1.5f, 0.85f}, Rgb(0.55f, 0.7f, 0.85f));
    add(m.props, {0.1f, 2.6f, 0.1f}, {-1.9f, 1.3f, 0.8f}, Rgb(0.3f, 0.3f, 0.3f));
    add(m.props, {0.1f, 2.6f, 0.1f}, {1.9f, 1.3f, 0.8f}, Rgb(0.3f, 0.3f, 0.3f));
    add(m.props, {3.0f, 0.08f, 0.45f}, {0, 0.45f, 0.5f}, Rgb(0.55f, 0.38f, 0.22f));
    Solid(colliders, "Shelter", layer, p.position + glm::vec2(std::sin(glm::radians(p.yaw)), std::cos(glm::radians(p.yaw))) * 0.85f,
          {4.0f, 2.6f, 0.2f}, p.yaw);
  } else if (p.kind == "pushcart") {
    add(m.props, {1.6f, 0.8f, 0.9f}, {0, 0.9f, 0}, Rgb(0.35f, 0.55f, 0.75f));
    add(m.signs, {1.7f, 0.08f, 1.0f}, {0, 1.9f, 0}, Rgb(0.95f, 0.8f, 0.3f));
    add(m.props, {0.06f, 1.0f, 0.06f}, {-0.75f, 1.4f, 0}, Rgb(0.3f, 0.3f, 0.3f));
    add(m.props, {0.06f, 1.0f, 0.06f}, {0.75f, 1.4f, 0}, Rgb(0.3f, 0.3f, 0.3f));
    auto wheel = engine::MeshBuilder::Cylinder(0.3f, 0.08f, 10);
    for (int s = -1; s <= 1; s += 2)
      props.Add(p.position, m.props, *wheel,
                glm::rotate(glm::translate(at, {s * 0.5f, 0.3f, 0.5f}), glm::radians(90.0f), glm::vec3(1, 0, 0)),
                Rgb(0.15f, 0.15f, 0.15f));
    Solid(colliders, "Pushcart", layer, p.position, {1.6f, 1.3f, 1.1f}, p.yaw);
  } else if (p.kind == "billboard") {
    add(m.props, {0.3f, 5.0f, 0.3f}, {0, 2.5f, 0}, Rgb(0.35f, 0.35f, 0.35f));
    add(m.signs, {6.0f, 3.0f, 0.2f}, {0, 6.2f, 0}, Rgb(0.95f, 0.75f, 0.2f));
    Solid(colliders, "Billboard", layer, p.position, {0.4f, 5.0f, 0.4f}, p.yaw);
  }
}

void AddFuelStation(const MapData& map, const MapData::FuelStation& st, size_t index, const MapMaterials& m,
                    MeshBatch& paved, MeshBatch& props, engine::GameObject& root) {
  // `yaw` is the heading of the traffic passing in the lane next to the forecourt; the
  // forecourt lies on the side that traffic keeps to, so the local +X (away from the road) is
  // that side.
  float frameYaw = map.driveOnLeft ? st.yaw + 180.0f : st.yaw;
  engine::GameObject& go = Child("FuelStation-" + std::to_string(index), root);
  go.transform().SetPositionAndRotation({st.position.x, 0, st.position.y}, Yaw(frameYaw));
  float yaw = glm::radians(frameYaw);
  glm::vec2 along(std::sin(yaw), std::cos(yaw)), across(along.y, -along.x);
  glm::vec2 hx = along * st.size.x * 0.5f, hz = across * st.size.y * 0.5f;
  glm::vec2 c = st.position;
  paved.Add(c, m.concrete, MapShapes::Polygon({c - hx - hz, c + hx - hz, c + hx + hz, c - hx + hz}, 0.0f, 6.0f),
            glm::mat4(1.0f));
  // Local frame: +Z along the road, +X away from the road's centre (across), so the canopy
  // stands over the half of the forecourt away from the road.
  glm::mat4 at = glm::rotate(glm::translate(glm::mat4(1.0f), {c.x, 0, c.y}), yaw, glm::vec3(0, 1, 0));
  float back = st.size.y * 0.5f;
  float canopyX = back * 0.35f;
  auto add = [&](const engine::MaterialPtr& mat, glm::vec3 size, glm::vec3 center, glm::vec4 color) {
    auto box = engine::MeshBuilder::Box(size, center);
    props.Add(c, mat, *box, at, color);
  };
  add(m.roofs, {st.size.y * 0.55f, 0.6f, st.size.x * 0.7f}, {canopyX, 5.3f, 0}, Rgb(0.95f, 0.95f, 0.95f));
  add(m.signs, {st.size.y * 0.56f, 0.25f, st.size.x * 0.71f}, {canopyX, 4.95f, 0}, Rgb(0.85f, 0.1f, 0.1f));
  engine::GameObject& solids = Child("Solids", go, engine::LayerMask::CityCollider);
  for (int i = -1; i <= 1; i += 2)
    for (int k = -1; k <= 1; k += 2) {
      glm::vec3 pillar(canopyX + i * st.size.y * 0.2f, 2.5f, k * st.size.x * 0.28f);
      add(m.roofs, {0.4f, 5.0f, 0.4f}, pillar, Rgb(0.8f, 0.8f, 0.82f));
    }
  for (int k = -1; k <= 1; k += 2) {
    glm::vec3 pump(canopyX, 0.8f, k * st.size.x * 0.14f);
    add(m.props, {0.8f, 1.6f, 0.5f}, pump, Rgb(0.9f, 0.9f, 0.9f));
    add(m.signs, {0.82f, 0.4f, 0.52f}, pump + glm::vec3(0, 0.5f, 0), Rgb(0.1f, 0.35f, 0.75f));
    glm::vec3 island(canopyX, 0.1f, k * st.size.x * 0.14f);
    add(m.roofs, {1.4f, 0.2f, 3.0f}, island, Rgb(0.6f, 0.6f, 0.6f));
    engine::GameObject& col = Child("Pump", solids, engine::LayerMask::CityCollider);
    col.transform().SetLocalPosition({canopyX, 0.8f, k * st.size.x * 0.14f});
    col.AddComponent<engine::BoxCollider>(glm::vec3(1.4f, 1.6f, 3.0f));
  }
  for (int i = -1; i <= 1; i += 2)
    for (int k = -1; k <= 1; k += 2) {
      engine::GameObject& col = Child("Pillar", solids, engine::LayerMask::CityCollider);
      col.transform().SetLocalPosition({canopyX + i * st.size.y * 0.2f, 2.5f, k * st.size.x * 0.28f});
      col.AddComponent<engine::BoxCollider>(glm::vec3(0.4f, 5.0f, 0.4f));
    }
  // The shop at the back, beyond the forecourt.
  glm::vec3 shop(back + 4.0f, 0, 0);
  add(m.roofs, {7.0f, 3.4f, st.size.x * 0.5f}, shop + glm::vec3(0, 1.7f, 0), Rgb(0.92f, 0.92f, 0.88f));
  add(m.signs, {0.2f, 0.7f, st.size.x * 0.4f}, shop + glm::vec3(-3.55f, 2.9f, 0), Rgb(0.85f, 0.1f, 0.1f));
  engine::GameObject& shopCol = Child("Shop", solids, engine::LayerMask::Building);
  shopCol.transform().SetLocalPosition(shop + glm::vec3(0, 1.7f, 0));
  shopCol.AddComponent<engine::BoxCollider>(glm::vec3(7.0f, 3.4f, st.size.x * 0.5f));
  // The sign by the road: its name faces the traffic coming along +Z.
  glm::vec3 signAt(-back + 1.0f, 0, st.size.x * 0.5f - 1.0f);
  add(m.props, {0.25f, 4.0f, 0.25f}, signAt + glm::vec3(0, 2.0f, 0), Rgb(0.4f, 0.4f, 0.4f));
  add(m.signs, {1.6f, 1.2f, 0.2f}, signAt + glm::vec3(0, 4.4f, 0), Rgb(0.85f, 0.1f, 0.1f));
  engine::GameObject& label = Child("Name", go);
  label.transform().SetLocalPosition(signAt + glm::vec3(0, 4.4f, -0.12f));
  auto& text = label.AddComponent<engine::TextMesh>();
  text.text = st.name;
  text.characterSize = 0.05f;
  text.fontSize = 80;
  text.bold = true;
  engine::GameObject& signCol = Child("SignPole", solids, engine::LayerMask::CityCollider);
  signCol.transform().SetLocalPosition(signAt + glm::vec3(0, 2.0f, 0));
  signCol.AddComponent<engine::BoxCollider>(glm::vec3(0.3f, 4.0f, 0.3f));
}

MapDecorator& Decorator() {
  static MapDecorator d;
  return d;
}

}  // namespace

void SetMapDecorator(MapDecorator decorator) { Decorator() = std::move(decorator); }

std::vector<MapSceneBuilder::LampSpot> MapSceneBuilder::LampSpots(const MapData& map, const MapLayout& layout) {
  std::vector<LampSpot> spots;
  for (size_t r = 0; r < map.roads.size() && r < layout.roads.size(); ++r) {
    const auto& road = map.roads[r];
    const auto& info = layout.roads[r];
    if (road.lampSpacing <= 0 || info.length <= 0) continue;
    glm::vec2 across(-info.dir.y, info.dir.x);
    int i = 0;
    for (float s = road.lampSpacing * 0.5f; s < info.length; s += road.lampSpacing, ++i) {
      float side = i % 2 ? 1.0f : -1.0f;
      glm::vec2 p = info.start + info.dir * s + across * side * (road.halfWidth() + 0.6f);
      if (NearForecourt(map, p, 1.0f)) continue;
      // The arm reaches over the road.
      spots.push_back({p, MapLayout::YawOf(-across * side)});
    }
  }
  return spots;
}

BuiltMap MapSceneBuilder::Build(engine::Scene& scene, const MapData& map) {
  BuiltMap built;
  MapLayout layout = MapLayout::Build(map);
  MapMaterials mats = MapMaterials::Make();

  engine::GameObject& root = engine::GameObject::Create(map.name.empty() ? "Map" : map.name);
  built.root = engine::Ref<engine::GameObject>(root);

  // Environment: the authored state is day.
  engine::GameObject& env = Child("Environment", root);
  engine::GameObject& sunGo = Child("Sun", env);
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
  engine::RenderSettings& rs = engine::RenderSettings::For(scene);
  rs.skybox = built.daySky;
  rs.ambientSkyColor = map.daySky.ambientSky;
  rs.ambientGroundColor = map.daySky.ambientGround;
  rs.fogColor = map.daySky.fog;
  rs.sun = engine::Ref<engine::Light>(sun);

  engine::GameObject& probeDay = Child("Probe_DAY", env);
  auto& pd = probeDay.AddComponent<engine::ReflectionProbe>();
  pd.bakedTexture = map.name + "-day";
  engine::GameObject& probeNight = Child("Probe_NIGHT", env);
  auto& pn = probeNight.AddComponent<engine::ReflectionProbe>();
  pn.bakedTexture = map.name + "-night";
  pn.night = true;
  pn.intensity = 0.35f;
  probeNight.SetActive(false);
  built.probeDay = engine::Ref<engine::GameObject>(probeDay);
  built.probeNight = engine::Ref<engine::GameObject>(probeNight);

  // Ground: one plane and one box under the whole map.
  glm::vec2 gmin = map.groundMin, gmax = map.groundMax, gmid = (gmin + gmax) * 0.5f, gsize = gmax - gmin;
  engine::GameObject& ground = Child("Ground", root, engine::LayerMask::Ground);
  ground.transform().SetPosition({gmid.x, kGroundTop, gmid.y});
  auto plane = engine::MeshBuilder::Plane(gsize.x, gsize.y, 1, 1, gsize / 8.0f);
  engine::MeshBuilder::SetColor(*plane, glm::vec4(map.groundColor, 1.0f));
  auto& gr = ground.AddComponent<engine::MeshRenderer>(plane, mats.grass);
  gr.isStatic = true;
  gr.castShadows = false;
  ground.AddComponent<engine::BoxCollider>(glm::vec3(gsize.x, 1.0f, gsize.y)).SetCenter({0, -0.5f, 0});

  // Roads, junction patches and forecourts: drawn per tile, and one mesh collider for them all.
  MeshBatch paved, sidewalks, buildings, props, lots, lampHeads;
  for (size_t r = 0; r < map.roads.size() && r < layout.roads.size(); ++r) {
    const auto& info = layout.roads[r];
    const auto& road = map.roads[r];
    if (info.length <= 0) continue;
    // Long roads are cut so each piece lands in its own tile.
    int pieces = std::max(1, static_cast<int>(std::ceil(info.length / 40.0f)));
    for (int i = 0; i < pieces; ++i) {
      glm::vec2 a = info.start + info.dir * (info.length * static_cast<float>(i) / pieces);
      glm::vec2 b = info.start + info.dir * (info.length * static_cast<float>(i + 1) / pieces);
      paved.Add((a + b) * 0.5f, mats.road, MapShapes::Strip(a, b, road.halfWidth(), 0.0f, 12.0f), glm::mat4(1.0f));
    }
  }
  for (size_t n = 0; n < layout.nodes.size(); ++n)
    if (layout.nodes[n].patch.size() >= 3)
      paved.Add(map.nodes[n].position, mats.asphalt, MapShapes::Polygon(layout.nodes[n].patch, 0.0f, 8.0f),
                glm::mat4(1.0f));
  for (size_t i = 0; i < map.fuelStations.size(); ++i) AddFuelStation(map, map.fuelStations[i], i, mats, paved, props, root);

  engine::GameObject& roadsGo = Child("Roads", root, engine::LayerMask::Road);
  std::vector<glm::vec3> cv;
  std::vector<uint32_t> ci;
  paved.CollectTriangles(cv, ci);
  paved.Emit(roadsGo.transform(), "Roads", engine::LayerMask::Road);
  engine::GameObject& roadCollider = Child("RoadCollider", roadsGo, engine::LayerMask::Road);
  roadCollider.AddComponent<engine::MeshCollider>(std::move(cv), std::move(ci));

  // Sidewalks: raised strips beside each carriageway, open where a forecourt meets the road.
  engine::GameObject& walks = Child("Sidewalks", root, engine::LayerMask::Ground);
  for (size_t r = 0; r < map.roads.size() && r < layout.roads.size(); ++r) {
    const auto& road = map.roads[r];
    const auto& info = layout.roads[r];
    if (road.sidewalk <= 0 || info.length <= 0) continue;
    glm::vec2 across(-info.dir.y, info.dir.x);
    float yaw = MapLayout::YawOf(info.dir);
    for (int side = -1; side <= 1; side += 2) {
      float off = road.halfWidth() + road.sidewalk * 0.5f;
      const float step = 5.0f;
      float runStart = 0;
      bool open = false;
      auto close = [&](float from, float to) {
        if (to - from < 0.5f) return;
        glm::vec2 mid = info.start + info.dir * ((from + to) * 0.5f) + across * (side * off);
        glm::vec3 size(road.sidewalk, kKerbHeight, to - from);
        auto strip = MapShapes::Block({0, 0, 0}, size);
        sidewalks.Add(mid, mats.pavement, strip, Place(mid, 0, yaw));
        Solid(walks, "Sidewalk", engine::LayerMask::Ground, mid, size, yaw);
      };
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
      if (open) close(runStart, info.length);
    }
  }
  sidewalks.Emit(walks.transform(), "Sidewalks", engine::LayerMask::Ground);

  // Lots.
  engine::GameObject& bGo = Child("Buildings", root, engine::LayerMask::Building);
  engine::GameObject& pGo = Child("Props", root, engine::LayerMask::CityCollider);
  engine::GameObject& bSolids = Child("Solids", bGo, engine::LayerMask::Building);
  engine::GameObject& pSolids = Child("Solids", pGo, engine::LayerMask::CityCollider);
  std::vector<LotFiller::Footprint> footprints, trees;
  for (const auto& lot : map.lots) LotFiller::Fill(lot, mats, {buildings, props, lots, footprints, trees});
  for (const auto& f : footprints) Solid(bSolids, "Building", engine::LayerMask::Building, f.center, {f.size.x, f.height, f.size.y});
  for (const auto& t : trees) Solid(pSolids, "Tree", engine::LayerMask::CityCollider, t.center, {t.size.x, t.height, t.size.y});
  for (const auto& p : map.props) AddProp(props, mats, pSolids, p);
  lots.Emit(bGo.transform(), "Grounds", engine::LayerMask::Ground);
  for (auto* go : buildings.Emit(bGo.transform(), "Block", engine::LayerMask::Building))
    built.buildings.push_back(engine::Ref<engine::GameObject>(*go));

  // Street lamps: poles with the props, heads glowing per tile, one light per lamp.
  engine::GameObject& lGo = Child("Lamps", root);
  std::map<std::pair<int, int>, engine::GameObject*> lightGroups;
  auto pole = engine::MeshBuilder::Box({0.16f, kLampHeight, 0.16f}, {0, kLampHeight * 0.5f, 0});
  auto arm = engine::MeshBuilder::Box({0.1f, 0.1f, 1.6f}, {0, kLampHeight - 0.1f, 0.8f});
  auto head = engine::MeshBuilder::Box({0.35f, 0.14f, 0.7f}, {0, kLampHeight - 0.2f, 1.5f});
  for (const auto& spot : LampSpots(map, layout)) {
    glm::mat4 at = Place(spot.position, 0, spot.yaw);
    props.Add(spot.position, mats.props, *pole, at, Rgb(0.3f, 0.32f, 0.34f));
    props.Add(spot.position, mats.props, *arm, at, Rgb(0.3f, 0.32f, 0.34f));
    lampHeads.Add(spot.position, mats.lampHeads, *head, at, Rgb(0.95f, 0.93f, 0.85f));
    Solid(pSolids, "LampPost", engine::LayerMask::CityCollider, spot.position, {0.3f, kLampHeight, 0.3f});
    auto key = std::make_pair(static_cast<int>(std::floor(spot.position.x / 160.0f)),
                              static_cast<int>(std::floor(spot.position.y / 160.0f)));
    engine::GameObject*& group = lightGroups[key];
    if (!group) {
      group = &Child("LampLights-" + std::to_string(key.first) + "-" + std::to_string(key.second), lGo);
    }
    engine::GameObject& lamp = Child("Lamp", *group);
    glm::vec3 headAt = glm::vec3(at * glm::vec4(0, kLampHeight - 0.35f, 1.5f, 1));
    lamp.transform().SetPositionAndRotation(headAt, glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    auto& light = lamp.AddComponent<engine::Light>(engine::LightType::Spot);
    light.color = {1.0f, 0.86f, 0.62f};
    light.intensity = 9.0f;
    light.range = 16.0f;
    light.spotAngle = 110.0f;
  }
  auto heads = lampHeads.Emit(lGo.transform(), "LampHeads");
  for (auto* h : heads) {
    // The head renderer and the lights of the same tile make one lamp group.
    std::string suffix = h->name().substr(std::string("LampHeads").size());
    engine::GameObject* lights = nullptr;
    for (auto& [key, g] : lightGroups)
      if (g->name() == "LampLights" + suffix) lights = g;
    if (lights) lights->SetActive(false);
    built.lamps.push_back({engine::Ref<engine::MeshRenderer>(h->GetComponent<engine::MeshRenderer>()),
                           engine::Ref<engine::GameObject>(lights)});
  }
  for (auto* go : props.Emit(pGo.transform(), "Props", engine::LayerMask::CityCollider))
    built.props.push_back(engine::Ref<engine::GameObject>(*go));

  // Traffic: the lane graph and the lights at the junctions.
  engine::GameObject& trafficGo = Child("Traffic", env);
  auto& network = trafficGo.AddComponent<traffic::TrafficNetwork>();
  std::string problem = layout.graph.Validate();
  if (!problem.empty()) engine::Log::Error("Map " + map.name + ": lane graph: " + problem);
  network.SetGraph(layout.graph);
  built.traffic = engine::Ref<traffic::TrafficNetwork>(network);

  if (Decorator()) Decorator()(scene, map, built);
  return built;
}

}  // namespace scenes
