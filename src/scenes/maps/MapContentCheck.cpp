/*
 * Checks the map files named in catalog.json, then the level of each route against the map it is
 * laid out on. Maps go first because a level is measured against the paved area and solid objects
 * built from its map. Findings are appended to one shared list as "path:line: message", with the
 * line mostly looked up from a JSON pointer. A missing or broken catalog or level is passed over
 * without an entry, and a map that failed its own check is not used to judge levels.
 */
#include "scenes/maps/MapContentCheck.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/JsonDepth.h"
#include "game/data/JsonLines.h"
#include "scenes/maps/MapData.h"
#include "scenes/maps/MapLayout.h"
#include "scenes/maps/MapSceneBuilder.h"

namespace scenes {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr float kOnRoad = 0.6f;          // m off the asphalt a point may be and still count
constexpr float kWaypointSpacing = 30.0f;
constexpr float kPassengerReach = 9.0f;  // m from the asphalt a waiting person may stand

bool ReadText(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream b;
  b << in.rdbuf();
  text = b.str();
  return true;
}

bool Vec3(const Json& j, glm::vec3& out) {
  if (!j.is_array() || j.size() != 3) return false;
  for (int i = 0; i < 3; ++i)
    if (!j[i].is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
  return true;
}

// The position of a pose, zone or waypoint, which are objects with "position" or bare [x, y, z].
bool PositionOf(const Json& j, glm::vec3& out) {
  // An object without "position" falls through to Vec3, which refuses anything but an array of
  // three numbers.
  if (j.is_object() && j.contains("position")) return Vec3(j["position"], out);
  return Vec3(j, out);
}

struct LoadedMap {
  MapData data;
  MapLayout layout;
  std::vector<std::pair<glm::vec2, std::string>> solids;  // lamp posts, street trees and props a person cannot stand in
  bool ok = false;
};

constexpr float kSolidClearance = 1.0f;  // m a waiting person keeps from a post or trunk

class LevelCheck {
 public:
  // The map and the problem list are held by reference and must outlive the checker.
  LevelCheck(const std::string& file, const std::string& text, const LoadedMap& map, std::vector<std::string>& out)
      : file_(file), lines_(text), map_(map), out_(out) {}

  void Problem(const std::string& pointer, const std::string& message) {
    out_.push_back(file_ + ":" + std::to_string(lines_.LineOf(pointer)) + ": " + message);
  }
  // Height is ignored. Zero or less counts as on the asphalt, which the passenger check relies on.
  float OffRoad(glm::vec3 p) const { return map_.layout.DistanceToPaved(map_.data, {p.x, p.z}); }

  void OnRoad(const Json& j, const std::string& pointer, const std::string& what) {
    glm::vec3 p;
    if (!PositionOf(j, p)) return;  // the level reader reports malformed positions
    float d = OffRoad(p);
    if (d > kOnRoad) Problem(pointer, what + " is " + Metres(d) + " off the road of map " + map_.data.name);
  }
  void Zones(const Json& level, const char* key, const std::string& what) {
    if (!level.contains(key) || !level[key].is_array()) return;
    for (size_t i = 0; i < level[key].size(); ++i)
      OnRoad(level[key][i], std::string("/") + key + "/" + std::to_string(i), what);
  }
  static std::string Metres(float d) {
    std::ostringstream s;
    s.precision(1);
    s << std::fixed << d << " m";
    return s.str();
  }

 private:
  std::string file_;
  game::JsonLines lines_;
  const LoadedMap& map_;
  std::vector<std::string>& out_;
};

void CheckLevel(const fs::path& path, const std::string& routeMap, const std::map<std::string, LoadedMap>& maps,
                std::vector<std::string>& problems) {
  std::string text;
  if (!ReadText(path, text)) return;  // a missing level is the catalog check's to report
  // Text nested too deeply becomes null and is dropped as a non-object on the next line. With
  // false as its last argument the parser returns a discarded value rather than throwing.
  Json level = engine::JsonDepth::Within(text) ? Json::parse(text, nullptr, false) : Json(nullptr);
  if (level.is_discarded() || !level.is_object()) return;  // so is a level that does not parse
  std::string file = path.string();
  game::JsonLines lines(text);
  std::string mapName = level.contains("map") && level["map"].is_string() ? level["map"].get<std::string>() : "";
  auto it = maps.find(mapName);
  if (it == maps.end()) {
    problems.push_back(file + ":" + std::to_string(lines.LineOf("/map")) + ": unknown map \"" + mapName + "\"");
    return;
  }
  // A mismatch is reported but does not stop the check: the points are still measured on the
  // level's own map. An empty routeMap means the route named none.
  if (!routeMap.empty() && mapName != routeMap)
    problems.push_back(file + ":" + std::to_string(lines.LineOf("/map")) + ": the route is driven on map \"" + routeMap +
                       "\", the level is laid out on \"" + mapName + "\"");
  // The map's own problems are already in the list, so the level gets no follow-on messages.
  if (!it->second.ok) return;
  LevelCheck c(file, text, it->second, problems);

  if (level.contains("spawnPoint")) c.OnRoad(level["spawnPoint"], "/spawnPoint", "the spawn point");
  if (level.contains("waypoints") && level["waypoints"].is_array()) {
    const Json& wps = level["waypoints"];
    glm::vec3 prev(0.0f);
    bool hasPrev = false;
    for (size_t i = 0; i < wps.size(); ++i) {
      std::string ptr = "/waypoints/" + std::to_string(i);
      glm::vec3 p;
      if (!PositionOf(wps[i], p)) continue;
      c.OnRoad(wps[i], ptr, "waypoint " + std::to_string(i));
      // Allows half a metre of tolerance: 30.4 m passes, 30.6 m is reported. The distance includes
      // height. An unreadable waypoint is skipped without touching `prev`, so the next one is
      // measured from the last readable one.
      if (hasPrev && glm::distance(prev, p) > kWaypointSpacing + 0.5f)
        c.Problem(ptr, "waypoint " + std::to_string(i) + " is " + LevelCheck::Metres(glm::distance(prev, p)) +
                           " from the one before (at most 30 m)");
      prev = p;
      hasPrev = true;
    }
  }
  c.Zones(level, "exitters", "drop-off zone");
  c.Zones(level, "fuelAdders", "fuel pick-up");
  c.Zones(level, "fuelStations", "fuel station");
  c.Zones(level, "switchZones", "switch zone");
  if (level.contains("finish")) c.OnRoad(level["finish"], "/finish", "the finish line");
  if (level.contains("fuelStations") && level["fuelStations"].is_array())
    for (size_t i = 0; i < level["fuelStations"].size(); ++i) {
      const Json& st = level["fuelStations"][i];
      if (st.is_object() && st.contains("respawn"))
        c.OnRoad(st["respawn"], "/fuelStations/" + std::to_string(i) + "/respawn", "the fuel station's exit point");
    }
  if (level.contains("passengers") && level["passengers"].is_array())
    for (size_t i = 0; i < level["passengers"].size(); ++i) {
      glm::vec3 p;
      if (!PositionOf(level["passengers"][i], p)) continue;
      float d = c.OffRoad(p);
      std::string ptr = "/passengers/" + std::to_string(i);
      // Accepted places are more than 0 and at most 9 m from the asphalt.
      if (d > kPassengerReach)
        c.Problem(ptr, "passenger " + std::to_string(i) + " stands " + LevelCheck::Metres(d) + " from the road");
      else if (d <= 0.0f)
        c.Problem(ptr, "passenger " + std::to_string(i) + " stands on the carriageway; put them on the kerb");
      // Solids hold x and z, with z in the vec2's y. A post at (10, 20) and a person at (10.6,
      // 20.7) are 0.92 m apart, under the 1 m clearance. The break limits this to one obstacle per
      // passenger.
      for (const auto& [s, what] : it->second.solids)
        if (glm::distance(s, glm::vec2(p.x, p.z)) < kSolidClearance) {
          c.Problem(ptr, "passenger " + std::to_string(i) + " stands in the map's " + what + " at x " +
                             std::to_string(static_cast<int>(std::lround(s.x))) + ", z " +
                             std::to_string(static_cast<int>(std::lround(s.y))));
          break;
        }
    }
}

}  // namespace

// Returns true when this call added nothing to the list, which may already hold entries from
// elsewhere. A catalog that cannot be read or parsed gives false with no entry.
bool CheckMapsAndLevels(const std::string& contentDir, std::vector<std::string>& problems) {
  size_t before = problems.size();
  std::string catalogText;
  if (!ReadText(fs::path(contentDir) / "catalog.json", catalogText)) return false;
  Json catalog = engine::JsonDepth::Within(catalogText) ? Json::parse(catalogText, nullptr, false) : Json(nullptr);
  if (catalog.is_discarded() || !catalog.is_object()) return false;  // the catalog check reports it

  std::map<std::string, LoadedMap> maps;
  if (catalog.contains("maps") && catalog["maps"].is_array())
    for (const auto& m : catalog["maps"]) {
      if (!m.is_object() || !m.contains("SceneName") || !m["SceneName"].is_string()) continue;
      std::string name = m["SceneName"].get<std::string>();
      fs::path path = fs::path(contentDir) / "maps" / (name + ".json");
      // The entry is made before the file is read, so a level on a map whose file is missing finds
      // it with ok still false and is not also reported as using an unknown map.
      LoadedMap& lm = maps[name];
      std::string text;
      if (!ReadText(path, text)) {
        problems.push_back(path.string() + ":1: map \"" + name + "\" has no file maps/" + name + ".json");
        continue;
      }
      std::vector<MapData::Problem> found;
      lm.data = MapData::Parse(text, found);
      if (lm.data.name.empty()) lm.data.name = name;
      game::JsonLines lines(text);
      for (const auto& p : found) {
        int line = lines.LineOf(p.pointer);
        // The parser's own message carries the line of a syntax error.
        if (p.pointer.empty()) {
          auto at = p.message.find("line ");
          if (at != std::string::npos) line = std::max(1, std::atoi(p.message.c_str() + at + 5));
        }
        problems.push_back(path.string() + ":" + std::to_string(line) + ": " + p.message);
      }
      if (!found.empty()) continue;
      lm.layout = MapLayout::Build(lm.data);
      std::string bad = lm.layout.graph.Validate();
      if (!bad.empty()) problems.push_back(path.string() + ":1: the roads make no usable lane network: " + bad);
      else lm.ok = true;
      // Lamps come first because the street tree placement takes them as input.
      auto lamps = MapSceneBuilder::LampSpots(lm.data, lm.layout);
      for (const auto& l : lamps) lm.solids.push_back({l.position, "lamp post"});
      for (glm::vec2 t : MapSceneBuilder::StreetTreeSpots(lm.data, lm.layout, lamps)) lm.solids.push_back({t, "street tree"});
      for (const auto& prop : lm.data.props) lm.solids.push_back({prop.position, prop.kind});
    }

  if (catalog.contains("routes") && catalog["routes"].is_array())
    for (const auto& r : catalog["routes"]) {
      if (!r.is_object() || !r.contains("templateLevel") || !r["templateLevel"].is_string()) continue;
      // A missing map name becomes empty, which switches off the comparison with the level's map.
      // A level used by two routes is checked once for each.
      std::string routeMap = r.contains("map") && r["map"].is_string() ? r["map"].get<std::string>() : "";
      CheckLevel(fs::path(contentDir) / "levels" / (r["templateLevel"].get<std::string>() + ".json"), routeMap, maps,
                 problems);
    }
  return problems.size() == before;
}

}  // namespace scenes
