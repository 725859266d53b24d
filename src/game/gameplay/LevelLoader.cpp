/*
 * Reads a level's JSON file once per world and turns it into a template that builds the level's
 * object tree. PrefabFor prefers a registered template; otherwise Load fetches parsed data from
 * the cache or the file, and MakePrefab wraps it. Nothing is built until the template is called:
 * BuildLevel then creates a fresh tree from the shared, read-only data. Within that build props
 * come before switch zones, because the switches find their targets by prop name.
 */
#include "game/gameplay/LevelLoader.h"

#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/ActiveDeactive.h"
#include "game/gameplay/Baloon.h"
#include "game/gameplay/Exitter.h"
#include "game/gameplay/Finisher.h"
#include "game/gameplay/FuelAdder.h"
#include "game/gameplay/FuelStation.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelFile.h"
#include "game/gameplay/Passenger.h"
#include "game/gameplay/PrefabLibrary.h"
#include "game/gameplay/RouteWaypoints.h"
#include "physics/BoxCollider.h"
#include "physics/LayerMask.h"

namespace game {
namespace {

// The level files read so far, kept in the world's context: a new world (a test, a content
// reload) reads them afresh.
struct LevelCache {
  // Keyed by the bare level name, without folder or extension. Only levels that parsed without
  // problems get in.
  std::map<std::string, std::shared_ptr<const LevelData>> levels;
};

// The reference belongs to the current world's context, so fetch it anew rather than keep it
// across worlds.
std::map<std::string, std::shared_ptr<const LevelData>>& Cache() {
  return engine::World::Get().context().Get<LevelCache>().levels;
}

// A positive yaw turns +Z towards +X: 90 degrees takes (0, 0, 1) to (1, 0, 0).
glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

// The pose is applied as local position and rotation, so it counts from the parent, not from the
// world origin.
engine::GameObject& Place(const std::string& name, engine::Transform* parent, const LevelData::Pose& pose) {
  engine::GameObject& go = engine::GameObject::Create(name, parent);
  go.transform().SetLocalPosition(pose.position);
  go.transform().SetLocalRotation(Yaw(pose.yaw));
  return go;
}

// A zone's box stands on its floor point.
engine::GameObject& Zone(const std::string& name, engine::Transform* parent, const LevelData::Zone& zone) {
  engine::GameObject& go = Place(name, parent, zone.pose);
  go.layer = physics::LayerMask::IgnoreRaycast;
  // The centre is raised by half the height: a zone 4 high reaches from 0 to 4 above its pose.
  auto& box = go.AddComponent<physics::BoxCollider>(zone.size, glm::vec3(0, zone.size.y * 0.5f, 0));
  box.SetTrigger(true);
  return go;
}

glm::vec4 ParseColor(const std::string& hex) {
  // These defaults stand when the text is not '#' plus six characters. Parsing stops at the first
  // bad pair, so "#12zz34" changes red alone, while "#FF8000" gives about (1, 0.5, 0).
  unsigned r = 0xD0, g = 0x3A, b = 0x2F;
  if (hex.size() == 7 && hex[0] == '#') std::sscanf(hex.c_str() + 1, "%2x%2x%2x", &r, &g, &b);
  return glm::vec4(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
}

engine::GameObject& BuildLevel(const LevelData& data, engine::Transform* parent) {
  engine::GameObject& root = engine::GameObject::Create("Level " + data.name, parent);
  // Made before the Level component, which takes a pointer to it.
  engine::GameObject& spawn = Place("SpawnPoint", &root.transform(), data.spawnPoint);
  root.AddComponent<Level>(Level::Def{data.initialMoney, data.incomeTarget, data.feeRange}, &spawn);

  std::vector<RouteWaypoints::Waypoint> waypoints;
  for (const auto& w : data.waypoints) waypoints.push_back({w.position, w.speed});
  root.AddComponent<RouteWaypoints>(RouteWaypoints::Def{data.speedLimit, data.loop}, std::move(waypoints));

  // Finds props by name for the switch zones below; the raw pointers are used only during this
  // build.
  std::map<std::string, engine::GameObject*> objects;
  if (!data.objects.empty()) {
    engine::GameObject& group = engine::GameObject::Create("Objects", &root.transform());
    for (const auto& o : data.objects) {
      engine::GameObject& go = Place(o.name, &group.transform(), o.pose);
      go.layer = physics::LayerMask::CityCollider;
      // Each prop gets its own material because the colour is written into it; a shared one would
      // repaint the other props.
      auto material = std::make_shared<engine::Material>("LevelProp");
      material->color = ParseColor(o.color);
      go.AddComponent<engine::MeshRenderer>(engine::MeshBuilder::Box(o.size, glm::vec3(0, o.size.y * 0.5f, 0)),
                                            material);
      // Same size and offset as the mesh, so the solid part matches what is drawn.
      if (o.solid) go.AddComponent<physics::BoxCollider>(o.size, glm::vec3(0, o.size.y * 0.5f, 0));
      if (!o.active) go.SetActive(false);
      // Inactive props are entered too, so a switch can show them. With a repeated name the later
      // prop replaces the earlier one here.
      objects[o.name] = &go;
    }
  }

  if (!data.passengers.empty()) {
    engine::GameObject& group = engine::GameObject::Create("Passengers", &root.transform());
    int i = 0;
    for (const auto& p : data.passengers) {
      engine::GameObject& go = Place("Passenger " + std::to_string(++i), &group.transform(), p.pose);
      // Both balloons exist before the Passenger, which receives pointers to them. They share one
      // spot above the head, and the exit balloon starts hidden.
      engine::GameObject& ride = engine::GameObject::Create("BaloonText", &go.transform());
      ride.transform().SetLocalPosition(glm::vec3(0, 2.1f, 0));
      ride.AddComponent<Baloon>();
      engine::GameObject& stop = engine::GameObject::Create("BaloonExitText", &go.transform());
      stop.transform().SetLocalPosition(glm::vec3(0, 2.1f, 0));
      stop.AddComponent<Baloon>();
      stop.SetActive(false);
      // Gender 1 becomes Female; every other value becomes Male.
      go.AddComponent<Passenger>(
          Passenger::Def{p.gender == 1 ? Passenger::Gender::Female : Passenger::Gender::Male, p.weight},
          Passenger::Parts{&ride, &stop});
    }
  }

  // The counter only makes object names, starting at 1; the number an Exitter works with comes
  // from the level data.
  int i = 0;
  for (const auto& e : data.exitters) {
    engine::GameObject& go = Zone("Exitter " + std::to_string(++i), &root.transform(), e.zone);
    go.AddComponent<Exitter>(e.number);
  }
  if (data.finish) Zone("Finish", &root.transform(), *data.finish).AddComponent<Finisher>();
  i = 0;
  for (const auto& f : data.fuelAdders) {
    engine::GameObject& go = Zone("FuelAdder " + std::to_string(++i), &root.transform(), f.zone);
    go.AddComponent<FuelAdder>(f.addFuel);
  }
  i = 0;
  for (const auto& f : data.fuelStations) {
    // The counter was already raised for the zone, so station and respawn point carry the same
    // number.
    engine::GameObject& go = Zone("FuelStation " + std::to_string(++i), &root.transform(), f.zone);
    // The exit point is given in world terms, so it hangs off the level root, not the turned zone.
    engine::GameObject& exit = Place("RespawnPoint " + std::to_string(i), &root.transform(), f.respawn);
    go.AddComponent<FuelStation>(&exit);
  }
  i = 0;
  for (const auto& s : data.switchZones) {
    engine::GameObject& go = Zone("Switch " + std::to_string(++i), &root.transform(), s.zone);
    ActiveDeactive::Parts switched;
    // Names that match no prop are skipped without a message.
    for (const auto& n : s.activate)
      if (auto it = objects.find(n); it != objects.end()) switched.show.emplace_back(it->second);
    for (const auto& n : s.deactivate)
      if (auto it = objects.find(n); it != objects.end()) switched.hide.emplace_back(it->second);
    go.AddComponent<ActiveDeactive>(std::move(switched));
  }
  return root;
}

}  // namespace

// Failures are not cached, so the next call tries the file again. On success `problem` is left
// untouched.
std::shared_ptr<const LevelData> LevelLoader::Load(const std::string& name, std::string* problem) {
  if (auto it = Cache().find(name); it != Cache().end()) return it->second;
  auto text = engine::Resources::LoadText("levels/" + name);
  if (!text) {
    std::string why = "no file levels/" + name + ".json";
    engine::Log::Error("level \"" + name + "\": " + why);
    if (problem) *problem = why;
    return nullptr;
  }
  auto data = std::make_shared<LevelData>();
  data->name = name;
  std::vector<std::string> problems;
  if (!LevelFile::Parse(*text, *data, problems)) {
    // Every problem is logged, but the caller gets only the first. Each already starts with its
    // line number, giving "levels/<name>.json:12: message".
    for (const auto& p : problems) engine::Log::Error("levels/" + name + ".json:" + p);
    if (problem && !problems.empty()) *problem = "levels/" + name + ".json:" + problems.front();
    return nullptr;
  }
  // Stored only after a clean parse, so a half-filled level never reaches the cache.
  Cache()[name] = data;
  return data;
}

engine::Prefab LevelLoader::MakePrefab(std::shared_ptr<const LevelData> data) {
  // The lambda holds a share of the data, so the template still works after ClearCache.
  return [data](engine::Scene&, engine::Transform* parent) -> engine::GameObject& { return BuildLevel(*data, parent); };
}

std::optional<engine::Prefab> LevelLoader::PrefabFor(const std::string& name, std::string* problem) {
  // A registered template wins, and a level file of the same name is then not read.
  if (const engine::Prefab* registered = PrefabLibrary::Find(name)) return *registered;
  auto data = Load(name, problem);
  if (!data) return std::nullopt;
  return MakePrefab(data);
}

void LevelLoader::ClearCache() { Cache().clear(); }

}  // namespace game
