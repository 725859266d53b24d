/*
 * Turns the JSON text of a city map into a MapData and collects what is wrong with it as problems
 * located by JSON pointer, rather than stopping at the first. Parse gives up early only on text
 * that JsonDepth turns down, that does not parse or that is not an object. Otherwise Reader walks
 * the sections and leaves the default in place where a member is missing or of the wrong type.
 * Road defaults and nodes must be read before roads, and the length check comes last because it
 * needs the widths of all roads. Faulty entries stay in the map, so callers have to look at the
 * problems.
 */
#include "scenes/maps/MapData.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/JsonDepth.h"
#include "scenes/maps/MapLayout.h"

namespace scenes {
namespace {

using Json = nlohmann::json;
using Problems = std::vector<MapData::Problem>;

// Reads members of one JSON object, noting every member of the wrong type.
class Reader {
 public:
  // Holds references to the JSON value and the problem list, so both must outlive the reader; only
  // the pointer text is its own copy.
  Reader(const Json& j, std::string pointer, Problems& problems) : j_(j), at_(std::move(pointer)), problems_(problems) {}

  // A null member counts as absent, so "speed": null keeps the default without a problem.
  bool Has(const char* key) const { return j_.is_object() && j_.contains(key) && !j_.at(key).is_null(); }
  // Builds the JSON pointer by appending: a reader at "/roads/2" gives "/roads/2/lanes" for
  // "lanes".
  std::string Path(const std::string& key) const { return at_ + "/" + key; }
  void Problem(const std::string& key, const std::string& message) const { problems_.push_back({Path(key), message}); }

  // Leaves `out` alone when the member is absent or wrong, as the other readers here do, so later
  // range checks run on the default.
  void Number(const char* key, float& out) const {
    if (!Has(key)) return;
    const Json& v = j_.at(key);
    if (v.is_number()) out = v.get<float>();
    else Problem(key, std::string("\"") + key + "\" must be a number");
  }
  // A number written with a fraction part is refused even when it is whole: 2 passes, 2.0 does
  // not.
  void Int(const char* key, int& out) const {
    if (!Has(key)) return;
    const Json& v = j_.at(key);
    if (v.is_number_integer()) out = v.get<int>();
    else Problem(key, std::string("\"") + key + "\" must be a whole number");
  }
  void Bool(const char* key, bool& out) const {
    if (!Has(key)) return;
    const Json& v = j_.at(key);
    if (v.is_boolean()) out = v.get<bool>();
    else Problem(key, std::string("\"") + key + "\" must be true or false");
  }
  void String(const char* key, std::string& out) const {
    if (!Has(key)) return;
    const Json& v = j_.at(key);
    if (v.is_string()) out = v.get<std::string>();
    else Problem(key, std::string("\"") + key + "\" must be a string");
  }
  // Takes both numbers or neither; a list of one or three entries changes nothing.
  void Vec2(const char* key, glm::vec2& out) const {
    if (!Has(key)) return;
    const Json& v = j_.at(key);
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) out = {v[0].get<float>(), v[1].get<float>()};
    else Problem(key, std::string("\"") + key + "\" must be [x, z]");
  }
  void Color(const char* key, glm::vec3& out) const {
    if (!Has(key)) return;
    const Json& v = j_.at(key);
    if (v.is_string() && ParseColor(v.get<std::string>(), out)) return;
    Problem(key, std::string("\"") + key + "\" must be a colour \"#RRGGBB\"");
  }
  // Calls `each` with a reader and the index for every entry that is an object. Others are noted
  // and skipped, so the caller may end up with fewer entries than the list has.
  template <class Each>
  void List(const char* key, Each&& each) const {
    if (!Has(key)) return;
    const Json& v = j_.at(key);
    if (!v.is_array()) {
      Problem(key, std::string("\"") + key + "\" must be a list");
      return;
    }
    for (size_t i = 0; i < v.size(); ++i) {
      std::string p = Path(key) + "/" + std::to_string(i);
      if (!v[i].is_object()) {
        problems_.push_back({p, std::string("each entry of \"") + key + "\" must be an object"});
        continue;
      }
      each(Reader(v[i], p, problems_), i);
    }
  }
  // Gives a reader even when the member is absent or not an object; it then reads from an empty
  // object, so each default stands and callers need no special case. The empty object is static
  // because the reader keeps a reference to it.
  Reader Child(const char* key) const {
    static const Json empty = Json::object();
    if (Has(key) && !j_.at(key).is_object()) Problem(key, std::string("\"") + key + "\" must be an object");
    return Reader(Has(key) && j_.at(key).is_object() ? j_.at(key) : empty, Path(key), problems_);
  }
  const std::string& pointer() const { return at_; }

