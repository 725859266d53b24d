/*
 * Loads the catalog of vehicles, routes, maps, figures and render distances from JSON, checks it
 * and answers questions about it. LoadFile parses the text and FromJson fills the lists,
 * collecting problems that carry a JSON pointer; CrossCheck follows only if there were none, and
 * the first problem is thrown with its line. BuildLookups stores pointers into cars and routes, so
 * it must run again whenever either vector changes. The last methods match the catalog with what a
 * user owns and with the graphics level.
 */
#include "game/data/catalog/Catalog.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "game/data/JsonLines.h"
#include "game/data/RecordJson.h"
#include "game/data/save/UserV5.h"

namespace game {
namespace {

// Reads one list of records, reporting each bad record and going on with the next. A skipped
// record shifts those after it, so positions in `out` equal positions in the file only if nothing
// was reported.
template <class R>
void ReadList(const JsonIn& root, const char* key, std::vector<R>& out, std::vector<Catalog::Problem>& problems,
              bool required = true) {
  out.clear();
  auto it = root.find(key);
  if (it == root.end()) {
    // A missing member has no place in the text, so the empty pointer, which means the whole
    // document, is used.
    if (required) problems.push_back({"", std::string("\"") + key + "\" is missing"});
    return;
  }
  if (!it->is_array()) {
    problems.push_back({std::string("/") + key, std::string("\"") + key + "\" must be a list"});
    return;
  }
  for (size_t i = 0; i < it->size(); ++i) {
    // Built from the position in the file, not in `out`: the third car is "/cars/2" even if an
    // earlier one was skipped.
    std::string pointer = std::string("/") + key + "/" + std::to_string(i);
    R record{};
    try {
      RecordJson::FromJson((*it)[i], record);
    } catch (const FormatFailure& e) {
      problems.push_back({pointer, e.what()});
      continue;
    }
    out.push_back(std::move(record));
  }
}

// A route as stored: it names its map by scene name, resolved against "maps" afterwards.
struct RouteFields {
  // Both pointers must be set before RecordJson visits the members, since Members dereferences
  // them.
  Route* r;
  std::string* m;
  template <class Self, class Visit>
  static void Members(Self& s, Visit&& v) {
    v("id", s.r->id);
    v("names", s.r->names);
    v("templateLevel", s.r->templateLevel);
    // Read as plain text into the caller's string; the route's own map is filled in only after the
    // lookup.
    v("map", *s.m);
    v("dayOrNight", s.r->dayOrNight);
  }
};

// Presents the one list as a record, so that RecordJson's type checks apply to it. It is read from
// the catalog's root, whose other members are ignored as unknown.
struct Distances {
  std::vector<float>* d;
  template <class Self, class Visit>
  static void Members(Self& s, Visit&& v) {
    v("renderDistance", *s.d);
  }
};

// "#1A2B3C" passes, "#1a2b3c" does not. The size is tested first, so s[0] exists, and the cast is
// needed because isdigit is undefined for negative char values.
bool IsColour(const std::string& s) {
  if (s.size() != 7 || s[0] != '#') return false;
  return std::all_of(s.begin() + 1, s.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F'); });
}

}  // namespace

void Catalog::FromJson(const JsonIn& root, std::vector<Problem>& problems) {
  cars.clear();
  routes.clear();
  maps.clear();
  humanMale.clear();
  humanFemale.clear();
  if (!root.is_object()) {
    problems.push_back({"", "the catalog must be a JSON object"});
    // The lookups may still point at the cars and routes just cleared, so they are rebuilt on this
    // early way out too.
    BuildLookups(problems);
    return;
  }
  // Maps are read before the routes, which look up their map in this list.
  ReadList(root, "maps", maps, problems);
  ReadList(root, "cars", cars, problems);
  ReadList(root, "humanMale", humanMale, problems);
  ReadList(root, "humanFemale", humanFemale, problems);

  auto rit = root.find("routes");
  if (rit == root.end() || !rit->is_array()) {
    problems.push_back({rit == root.end() ? "" : "/routes", "\"routes\" must be a list"});
  } else {
    for (size_t i = 0; i < rit->size(); ++i) {
      std::string pointer = "/routes/" + std::to_string(i);
      const JsonIn& r = (*rit)[i];
      if (!r.is_object()) {
        problems.push_back({pointer, "a route must be an object"});
        continue;
      }
      Route route;
      // The route names its map by scene name; the map record itself lives in "maps".
      std::string mapName;
      try {
        RouteFields fields{&route, &mapName};
        RecordJson::FromJson(r, fields);
      } catch (const FormatFailure& e) {
        problems.push_back({pointer, e.what()});
        continue;
      }
      // A route without "map" searches for an empty name here, which is one reason CrossCheck
      // refuses maps without a SceneName.
      auto m = std::find_if(maps.begin(), maps.end(), [&](const Map& x) { return x.SceneName == mapName; });
      if (m == maps.end()) {
        problems.push_back({pointer + "/map", "route " + std::to_string(route.id) + " names map \"" + mapName +
                                                  "\", which is not in \"maps\""});
      } else {
        route.map = *m;
      }
      // A route with an unknown map is still added, so its id takes part in the duplicate check.
      routes.push_back(std::move(route));
    }
  }

  auto dit = root.find("renderDistance");
  // An absent member leaves renderDistance as it was and is no problem at this stage. The values
  // go into a local list first, so a failed read leaves the old ones too.
  if (dit != root.end()) {
    std::vector<float> distances;
    try {
      Distances fields{&distances};
      RecordJson::FromJson(root, fields);
      renderDistance = std::move(distances);
    } catch (const FormatFailure& e) {
      problems.push_back({"/renderDistance", e.what()});
    }
  }
  BuildLookups(problems);
}

// For a repeated id the first holder keeps the entry; the later one stays in its list but cannot
// be found by that id. A vehicle's two ids are checked separately, so a clash in one does not keep
// it out of the other lookup.
void Catalog::BuildLookups(std::vector<Problem>& problems) {
  humans = {humanMale, humanFemale};
  carById.clear();
  carByInvenId.clear();
  routeById.clear();
  for (size_t i = 0; i < cars.size(); ++i) {
    const Car& car = cars[i];
    std::string pointer = "/cars/" + std::to_string(i);
    if (carById.ContainsKey(car.ID))
      problems.push_back({pointer + "/ID", "vehicle ID " + std::to_string(car.ID) + " is used twice"});
    else carById.Add(car.ID, &car);
    if (carByInvenId.ContainsKey(car.inventoryId))
      problems.push_back(
          {pointer + "/inventoryId", "vehicle inventoryId " + std::to_string(car.inventoryId) + " is used twice"});
    else carByInvenId.Add(car.inventoryId, &car);
  }
  for (size_t i = 0; i < routes.size(); ++i) {
    if (routeById.ContainsKey(routes[i].id))
      problems.push_back(
          {"/routes/" + std::to_string(i) + "/id", "route id " + std::to_string(routes[i].id) + " is used twice"});
    else routeById.Add(routes[i].id, &routes[i]);
  }
}

// Checks what a single record cannot show: required ids, ids shared between records, the order of
// parts and the size of lists. It relies on the lookups, so BuildLookups must have run.
std::vector<Catalog::Problem> Catalog::CrossCheck() const {
  std::vector<Problem> problems;
  for (int id : {1, 2, 3})
    if (!carById.ContainsKey(id)) problems.push_back({"/cars", "vehicle " + std::to_string(id) + " is required"});
  for (int id = 1; id <= 15; ++id)
    if (!routeById.ContainsKey(id)) problems.push_back({"/routes", "route " + std::to_string(id) + " is required"});
  if (!routeById.ContainsKey(100)) problems.push_back({"/routes", "route 100 (roam) is required"});

  // One inventory list holds vehicles and parts alike, so an id may stand for one thing only.
  std::map<int, std::string> owners;
  // The first place to claim an id owns it, and later claims are reported against that place. If
  // /cars/0 has inventoryId 5 and a brake of /cars/1 has 5 too, the brake is reported as "also
  // used at /cars/0".
  auto claim = [&](int id, const std::string& pointer) {
    auto [it, fresh] = owners.emplace(id, pointer);
    if (!fresh && it->second != pointer)
      problems.push_back(
          {pointer + "/inventoryId", "inventoryId " + std::to_string(id) + " is also used at " + it->second});
  };
  for (size_t i = 0; i < cars.size(); ++i) {
    const Car& car = cars[i];
    std::string pointer = "/cars/" + std::to_string(i);
    claim(car.inventoryId, pointer);
    claim(car.defaultEngine.inventoryId, pointer + "/defaultEngine");
    claim(car.defaultBrake.inventoryId, pointer + "/defaultBrake");
    claim(car.defaultTire.inventoryId, pointer + "/defaultTire");
    // Takes the three part types through one generic lambda; mainShare picks the figure that has
    // to grow for that type.
    auto parts = [&](const char* key, const auto& list, auto mainShare) {
      if (list.empty()) problems.push_back({pointer + "/" + key, std::string("\"") + key + "\" is empty"});
      for (size_t k = 0; k < list.size(); ++k) {
        std::string at = pointer + "/" + key + "/" + std::to_string(k);
        claim(list[k].inventoryId, at);
        // The first part has nothing to be compared with, but its id has been claimed above.
        if (k == 0) continue;
        // The upgrade screen offers the first part not owned and the car uses the last owned,
        // so each part must cost more and do more than the one before it.
        const CarSpec& prev = list[k - 1];
        const CarSpec& cur = list[k];
        // Only priceMoney has to rise strictly; an equal priceCoin or main figure passes. Money
        // prices of 100 and 100 are reported, 100 and 120 with equal coin prices are not.
        if (cur.priceMoney <= prev.priceMoney || cur.priceCoin < prev.priceCoin || mainShare(cur) < mainShare(prev))
          problems.push_back({at, std::string("\"") + key + "\" is not in ascending order (part " + std::to_string(k) +
                                      " is not above part " + std::to_string(k - 1) + ")"});
      }
    };
    parts("engines", car.engines, [](const CarSpec& s) { return s.Accell; });
    parts("brakes", car.brakes, [](const CarSpec& s) { return s.Braking; });
    parts("tires", car.tires, [](const CarSpec& s) { return s.Handling; });
    for (auto [key, value] :
         {std::pair{"mainColor", &car.mainColor}, std::pair{"color2", &car.color2}, std::pair{"color3", &car.color3}})
      if (!IsColour(*value))
        problems.push_back({pointer + "/" + key, std::string(key) + " must be \"#\" and six upper-case hex digits"});
    if (car.TemplateView.empty() || car.TemplateDrive.empty())
      problems.push_back({pointer, "vehicle " + std::to_string(car.ID) + " needs TemplateView and TemplateDrive"});
  }
  std::set<std::string> sceneNames;
  for (size_t i = 0; i < maps.size(); ++i) {
    // Routes find their map by the first matching SceneName, so a second map of the same name
    // could never be reached.
    if (maps[i].SceneName.empty()) problems.push_back({"/maps/" + std::to_string(i), "a map needs a SceneName"});
    else if (!sceneNames.insert(maps[i].SceneName).second)
      problems.push_back(
          {"/maps/" + std::to_string(i) + "/SceneName", "scene \"" + maps[i].SceneName + "\" is listed twice"});
  }
  for (size_t i = 0; i < routes.size(); ++i)
    if (routes[i].templateLevel.empty())
      problems.push_back({"/routes/" + std::to_string(i), "route " + std::to_string(routes[i].id) + " names no level"});
  if (humanMale.empty()) problems.push_back({"/humanMale", "at least one male figure is required"});
  if (humanFemale.empty()) problems.push_back({"/humanFemale", "at least one female figure is required"});
  if (renderDistance.size() != 7)
    problems.push_back({"/renderDistance", "seven render distances are required (graphics levels 0-6)"});
  for (size_t i = 0; i < renderDistance.size(); ++i)
    if (!(renderDistance[i] > 0))
      problems.push_back({"/renderDistance/" + std::to_string(i), "a render distance must be positive"});
  return problems;
}

// Each failure reported here is a runtime_error that starts with the path. The lists are replaced
// before they are checked, so after a throw for a catalog problem this object already holds the
// refused data.
void Catalog::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ":1: cannot be read");
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string text = buffer.str();
  JsonIn root;
  try {
    // An empty file parses to null, which FromJson then refuses as not being an object.
    root = RecordJson::Parse(text);
  } catch (const FormatFailure& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
  std::vector<Problem> problems;
  FromJson(root, problems);
  // CrossCheck builds its pointers from positions in the vectors, which match the file only when
  // no record was skipped.
  if (problems.empty()) problems = CrossCheck();
  if (!problems.empty()) {
    JsonLines lines(text);
    throw std::runtime_error(path + ":" + std::to_string(lines.LineOf(problems[0].pointer)) + ": " +
                             problems[0].message);
  }
}

// Falls back from the wanted vehicle to the first owned one in catalog order, then to the first in
// the catalog even though it is not owned. With no vehicles at all `wanted` comes back unchanged,
// so the result need not exist in carById.
int Catalog::OwnedCarId(const UserV5& user, int wanted) const {
  if (const Car* car = carById.Find(wanted); car && user.Owns(car->inventoryId)) return wanted;
  for (const Car& car : cars)
    if (user.Owns(car.inventoryId)) return car.ID;
  return cars.empty() ? wanted : cars.front().ID;
}

float Catalog::RenderDistanceFor(int graphicLevel) const {
  // Without this return `last` would be -1, and clamp requires its lower bound not to exceed the
  // upper one.
  if (renderDistance.empty()) return 150;
  int last = static_cast<int>(renderDistance.size()) - 1;
  // With seven distances, level 9 uses entry 6 and level -1 uses entry 0.
  return renderDistance[static_cast<size_t>(std::clamp(graphicLevel, 0, last))];
}

// The default engine is passed apart from the upgrades. CrossCheck refuses an inventoryId found in
// both, so an owned id stands for one part only; brakes and tires work the same way.
const Engine& Catalog::EngineInUse(const Car& car, const UserV5& user) {
  return PartInUse(car.defaultEngine, car.engines, user.inventory);
}
const Brake& Catalog::BrakeInUse(const Car& car, const UserV5& user) {
  return PartInUse(car.defaultBrake, car.brakes, user.inventory);
}
const Tire& Catalog::TireInUse(const Car& car, const UserV5& user) {
  return PartInUse(car.defaultTire, car.tires, user.inventory);
}

}  // namespace game
