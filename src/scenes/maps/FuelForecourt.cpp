#include "scenes/maps/FuelForecourt.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/TextMesh.h"
#include "game/gameplay/FuelStation.h"
#include "physics/BoxCollider.h"
#include "physics/LayerMask.h"
#include "scenes/maps/ForecourtTrigger.h"
#include "scenes/maps/MapShapes.h"

namespace scenes {
namespace {

glm::vec4 Rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }

// The forecourt's own frame: +Z along the road (the way the passing traffic on this side goes
// when traffic keeps left, against it when it keeps right), +X away from the road.
struct Frame {
  float yaw;  // degrees of the frame about +Y
  glm::vec2 centre, x, z;
  glm::vec2 World(glm::vec2 local) const { return centre + x * local.x + z * local.y; }
};

Frame FrameOf(const MapData& map, const MapData::FuelStation& st) {
  // `yaw` is the heading of the traffic in the lane next to the forecourt; the forecourt lies on
  // the side that traffic keeps to, so the frame is turned to put that side on +X.
  Frame f;
  f.yaw = map.driveOnLeft ? st.yaw + 180.0f : st.yaw;
  float y = glm::radians(f.yaw);
  f.centre = st.position;
  f.x = {std::cos(y), -std::sin(y)};
  f.z = {std::sin(y), std::cos(y)};
  return f;
}

// The zone covers the lane between the road and the pump islands.
constexpr float kZoneDepth = 6.0f, kZoneLength = 8.0f, kZoneHeight = 4.0f;

}  // namespace

MapFuelStation FuelForecourt::Describe(const MapData& map, const MapLayout& layout, const MapData::FuelStation& st,
                                       size_t index) {
  Frame f = FrameOf(map, st);
  float back = st.size.y * 0.5f;
  MapFuelStation out;
  out.name = st.name;
  out.path = map.name + "/FuelStations/FuelStation-" + std::to_string(index) + "/Zone";
  glm::vec2 zone = f.World({-back + 1.5f + kZoneDepth * 0.5f, 0.0f});
  out.zoneCenter = {zone.x, 0.0f, zone.y};
  out.zoneYaw = f.yaw;
  out.zoneSize = {kZoneDepth, kZoneHeight, kZoneLength};

  // Back onto the road: the kerb lane of the traffic passing the station, a little past it.
  float heading = glm::radians(st.yaw);
  glm::vec2 ahead(std::sin(heading), std::cos(heading));
  glm::vec2 target = st.position + ahead * (st.size.x * 0.5f + 12.0f);
  float best = INFINITY;
  out.respawn = {target.x, 0.0f, target.y};
  out.respawnYaw = st.yaw;
  const auto& g = layout.graph;
  for (size_t i = 0; i < g.lanes.size(); ++i) {
    const auto& lane = g.lanes[i];
    if (!lane.spawnable || lane.points.size() < 2) continue;
    glm::vec2 a(lane.points.front().x, lane.points.front().z), b(lane.points.back().x, lane.points.back().z);
    glm::vec2 d = b - a;
    float len = glm::length(d);
    if (len < 1.0f || glm::dot(d / len, ahead) < 0.9f) continue;
    float t = glm::clamp(glm::dot(target - a, d) / (len * len), 0.0f, 1.0f);
    glm::vec2 q = a + d * t;
    float dist = glm::distance(q, target);
    if (dist < best) {
      best = dist;
      out.respawn = {q.x, 0.0f, q.y};
    }
  }
  return out;
}