  // Accepts exactly '#' and six hex digits in either case, and writes `out` only on success, so a
  // bad colour leaves the default intact.
  static bool ParseColor(const std::string& s, glm::vec3& out) {
    if (s.size() != 7 || s[0] != '#') return false;
    unsigned v = 0;
    for (size_t i = 1; i < 7; ++i) {
      char c = s[i];
      int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (d < 0) return false;
      v = v * 16 + static_cast<unsigned>(d);
    }
    // Red sits in the top byte: "#FF8000" gives 255, 128, 0, which becomes about 1.0, 0.5, 0.0.
    out = glm::vec3((v >> 16) & 255, (v >> 8) & 255, v & 255) / 255.0f;
    return true;
  }

 private:
  const Json& j_;
  std::string at_;
  Problems& problems_;
};

// Colours missing from the file keep what `sky` held at the call, so the caller sets its defaults
// first.
void ReadSky(const Reader& r, MapData::Sky& sky) {
  r.Color("top", sky.top);
  r.Color("horizon", sky.horizon);
  r.Color("ground", sky.ground);
  r.Color("ambientSky", sky.ambientSky);
  r.Color("ambientGround", sky.ambientGround);
  r.Color("fog", sky.fog);
  r.Bool("stars", sky.stars);
}

// Matched exactly, including case. A kind missing from these sets is reported as unknown, though
// the entry is still kept.
const std::set<std::string> kLotKinds = {"shops", "offices", "houses", "warehouses", "mosque", "park", "field", "plaza"};
const std::set<std::string> kPropKinds = {"tree",     "palm",     "bench",     "bin",  "planter",  "kiosk",
                                          "warung",   "shelter",  "pushcart",  "billboard", "sign", "motorbike"};

// Sizes beyond these are typing mistakes, and would ask the builder for endless geometry.
constexpr float kMaxCoordinate = 20000.0f;  // m from the origin
constexpr float kMaxLotSide = 3000.0f;      // m
constexpr int kMaxFloors = 60;
constexpr float kMinCarriageway = 6.0f;  // m of road between two junction patches

// Limits each axis by itself, so the allowed area is a square: (20000, 20000) passes although it
// is some 28 km out.
bool Within(glm::vec2 p, float limit) { return std::abs(p.x) <= limit && std::abs(p.y) <= limit; }

// Roads stop short of their junctions by the junction's radius (see MapLayout); what is left
// between two junctions must still hold a stretch of lane.
void CheckRoadLengths(const MapData& map, std::vector<MapData::Problem>& problems) {
  // Per node, the largest half width among the roads meeting there and the number of road ends.
  std::vector<float> widest(map.nodes.size(), 0.0f);
  std::vector<int> count(map.nodes.size(), 0);
  // Roads with an unknown end or both ends on one node were already reported. They must be skipped
  // here, as an index of -1 cast to size_t would read far outside the vectors.
  auto valid = [&](const MapData::Road& r) { return r.fromIndex >= 0 && r.toIndex >= 0 && r.fromIndex != r.toIndex; };
  for (const auto& r : map.roads)
    if (valid(r))
      for (int n : {r.fromIndex, r.toIndex}) {
        widest[static_cast<size_t>(n)] = std::max(widest[static_cast<size_t>(n)], r.halfWidth());
        ++count[static_cast<size_t>(n)];
      }
  // The widest road sets the radius for all roads at the node: half widths of 3.5 and 7 m give 7 m
  // plus the margin. A node with a single road is a dead end and takes nothing off.
  auto radius = [&](int n) {
    size_t i = static_cast<size_t>(n);
    return count[i] >= 2 ? widest[i] + MapLayout::kJunctionMargin : 0.0f;
  };
  for (size_t i = 0; i < map.roads.size(); ++i) {
    const auto& r = map.roads[i];
    if (!valid(r)) continue;
    // For nodes 20 m apart, radii of 9 and 0 m leave 11 m, which passes; 9 m at both ends leaves 2
    // m, which is reported. Overlapping junctions make this negative, shown as 0 in the message.
    // Rounding down there keeps 5.9 m from reading as the 6 m that would be enough.
    float left = glm::distance(map.nodes[static_cast<size_t>(r.fromIndex)].position,
                               map.nodes[static_cast<size_t>(r.toIndex)].position) -
                 radius(r.fromIndex) - radius(r.toIndex);
    if (left < kMinCarriageway)
      problems.push_back({"/roads/" + std::to_string(i) + "/to",
                          "road " + r.from + "-" + r.to + " is too short: its junctions leave " +
                              std::to_string(static_cast<int>(std::floor(std::max(0.0f, left)))) + " m of carriageway (at least " +
                              std::to_string(static_cast<int>(kMinCarriageway)) + ")"});
  }
}

}  // namespace

