/*
 * Turns a level's JSON text into LevelData and checks that its money target can be met. Parse
 * hands the document to Read, which walks it with one Reader; the Reader gathers problems by JSON
 * pointer instead of stopping at the first, and Parse turns the pointers into line numbers at the
 * end. CrossCheck then compares the level with its catalog route, and CheckContent runs both over
 * the level files the catalog names. The level is filled in even when problems are found, so it
 * counts as valid only if Parse returns true.
 */
#include "game/gameplay/LevelFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "game/data/FileFailure.h"
#include "game/data/Json.h"
#include "game/data/JsonLines.h"
#include "game/data/RecordJson.h"
#include "game/data/catalog/Catalog.h"
#include "game/data/catalog/Route.h"

namespace game {
namespace {

// Reads members into LevelData, noting each problem by JSON pointer.
class Reader {
 public:
  struct Problem {
    // A path such as /passengers/2/gender; empty when the problem concerns the document as a
    // whole.
    std::string pointer;
    std::string message;
  };
  std::vector<Problem> problems;

  void Fail(const std::string& at, const std::string& message) { problems.push_back({at, message}); }

  // On failure out keeps its old value, so a bad member leaves the LevelData default standing. The
  // readers below for single values do the same.
  bool Number(const JsonIn& v, const std::string& at, float& out) {
    if (!v.is_number()) {
      Fail(at, "must be a number");
      return false;
    }
    double d = v.get<double>();
    if (!std::isfinite(d) || std::abs(d) > 1e9) {
      Fail(at, "is out of range");
      return false;
    }
    out = static_cast<float>(d);
    return true;
  }
  bool Int(const JsonIn& v, const std::string& at, int& out) {
    if (!v.is_number_integer()) {
      Fail(at, "must be a whole number");
      return false;
    }
    auto i = v.get<std::int64_t>();
    // The bound is checked on the 64-bit value, before the cast, because a value within it fits a
    // 32-bit int.
    if (i < -1000000000 || i > 1000000000) {
      Fail(at, "is out of range");
      return false;
    }
    out = static_cast<int>(i);
    return true;
  }
  // Unlike the single-value readers, this may leave out half written when it fails, so callers
  // pass a local array and copy it only on success.
  bool Vec(const JsonIn& v, const std::string& at, int n, float* out) {
    if (!v.is_array() || static_cast<int>(v.size()) != n) {
      Fail(at, "must be a list of " + std::to_string(n) + " numbers");
      return false;
    }
    bool ok = true;
    // Number stands before && ok so that it still runs after a failure: for [1, "a", "b"] both /1
    // and /2 are reported, not just the first.
    for (int i = 0; i < n; ++i) ok = Number(v[static_cast<size_t>(i)], at + "/" + std::to_string(i), out[i]) && ok;
    return ok;
  }
  bool Vec3(const JsonIn& v, const std::string& at, glm::vec3& out) {
    float f[3];
    if (!Vec(v, at, 3, f)) return false;
    out = glm::vec3(f[0], f[1], f[2]);
    return true;
  }
  bool String(const JsonIn& v, const std::string& at, std::string& out) {
    if (!v.is_string()) {
      Fail(at, "must be a text");
      return false;
    }
    out = v.get<std::string>();
    return true;
  }
  bool Bool(const JsonIn& v, const std::string& at, bool& out) {
    if (!v.is_boolean()) {
      Fail(at, "must be true or false");
      return false;
    }
    out = v.get<bool>();
    return true;
  }
  // The member when the object has it; null otherwise.
  static const JsonIn* Member(const JsonIn& obj, const char* key) {
    // Read looks up members of list entries that may not be objects at all. Pose or Zone has
    // already reported such an entry, so here it simply has no members.
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
  }
  bool Object(const JsonIn& v, const std::string& at) {
    if (v.is_object()) return true;
    Fail(at, "must be an object");
    return false;
  }
  // An absent list is allowed and returns null without a problem; a member of another type returns
  // null too, but is reported. Either way the caller skips its loop.
  const JsonIn* List(const JsonIn& root, const char* key) {
    const JsonIn* v = Member(root, key);
    if (!v) return nullptr;
    if (!v->is_array()) {
      Fail(std::string("/") + key, "must be a list");
      return nullptr;
    }
    return v;
  }