MapFuelStation FuelForecourt::Build(const MapData& map, const MapLayout& layout, size_t index, const MapMaterials& m,
                                    MeshBatch& paved, MeshBatch& props, engine::GameObject& root) {
  const MapData::FuelStation& st = map.fuelStations[index];
  Frame f = FrameOf(map, st);
  glm::vec2 c = st.position;
  glm::vec2 hx = f.z * st.size.x * 0.5f, hz = f.x * st.size.y * 0.5f;
  paved.Add(c, m.concrete, MapShapes::Polygon({c - hx - hz, c + hx - hz, c + hx + hz, c - hx + hz}, 0.0f, 6.0f),
            glm::mat4(1.0f));

  engine::GameObject& go = engine::GameObject::Create("FuelStation-" + std::to_string(index), &root.transform());
  go.transform().SetPositionAndRotation({c.x, 0, c.y}, glm::angleAxis(glm::radians(f.yaw), glm::vec3(0, 1, 0)));
  glm::mat4 at = glm::rotate(glm::translate(glm::mat4(1.0f), {c.x, 0, c.y}), glm::radians(f.yaw), glm::vec3(0, 1, 0));
  auto add = [&](const engine::MaterialPtr& mat, glm::vec3 size, glm::vec3 center, glm::vec4 color) {
    auto box = engine::MeshBuilder::Box(size, center);
    props.Add(c, mat, *box, at, color);
  };
  engine::GameObject& solids = engine::GameObject::Create("Solids", &go.transform());
  auto solid = [&](const char* name, glm::vec3 size, glm::vec3 center, int layer) {
    engine::GameObject& col = engine::GameObject::Create(name, &solids.transform());
    col.layer = layer;
    col.transform().SetLocalPosition(center);
    col.AddComponent<physics::BoxCollider>(size);
  };
  const int city = physics::LayerMask::CityCollider;

  float back = st.size.y * 0.5f;
  float canopyX = back * 0.35f;
  add(m.roofs, {st.size.y * 0.55f, 0.6f, st.size.x * 0.7f}, {canopyX, 5.3f, 0}, Rgb(0.95f, 0.95f, 0.95f));
  add(m.signs, {st.size.y * 0.56f, 0.25f, st.size.x * 0.71f}, {canopyX, 4.95f, 0}, Rgb(0.85f, 0.1f, 0.1f));
  for (int i = -1; i <= 1; i += 2)
    for (int k = -1; k <= 1; k += 2) {
      glm::vec3 pillar(canopyX + i * st.size.y * 0.2f, 2.5f, k * st.size.x * 0.28f);
      add(m.roofs, {0.4f, 5.0f, 0.4f}, pillar, Rgb(0.8f, 0.8f, 0.82f));
      solid("Pillar", {0.4f, 5.0f, 0.4f}, pillar, city);
    }
  for (int k = -1; k <= 1; k += 2) {
    glm::vec3 pump(canopyX, 0.8f, k * st.size.x * 0.14f);
    add(m.props, {0.8f, 1.6f, 0.5f}, pump, Rgb(0.9f, 0.9f, 0.9f));
    add(m.signs, {0.82f, 0.4f, 0.52f}, pump + glm::vec3(0, 0.5f, 0), Rgb(0.1f, 0.35f, 0.75f));
    add(m.roofs, {1.4f, 0.2f, 3.0f}, {canopyX, 0.1f, pump.z}, Rgb(0.6f, 0.6f, 0.6f));
    solid("Pump", {1.4f, 1.6f, 3.0f}, pump, city);
  }
  // The shop at the back, beyond the forecourt.
  glm::vec3 shop(back + 4.0f, 1.7f, 0);
  add(m.roofs, {7.0f, 3.4f, st.size.x * 0.5f}, shop, Rgb(0.92f, 0.92f, 0.88f));
  add(m.glass, {0.06f, 1.6f, st.size.x * 0.3f}, shop + glm::vec3(-3.52f, -0.4f, 0), Rgb(0.3f, 0.4f, 0.45f));
  add(m.signs, {0.2f, 0.7f, st.size.x * 0.4f}, shop + glm::vec3(-3.55f, 1.2f, 0), Rgb(0.85f, 0.1f, 0.1f));
  solid("Shop", {7.0f, 3.4f, st.size.x * 0.5f}, shop, physics::LayerMask::Building);
  // The price sign by the road: its name faces the traffic coming along +Z.
  glm::vec3 signAt(-back + 1.0f, 0, st.size.x * 0.5f - 1.0f);
  add(m.props, {0.25f, 4.0f, 0.25f}, signAt + glm::vec3(0, 2.0f, 0), Rgb(0.4f, 0.4f, 0.4f));
  add(m.signs, {1.6f, 1.2f, 0.2f}, signAt + glm::vec3(0, 4.4f, 0), Rgb(0.85f, 0.1f, 0.1f));
  solid("SignPole", {0.3f, 4.0f, 0.3f}, signAt + glm::vec3(0, 2.0f, 0), city);
  engine::GameObject& label = engine::GameObject::Create("Name", &go.transform());
  label.transform().SetLocalPosition(signAt + glm::vec3(0, 4.4f, -0.12f));
  auto& text = label.AddComponent<engine::TextMesh>();
  text.text = st.name;
  text.characterSize = 0.05f;
  text.fontSize = 80;
  text.bold = true;

  // The trigger the drive reacts to, and where the minibus goes back onto the road.
  MapFuelStation info = Describe(map, layout, st, index);
  engine::GameObject& zone = engine::GameObject::Create("Zone", &go.transform());
  zone.layer = physics::LayerMask::IgnoreRaycast;
  zone.transform().SetPositionAndRotation(info.zoneCenter,
                                          glm::angleAxis(glm::radians(info.zoneYaw), glm::vec3(0, 1, 0)));
  auto& box = zone.AddComponent<physics::BoxCollider>(info.zoneSize, glm::vec3(0, info.zoneSize.y * 0.5f, 0));
  box.SetTrigger(true);
  engine::GameObject& exit = engine::GameObject::Create("RespawnPoint", &go.transform());
  exit.transform().SetPositionAndRotation(info.respawn,
                                          glm::angleAxis(glm::radians(info.respawnYaw), glm::vec3(0, 1, 0)));
  zone.AddComponent<game::FuelStation>(&exit);
  zone.AddComponent<ForecourtTrigger>();
  return info;
}

}  // namespace scenes