// Searches in file order and returns the first match, so with a repeated id the roads attach to
// the earlier node. Gives -1 for an unknown id.
int MapData::NodeIndex(const std::string& id) const {
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].id == id) return static_cast<int>(i);
  return -1;
}

MapData MapData::Parse(const std::string& text, std::vector<Problem>& problems) {
  MapData map;
  Json root;
  // Comes before parsing, so text that is turned down never reaches the parser.
  if (!engine::JsonDepth::Within(text)) {
    problems.push_back({"", "a map file " + engine::JsonDepth::Refusal()});
    return map;
  }
  try {
    root = Json::parse(text);
  } catch (const Json::parse_error& e) {
    problems.push_back({"", e.what()});
    return map;
  }
  if (!root.is_object()) {
    problems.push_back({"", "a map file is one JSON object"});
    return map;
  }
  // The readers below refer into `root`, which therefore has to live until the end of this
  // function.
  Reader r(root, "", problems);
  r.String("name", map.name);
  std::string side = "left";
  r.String("drive", side);
  if (side != "left" && side != "right") r.Problem("drive", "\"drive\" is \"left\" or \"right\"");
  // Any other text is reported and falls back to driving on the left.
  map.driveOnLeft = side != "right";

  Reader ground = r.Child("ground");
  ground.Vec2("min", map.groundMin);
  ground.Vec2("max", map.groundMax);
  ground.Color("color", map.groundColor);
  // Checks the result after defaults are filled in: a file giving only "min": [150, 0] fails,
  // since the default max of 100 lies below 150. The y of these vectors is world z.
  if (map.groundMax.x <= map.groundMin.x || map.groundMax.y <= map.groundMin.y)
    ground.Problem("max", "the ground's max must lie beyond its min");
  if (!Within(map.groundMin, kMaxCoordinate) || !Within(map.groundMax, kMaxCoordinate))
    ground.Problem("max", "the ground reaches beyond 20 km from the origin");

  Reader sky = r.Child("sky");
  ReadSky(sky.Child("day"), map.daySky);
  // Sky's own defaults describe daylight, so the night values are set before reading and the file
  // overrides them one by one.
  map.nightSky = {{0.02f, 0.03f, 0.08f}, {0.10f, 0.12f, 0.22f}, {0.03f, 0.03f, 0.04f},
                  {0.10f, 0.12f, 0.20f}, {0.05f, 0.05f, 0.06f}, {0.06f, 0.07f, 0.12f}, true};
  ReadSky(sky.Child("night"), map.nightSky);

  Reader sun = r.Child("sun");
  sun.Number("pitch", map.sun.pitch);
  sun.Number("yaw", map.sun.yaw);
  sun.Number("intensity", map.sun.intensity);
  sun.Color("color", map.sun.color);

  // These values are not range checked here. A bad one shows up at each road that does not
  // override it.
  Road defaults;
  Reader rd = r.Child("roadDefaults");
  rd.Int("lanes", defaults.lanes);
  rd.Number("laneWidth", defaults.laneWidth);
  rd.Number("sidewalk", defaults.sidewalk);
  rd.Number("speed", defaults.speed);
  rd.Number("lampSpacing", defaults.lampSpacing);
  rd.Number("treeSpacing", defaults.treeSpacing);

  std::set<std::string> ids;
  r.List("nodes", [&](const Reader& n, size_t) {
    Node node;
    n.String("id", node.id);
    n.Vec2("position", node.position);
    n.Bool("lights", node.lights);
    n.Number("green", node.green);
    n.Number("yellow", node.yellow);
    n.Number("allRed", node.allRed);
    n.Number("offset", node.offset);
    if (!Within(node.position, kMaxCoordinate)) n.Problem("position", "a node lies beyond 20 km from the origin");
    if (node.id.empty()) n.Problem("id", "every node needs an \"id\"");
    else if (!ids.insert(node.id).second) n.Problem("id", "node id \"" + node.id + "\" is used twice");
    // Yellow and all-red may be 0, but green must be above it. This applies to nodes without
    // lights too.
    if (node.green <= 0 || node.yellow < 0 || node.allRed < 0) n.Problem("green", "light times must be positive");
    map.nodes.push_back(node);
  });

  // Pairs of node indices already joined by a road, the smaller index first.
  std::set<std::pair<int, int>> joined;
  r.List("roads", [&](const Reader& rr, size_t) {
    Road road = defaults;
    road.name.clear();
    rr.String("from", road.from);
    rr.String("to", road.to);
    rr.Int("lanes", road.lanes);
    rr.Number("laneWidth", road.laneWidth);
    rr.Number("sidewalk", road.sidewalk);
    rr.Number("speed", road.speed);
    rr.Number("lampSpacing", road.lampSpacing);
    rr.Number("treeSpacing", road.treeSpacing);
    rr.String("name", road.name);
    // An unknown end stays -1 in the stored road, so code that follows these indices has to test
    // them first.
    road.fromIndex = map.NodeIndex(road.from);
    road.toIndex = map.NodeIndex(road.to);
    if (road.fromIndex < 0) rr.Problem("from", "road starts at unknown node \"" + road.from + "\"");
    if (road.toIndex < 0) rr.Problem("to", "road ends at unknown node \"" + road.to + "\"");
    if (road.fromIndex >= 0 && road.fromIndex == road.toIndex) rr.Problem("to", "a road must join two different nodes");
    if (road.lanes < 1 || road.lanes > 3) rr.Problem("lanes", "a road has 1 to 3 lanes each way");
    if (road.laneWidth < 2.5f || road.laneWidth > 5.0f) rr.Problem("laneWidth", "lanes are 2.5 to 5 m wide");
    if (road.sidewalk < 0) rr.Problem("sidewalk", "a sidewalk cannot be narrower than nothing");
    if (road.speed <= 0) rr.Problem("speed", "the speed limit must be positive");
    if (road.lampSpacing < 0 || (road.lampSpacing > 0 && road.lampSpacing < 5))
      rr.Problem("lampSpacing", "lamp spacing must be 0 (none) or at least 5 m");
    if (road.treeSpacing < 0 || (road.treeSpacing > 0 && road.treeSpacing < 5))
      rr.Problem("treeSpacing", "tree spacing must be 0 (none) or at least 5 m");
    if (road.fromIndex >= 0 && road.toIndex >= 0) {
      // Ordering the pair makes direction irrelevant: a road from node 0 to 2 and one from 2 to 0
      // both give (0, 2), and the second is reported.
      auto key = std::minmax(road.fromIndex, road.toIndex);
      if (!joined.insert(key).second) rr.Problem("to", "two roads join " + road.from + " and " + road.to);
    }
    map.roads.push_back(road);
  });

  r.List("lots", [&](const Reader& l, size_t) {
    Lot lot;
    l.Vec2("min", lot.min);
    l.Vec2("max", lot.max);
    l.String("kind", lot.kind);
    // Floors pass through a pair of floats so that Vec2 can read them; fractions are cut off, so
    // [2.9, 4] becomes 2 to 4. Without the member the lot's default of 1 to 3 survives the round
    // trip.
    glm::vec2 floors(static_cast<float>(lot.floorsMin), static_cast<float>(lot.floorsMax));
    l.Vec2("floors", floors);
    lot.floorsMin = static_cast<int>(floors.x);
    lot.floorsMax = static_cast<int>(floors.y);
    // Read as a signed int, so a negative seed is accepted and wraps round to a large unsigned
    // one.
    int seed = static_cast<int>(lot.seed);
    l.Int("seed", seed);
    lot.seed = static_cast<unsigned>(seed);
    // A lot without a kind passes as "shops", whereas a prop has no default kind and is reported.
    if (!kLotKinds.count(lot.kind)) l.Problem("kind", "unknown lot kind \"" + lot.kind + "\"");
    if (lot.max.x <= lot.min.x || lot.max.y <= lot.min.y) l.Problem("max", "a lot's max must lie beyond its min");
    if (lot.floorsMin < 1 || lot.floorsMax < lot.floorsMin || lot.floorsMax > kMaxFloors)
      l.Problem("floors", "floors are [least, most], from 1 to 60");
    // The side limit is separate from the distance limit: a lot from 0 to 3500 m is near enough to
    // the origin but still too long.
    if (!Within(lot.min, kMaxCoordinate) || !Within(lot.max, kMaxCoordinate) || lot.max.x - lot.min.x > kMaxLotSide ||
        lot.max.y - lot.min.y > kMaxLotSide)
      l.Problem("max", "a lot is at most 3 km a side, within 20 km of the origin");
    map.lots.push_back(lot);
  });

  r.List("props", [&](const Reader& p, size_t) {
    Prop prop;
    p.String("kind", prop.kind);
    p.Vec2("position", prop.position);
    p.Number("yaw", prop.yaw);
    if (!kPropKinds.count(prop.kind)) p.Problem("kind", "unknown prop kind \"" + prop.kind + "\"");
    if (!Within(prop.position, kMaxCoordinate)) p.Problem("position", "a prop lies beyond 20 km from the origin");
    map.props.push_back(prop);
  });

  r.List("fuelStations", [&](const Reader& f, size_t) {
    FuelStation st;
    f.String("name", st.name);
    f.Vec2("position", st.position);
    f.Number("yaw", st.yaw);
    f.Vec2("size", st.size);
    // A missing size keeps the default 24 by 16 m and passes.
    if (st.size.x < 10 || st.size.y < 8 || st.size.x > 100 || st.size.y > 100)
      f.Problem("size", "a forecourt is at least [10, 8] m and at most [100, 100] m");
    if (!Within(st.position, kMaxCoordinate)) f.Problem("position", "a fuel station lies beyond 20 km from the origin");
    map.fuelStations.push_back(st);
  });
  // Covers a missing list as well as an empty one, neither of which List reports.
  if (map.roads.empty()) problems.push_back({"/roads", "a map needs at least one road"});
  CheckRoadLengths(map, problems);
  return map;
}

// True means only that the file could be opened; Parse may still have added problems. On false
// `out` is untouched, otherwise it is replaced whole.
bool MapData::Load(const std::string& path, MapData& out, std::vector<Problem>& problems) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problems.push_back({"", "cannot be read"});
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  out = Parse(buffer.str(), problems);
  return true;
}

}  // namespace scenes