  // Yaw is optional and keeps its default of 0. A missing position is a problem unless the caller
  // says otherwise.
  void Pose(const JsonIn& v, const std::string& at, LevelData::Pose& out, bool positionRequired = true) {
    if (!Object(v, at)) return;
    if (const JsonIn* p = Member(v, "position")) Vec3(*p, at + "/position", out.position);
    else if (positionRequired) Fail(at, "needs a position");
    if (const JsonIn* y = Member(v, "yaw")) Number(*y, at + "/yaw", out.yaw);
  }
  void Zone(const JsonIn& v, const std::string& at, LevelData::Zone& out, glm::vec3 defaultSize) {
    Pose(v, at, out.pose);
    // Set before the size is read, so the default holds both when size is absent and when it is
    // not three numbers. A size of zero or less is stored all the same, but reported.
    out.size = defaultSize;
    if (const JsonIn* s = Member(v, "size"))
      if (Vec3(*s, at + "/size", out.size) && (out.size.x <= 0 || out.size.y <= 0 || out.size.z <= 0))
        Fail(at + "/size", "sizes must be above 0");
  }
  // Entries that are not texts are reported and left out; the remaining names are still returned,
  // so they can be checked against the objects.
  std::vector<std::string> Names(const JsonIn& v, const std::string& at) {
    std::vector<std::string> out;
    if (!v.is_array()) {
      Fail(at, "must be a list of object names");
      return out;
    }
    for (size_t i = 0; i < v.size(); ++i) {
      std::string s;
      if (String(v[i], at + "/" + std::to_string(i), s)) out.push_back(s);
    }
    return out;
  }
};

constexpr glm::vec3 kFinishSize{12, 5, 3};
constexpr glm::vec3 kExitterSize{10, 5, 6};
constexpr glm::vec3 kFuelAdderSize{4, 3, 4};
constexpr glm::vec3 kFuelStationSize{8, 4, 12};
constexpr glm::vec3 kSwitchSize{12, 5, 3};
constexpr float kLoopGap = 30.5f;  // m, the waypoint spacing the map check allows
// A career target must leave this much room below what every rider pays on the smallest fares,
// so a driver who misses a rider or two can still make it.
constexpr float kTargetShareOfLeast = 0.85f;

// Fills out member by member; an absent optional member keeps its LevelData default. Faulty list
// entries are mostly still added, since the recorded problem already makes Parse fail. Objects
// must be read before switch zones, which refer to them by name.
void Read(const JsonIn& root, LevelData& out, Reader& r) {
  if (!root.is_object()) {
    r.Fail("", "a level is one JSON object");
    return;
  }
  if (auto* v = Reader::Member(root, "route")) r.Int(*v, "/route", out.route);
  if (auto* v = Reader::Member(root, "map")) r.String(*v, "/map", out.map);
  if (auto* v = Reader::Member(root, "initialMoney")) r.Number(*v, "/initialMoney", out.initialMoney);
  if (auto* v = Reader::Member(root, "incomeTarget")) r.Number(*v, "/incomeTarget", out.incomeTarget);
  if (auto* v = Reader::Member(root, "feeRange")) {
    float f[2];
    if (r.Vec(*v, "/feeRange", 2, f)) {
      out.feeRange = glm::vec2(f[0], f[1]);
      if (f[0] < 0 || f[1] < f[0]) r.Fail("/feeRange", "must be [smallest, largest] with 0 <= smallest <= largest");
    }
  } else {
    r.Fail("", "needs a feeRange");
  }
  if (auto* v = Reader::Member(root, "speedLimit"))
    if (r.Number(*v, "/speedLimit", out.speedLimit) && out.speedLimit <= 0) r.Fail("/speedLimit", "must be above 0");
  if (auto* v = Reader::Member(root, "loop")) r.Bool(*v, "/loop", out.loop);
  if (auto* v = Reader::Member(root, "spawnPoint")) r.Pose(*v, "/spawnPoint", out.spawnPoint);
  else r.Fail("", "needs a spawnPoint");

  // A waypoint is either a bare [x, y, z] or an object that may add a speed. One without a usable
  // position is dropped, so bad entries can also bring the count below two and raise the problem
  // after the loop. Leaving speed out keeps 0, the route's limit, but writing 0 is refused.
  if (auto* list = r.List(root, "waypoints"))
    for (size_t i = 0; i < list->size(); ++i) {
      std::string at = "/waypoints/" + std::to_string(i);
      const JsonIn& w = (*list)[i];
      LevelData::Waypoint wp;
      if (w.is_array()) {
        if (!r.Vec3(w, at, wp.position)) continue;
      } else if (w.is_object()) {
        auto* p = Reader::Member(w, "position");
        if (!p) {
          r.Fail(at, "needs a position");
          continue;
        }
        if (!r.Vec3(*p, at + "/position", wp.position)) continue;
        if (auto* s = Reader::Member(w, "speed"))
          if (r.Number(*s, at + "/speed", wp.speed) && wp.speed <= 0) r.Fail(at + "/speed", "must be above 0");
      } else {
        r.Fail(at, "must be [x, y, z] or {\"position\": [x, y, z], \"speed\": km/h}");
        continue;
      }
      out.waypoints.push_back(wp);
    }
  // The count is tested first because front and back need a waypoint to exist. It also catches a
  // level with no waypoints list.
  if (out.waypoints.size() < 2) r.Fail("/waypoints", "a route needs at least 2 waypoints");
  else if (out.loop && glm::distance(out.waypoints.back().position, out.waypoints.front().position) > kLoopGap)
    r.Fail("/loop", "a looping route must end within 30 m of its first waypoint");

  if (auto* list = r.List(root, "passengers"))
    for (size_t i = 0; i < list->size(); ++i) {
      std::string at = "/passengers/" + std::to_string(i);
      LevelData::Passenger p;
      r.Pose((*list)[i], at, p.pose);
      if (auto* g = Reader::Member((*list)[i], "gender"))
        if (r.Int(*g, at + "/gender", p.gender) && p.gender != 0 && p.gender != 1)
          r.Fail(at + "/gender", "must be 0 (male) or 1 (female)");
      if (auto* w = Reader::Member((*list)[i], "weight"))
        if (r.Number(*w, at + "/weight", p.weight) && p.weight < 0) r.Fail(at + "/weight", "must not be negative");
      out.passengers.push_back(p);
    }

  if (auto* list = r.List(root, "exitters"))
    for (size_t i = 0; i < list->size(); ++i) {
      std::string at = "/exitters/" + std::to_string(i);
      LevelData::Exitter e;
      r.Zone((*list)[i], at, e.zone, kExitterSize);
      // The member must be written even though the field starts at 1.
      if (auto* n = Reader::Member((*list)[i], "number")) {
        if (r.Int(*n, at + "/number", e.number) && e.number < 1) r.Fail(at + "/number", "must be at least 1");
      } else {
        r.Fail(at, "needs a number of riders to ask");
      }
      out.exitters.push_back(e);
    }

  if (auto* v = Reader::Member(root, "finish")) {
    LevelData::Zone z;
    r.Zone(*v, "/finish", z, kFinishSize);
    // Stored even if the zone has problems, so CrossCheck does not also report a career route's
    // finish line as missing.
    out.finish = z;
  }

  if (auto* list = r.List(root, "fuelAdders"))
    for (size_t i = 0; i < list->size(); ++i) {
      std::string at = "/fuelAdders/" + std::to_string(i);
      LevelData::FuelAdder f;
      r.Zone((*list)[i], at, f.zone, kFuelAdderSize);
      if (auto* a = Reader::Member((*list)[i], "addFuel")) {
        if (r.Number(*a, at + "/addFuel", f.addFuel) && f.addFuel <= 0) r.Fail(at + "/addFuel", "must be above 0");
      } else {
        r.Fail(at, "needs addFuel");
      }
      out.fuelAdders.push_back(f);
    }

  if (auto* list = r.List(root, "fuelStations"))
    for (size_t i = 0; i < list->size(); ++i) {
      std::string at = "/fuelStations/" + std::to_string(i);
      LevelData::FuelStation f;
      r.Zone((*list)[i], at, f.zone, kFuelStationSize);
      if (auto* p = Reader::Member((*list)[i], "respawn")) r.Pose(*p, at + "/respawn", f.respawn);
      else r.Fail(at, "needs a respawn pose");
      out.fuelStations.push_back(f);
    }

  // Names of the objects read so far: it finds duplicates here and is what the switch zones' lists
  // are checked against below.
  std::set<std::string> names;
  if (auto* list = r.List(root, "objects"))
    for (size_t i = 0; i < list->size(); ++i) {
      std::string at = "/objects/" + std::to_string(i);
      const JsonIn& o = (*list)[i];
      LevelData::Object obj;
      r.Pose(o, at, obj.pose);
      if (auto* n = Reader::Member(o, "name")) r.String(*n, at + "/name", obj.name);
      // Covers a missing name, an empty one and one that is not a text, because a failed read
      // leaves the name empty.
      if (obj.name.empty()) r.Fail(at, "needs a name");
      else if (!names.insert(obj.name).second) r.Fail(at + "/name", "\"" + obj.name + "\" is used twice");
      if (auto* s = Reader::Member(o, "size"))
        if (r.Vec3(*s, at + "/size", obj.size) && (obj.size.x <= 0 || obj.size.y <= 0 || obj.size.z <= 0))
          r.Fail(at + "/size", "sizes must be above 0");
      if (auto* c = Reader::Member(o, "color")) r.String(*c, at + "/color", obj.color);
      if (auto* s = Reader::Member(o, "solid")) r.Bool(*s, at + "/solid", obj.solid);
      if (auto* a = Reader::Member(o, "active")) r.Bool(*a, at + "/active", obj.active);
      out.objects.push_back(obj);
    }

  if (auto* list = r.List(root, "switchZones"))
    for (size_t i = 0; i < list->size(); ++i) {
      std::string at = "/switchZones/" + std::to_string(i);
      const JsonIn& z = (*list)[i];
      LevelData::SwitchZone s;
      r.Zone(z, at, s.zone, kSwitchSize);
      if (auto* a = Reader::Member(z, "activate")) s.activate = r.Names(*a, at + "/activate");
      if (auto* d = Reader::Member(z, "deactivate")) s.deactivate = r.Names(*d, at + "/deactivate");
      for (const auto& n : s.activate)
        if (!names.count(n)) r.Fail(at + "/activate", "names \"" + n + "\", which is not in objects");
      for (const auto& n : s.deactivate)
        if (!names.count(n)) r.Fail(at + "/deactivate", "names \"" + n + "\", which is not in objects");
      out.switchZones.push_back(s);
    }
}

int LineOfSyntaxError(const std::string& what) {
  auto at = what.find("line ");
  int line = at == std::string::npos ? 1 : std::atoi(what.c_str() + at + 5);
  return line > 0 ? line : 1;
}

}  // namespace

// Appends each problem as "line: message" and leaves what the list already held. A syntax error
// ends the work at once with a single problem; otherwise everything Read noted is reported
// together.
bool LevelFile::Parse(const std::string& text, LevelData& out, std::vector<std::string>& problems) {
  JsonIn root;
  try {
    root = RecordJson::Parse(text);
  } catch (const FormatFailure& e) {
    problems.push_back(std::to_string(LineOfSyntaxError(e.what())) + ": " + e.what());
    return false;
  }
  Reader r;
  Read(root, out, r);
  if (r.problems.empty()) return true;
  // The line lookup is needed only to report problems, so a good file returns before it is built.
  JsonLines lines(text);
  for (const auto& p : r.problems) problems.push_back(std::to_string(lines.LineOf(p.pointer)) + ": " + p.message);
  return false;
}

void LevelFile::CrossCheck(const LevelData& level, const Route& route, std::vector<std::string>& problems) {
  if (level.route != route.id)
    problems.push_back("1: route is " + std::to_string(level.route) + " but the catalog gives this level to route " +
                       std::to_string(route.id));
  if (level.map != route.map.SceneName)
    problems.push_back("1: map is \"" + level.map + "\" but route " + std::to_string(route.id) + " is driven on \"" +
                       route.map.SceneName + "\"");
  if (route.id >= 1 && route.id <= 15 && !level.finish) problems.push_back("1: a career route needs a finish line");
  if (level.finish) CheckFinishable(level, problems);
}

// Compares the target with what the riders can bring. With no initial money, fares of 20 to 50
// hundreds and 8 paying riders, least is 8 x 20 x 100 = 16000 and most is 40000. A target of 13600
// passes, being 85% of least; 15000 leaves too little room, and 45000 cannot be reached.
void LevelFile::CheckFinishable(const LevelData& level, std::vector<std::string>& problems) {
  // Riders pay only when a drop-off zone asks them off; the rest ride to the finish for nothing.
  long asked = 0;
  for (const auto& e : level.exitters) asked += e.number;
  // The zones may ask for more riders than the level has: 12 asked with 10 passengers gives 10
  // paying.
  double paying = static_cast<double>(std::min<long>(asked, static_cast<long>(level.passengers.size())));
  double most = level.initialMoney + paying * level.feeRange.y * 100.0;
  double least = level.initialMoney + paying * level.feeRange.x * 100.0;
  auto money = [](double v) { return std::to_string(static_cast<long long>(std::llround(v))); };
  std::string riders = std::to_string(static_cast<long long>(paying)) + " paying riders";
  if (most < level.incomeTarget)
    problems.push_back("1: the target " + money(level.incomeTarget) + " cannot be reached: " + riders +
                       " on the largest fares bring " + money(most));
  else if (least * kTargetShareOfLeast < level.incomeTarget)
    problems.push_back("1: the target " + money(level.incomeTarget) + " leaves too little room: " + riders +
                       " on the smallest fares bring " + money(least) + ", and the target may be at most 85% of that");
}

// Returns false without adding a problem when the catalog does not load. Otherwise the result is
// true if no level file that could be opened had a problem.
bool LevelFile::CheckContent(const std::string& contentDir, std::vector<std::string>& problems) {
  namespace fs = std::filesystem;
  Catalog catalog;
  try {
    catalog.LoadFile((fs::path(contentDir) / "catalog.json").string());
  } catch (const std::exception&) {
    return false;  // the catalog check reports it
  }
  bool ok = true;
  std::set<std::string> seen;
  for (const Route& route : catalog.routes) {
    // Routes may share a level file. It is read once and cross-checked against the first route
    // that names it.
    if (route.templateLevel.empty() || !seen.insert(route.templateLevel).second) continue;
    std::string path = (fs::path(contentDir) / "levels" / (route.templateLevel + ".json")).string();
    std::ifstream in(path, std::ios::binary);
    if (!in) continue;  // a missing level file is the catalog check's to report
    std::stringstream buffer;
    buffer << in.rdbuf();
    LevelData level;
    std::vector<std::string> found;
    // The result is ignored because found holds the problems. CrossCheck runs either way, on
    // whatever was read, so both kinds of problem show in one run.
    Parse(buffer.str(), level, found);
    CrossCheck(level, route, found);
    // Each entry already starts with its line number, so this gives path:line: message.
    for (const auto& f : found) problems.push_back(path + ":" + f);
    ok = ok && found.empty();
  }
  return ok;
}

}  // namespace game
