// The shipped route levels against the streets of their maps: the line each route follows keeps
// to the kerb lane on the left and turns through junctions on the lane curves, people wait on
// the pavement beside that lane facing it, every zone lies across it, the stops let every rider
// board and pay before the finish, and the routes grow from the first to the last.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <glm/glm.hpp>

#include "game/data/catalog/Catalog.h"
#include "game/gameplay/LevelData.h"
#include "game/gameplay/LevelFile.h"
#include "scenes/maps/MapData.h"
#include "scenes/maps/MapLayout.h"
#include "scenes/maps/MapSceneBuilder.h"

namespace gameplaytest {
namespace {

constexpr float kLaneTolerance = 0.3f;   // m a waypoint may sit off a lane's centre line
constexpr float kBusHalfWidth = 1.1f;    // m; the line keeps this much asphalt on both sides
constexpr int kSeats = 8;                // the smallest minibus
constexpr float kClearance = 0.6f;       // m a waiting person keeps from posts, trees and furniture
// One tank of stop-and-go city driving on base parts (measured, src/vehicle/README.md). The base
// tank should last about one and a half times the longest route.
constexpr float kTankRangeKm = 11.5f;

std::string ContentDir() {
  const char* c = std::getenv("MINIBUS_CONTENT");
  return c && *c ? c : MINIBUS_CONTENT_DIR;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream b;
  b << in.rdbuf();
  return b.str();
}

glm::vec2 Flat(glm::vec3 p) { return {p.x, p.z}; }
glm::vec2 Facing(float yawDegrees) {
  float y = glm::radians(yawDegrees);
  return {std::sin(y), std::cos(y)};
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b, float* t = nullptr) {
  glm::vec2 ab = b - a;
  float len2 = glm::dot(ab, ab);
  float u = len2 > 1e-9f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  if (t) *t = u;
  return glm::distance(p, a + ab * u);
}

bool InsideConvex(const std::vector<glm::vec2>& poly, glm::vec2 p) {
  if (poly.size() < 3) return false;
  for (size_t k = 0; k < poly.size(); ++k) {
    glm::vec2 a = poly[k], b = poly[(k + 1) % poly.size()];
    glm::vec2 e = b - a, q = p - a;
    if (e.x * q.y - e.y * q.x < -1e-4f) return false;
  }
  return true;
}

struct Map {
  scenes::MapData data;
  scenes::MapLayout layout;
  std::set<int> kerbLanes;
  std::vector<glm::vec2> obstacles;  // lamp posts, trees, street furniture
  std::vector<std::pair<glm::vec2, glm::vec2>> walls;  // bus shelters' back walls
};

// The route line: the waypoints as a polyline with the distance along it.
struct Line {
  std::vector<glm::vec2> points;
  std::vector<float> at;  // metres from the first point
  bool loop = false;

  explicit Line(const game::LevelData& level) : loop(level.loop) {
    for (const auto& w : level.waypoints) points.push_back(Flat(w.position));
    if (loop) points.push_back(points.front());
    at.push_back(0);
    for (size_t i = 1; i < points.size(); ++i) at.push_back(at.back() + glm::distance(points[i - 1], points[i]));
  }
  float Length() const { return at.back(); }
  glm::vec2 Direction(size_t segment) const { return glm::normalize(points[segment + 1] - points[segment]); }
  struct Hit {
    float s = 0, distance = INFINITY;
    glm::vec2 point{0.0f}, dir{0.0f, 1.0f};
  };
  // The nearest point of the line; with `heading`, only segments running within 45 degrees of it.
  Hit Project(glm::vec2 p, const glm::vec2* heading = nullptr) const {
    Hit best;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      if (glm::distance(points[i], points[i + 1]) < 1e-3f) continue;
      glm::vec2 d = Direction(i);
      if (heading && glm::dot(d, *heading) < 0.7f) continue;
      float t;
      float dist = SegmentDistance(p, points[i], points[i + 1], &t);
      if (dist < best.distance) {
        best.distance = dist;
        best.s = at[i] + t * (at[i + 1] - at[i]);
        best.point = points[i] + (points[i + 1] - points[i]) * t;
        best.dir = d;
      }
    }
    return best;
  }
};

struct Level {
  std::string file;
  const game::Route* route = nullptr;
  game::LevelData level;
  const Map* map = nullptr;
};

struct Content {
  game::Catalog catalog;
  std::map<std::string, Map> maps;
  std::vector<Level> levels;  // catalog order
  std::string problem;          // why the content could not be read
};

// Why the content could not be read, or empty.
std::string Load(Content& out) {
  {
    try {
      out.catalog.LoadFile(ContentDir() + "/catalog.json");
    } catch (const std::exception& e) {
      return std::string("catalog: ") + e.what();
    }
    for (const auto& m : out.catalog.maps) {
      Map& map = out.maps[m.SceneName];
      std::vector<scenes::MapData::Problem> problems;
      if (!scenes::MapData::Load(ContentDir() + "/maps/" + m.SceneName + ".json", map.data, problems) ||
          !problems.empty()) {
        return "map " + m.SceneName + " does not read";
      }
      map.layout = scenes::MapLayout::Build(map.data);
      for (const auto& r : map.layout.roads)
        for (const auto& way : r.lanes)
          if (!way.empty()) map.kerbLanes.insert(way.back());
      for (const auto& l : scenes::MapSceneBuilder::LampSpots(map.data, map.layout)) map.obstacles.push_back(l.position);
      for (const auto& p : map.data.props) {
        if (p.kind != "shelter") {
          map.obstacles.push_back(p.position);
          continue;
        }
        glm::vec2 f = Facing(p.yaw), side(f.y, -f.x), wall = p.position + f * 0.85f;
        map.walls.push_back({wall - side * 2.0f, wall + side * 2.0f});
      }
    }
    for (const auto& r : out.catalog.routes) {
      Level s;
      s.file = "levels/" + r.templateLevel + ".json";
      s.route = &r;
      std::vector<std::string> problems;
      if (!game::LevelFile::Parse(ReadFile(ContentDir() + "/" + s.file), s.level, problems)) {
        return s.file + ":" + (problems.empty() ? "does not read" : problems.front());
      }
      auto it = out.maps.find(s.level.map);
      if (it == out.maps.end()) {
        return s.file + ": unknown map " + s.level.map;
      }
      s.map = &it->second;
      out.levels.push_back(std::move(s));
    }
  }
  return "";
}

const Content& ShippedContent() {
  static Content c;
  static bool loaded = false;
  if (!loaded) {
    loaded = true;
    c.problem = Load(c);
  }
  return c;
}

#define REQUIRE_CONTENT()                       \
  const Content& content = ShippedContent();           \
  ASSERT_TRUE(content.problem.empty()) << content.problem; \
  ASSERT_FALSE(content.levels.empty())

// On asphalt: a carriageway or a junction first (most points are), then the layout's full test.
bool Paved(const Map& map, glm::vec2 p) {
  for (const auto& r : map.data.roads)
    if (r.fromIndex >= 0 && r.toIndex >= 0 &&
        SegmentDistance(p, map.data.nodes[static_cast<size_t>(r.fromIndex)].position,
                        map.data.nodes[static_cast<size_t>(r.toIndex)].position) <= r.halfWidth())
      return true;
  for (const auto& n : map.layout.nodes)
    if (InsideConvex(n.patch, p)) return true;
  return map.layout.DistanceToPaved(map.data, p) <= 0.01f;
}

std::string Where(const Level& s, const std::string& what, glm::vec2 p) {
  std::ostringstream o;
  o.precision(1);
  o << std::fixed << s.file << ": " << what << " at (" << p.x << ", " << p.y << ")";
  return o.str();
}

TEST(LevelContent, WaypointsKeepToTheLeftHandKerbLaneAndTurnThroughJunctions) {
  REQUIRE_CONTENT();
  for (const auto& s : content.levels) {
    const Map& map = *s.map;
    Line line(s.level);
    ASSERT_GE(line.points.size(), 2u) << s.file;
    const auto& wps = s.level.waypoints;
    for (size_t i = 0; i < wps.size(); ++i) {
      glm::vec2 p = Flat(wps[i].position);
      glm::vec2 d = i + 1 < line.points.size() ? line.Direction(i) : line.Direction(i - 1);
      // The nearest lane centre running the same way.
      float best = INFINITY;
      int bestLane = -1;
      for (size_t li = 0; li < map.layout.graph.lanes.size(); ++li) {
        const auto& pts = map.layout.graph.lanes[li].points;
        for (size_t k = 0; k + 1 < pts.size(); ++k) {
          glm::vec2 a = Flat(pts[k]), b = Flat(pts[k + 1]);
          if (glm::distance(a, b) < 1e-3f || glm::dot(glm::normalize(b - a), d) < 0.7f) continue;
          float dist = SegmentDistance(p, a, b);
          if (dist < best) best = dist, bestLane = static_cast<int>(li);
        }
      }
      if (best <= kLaneTolerance) {
        if (map.layout.graph.lanes[static_cast<size_t>(bestLane)].spawnable) {
          EXPECT_TRUE(map.kerbLanes.count(bestLane)) << Where(s, "waypoint " + std::to_string(i), p)
                                                     << " is in an inner lane, not the kerb lane";
        }
        continue;
      }
      // Turning from a one-lane street into an avenue's kerb lane leaves the traffic's curve,
      // which runs into the inner lane; it must still stay on the junction's asphalt.
      bool inJunction = false;
      for (const auto& n : map.layout.nodes) inJunction = inJunction || InsideConvex(n.patch, p);
      EXPECT_TRUE(inJunction) << Where(s, "waypoint " + std::to_string(i), p) << " is " << best
                              << " m from the nearest lane running its way";
    }
    // Between waypoints the whole width of a minibus stays on the asphalt: no corner is cut.
    for (size_t i = 0; i + 1 < line.points.size(); ++i) {
      glm::vec2 a = line.points[i], b = line.points[i + 1];
      float len = glm::distance(a, b);
      if (len < 1e-3f) continue;
      glm::vec2 d = (b - a) / len, n(-d.y, d.x);
      for (float t = 0; t <= len; t += 1.0f) {
        glm::vec2 q = a + d * t;
        bool ok = Paved(map, q + n * kBusHalfWidth) && Paved(map, q - n * kBusHalfWidth);
        EXPECT_TRUE(ok) << Where(s, "the line from waypoint " + std::to_string(i), q) << " leaves the road";
        if (!ok) break;
      }
    }
    // Bends are rounded through several waypoints, each with a speed for the autopilot.
    for (size_t i = 1; i + 1 < line.points.size() && i < wps.size(); ++i) {
      float turn = glm::degrees(std::acos(std::clamp(glm::dot(line.Direction(i - 1), line.Direction(i)), -1.0f, 1.0f)));
      EXPECT_LE(turn, 35.0f) << Where(s, "waypoint " + std::to_string(i), line.points[i]) << " turns sharply";
      if (turn > 8.0f) {
        EXPECT_GT(wps[i].speed, 0.0f) << Where(s, "bend at waypoint " + std::to_string(i), line.points[i]);
        EXPECT_LE(wps[i].speed, 30.0f) << Where(s, "bend at waypoint " + std::to_string(i), line.points[i]);
      }
    }
    // The minibus starts on the line, facing along it.
    glm::vec2 spawn = Flat(s.level.spawnPoint.position);
    EXPECT_LT(glm::distance(spawn, line.points.front()), 1.0f) << s.file;
    EXPECT_GT(glm::dot(Facing(s.level.spawnPoint.yaw), line.Direction(0)), 0.99f) << s.file;
  }
}

TEST(LevelContent, PeopleWaitOnThePavementBesideTheLaneFacingIt) {
  REQUIRE_CONTENT();
  for (const auto& s : content.levels) {
    const Map& map = *s.map;
    Line line(s.level);
    for (size_t i = 0; i < s.level.passengers.size(); ++i) {
      const auto& pose = s.level.passengers[i].pose;
      glm::vec2 p = Flat(pose.position);
      std::string who = Where(s, "passenger " + std::to_string(i), p);
      Line::Hit hit = line.Project(p);
      glm::vec2 keep = map.layout.KeepSide(hit.dir);
      float across = glm::dot(p - hit.point, keep);
      // On the kerb side of the lane the minibus drives in, near enough that its door stops within
      // the 8 m from which people walk to it.
      EXPECT_GE(across, 2.5f) << who << " is not on the kerb side of the route (" << across << " m)";
      EXPECT_LE(across, 7.0f) << who << " stands " << across << " m from the route";
      EXPECT_FALSE(Paved(map, p)) << who << " stands on the carriageway";
      EXPECT_GT(glm::dot(Facing(pose.yaw), -keep), 0.95f) << who << " does not face the road";
      EXPECT_GE(pose.position.y, 0.0f) << who;
      EXPECT_LE(pose.position.y, 0.2f) << who;
      for (glm::vec2 o : map.obstacles) EXPECT_GE(glm::distance(p, o), kClearance) << who << " stands on a post or tree";
      for (const auto& w : map.walls)
        EXPECT_GE(SegmentDistance(p, w.first, w.second), 0.3f) << who << " stands in a bus shelter's wall";
      for (const auto& lot : map.data.lots) {
        bool inside = p.x > lot.min.x - 0.5f && p.x < lot.max.x + 0.5f && p.y > lot.min.y - 0.5f && p.y < lot.max.y + 0.5f;
        EXPECT_FALSE(inside) << who << " stands in a " << lot.kind << " lot";
      }
    }
  }
}

// Metres along the line at which a minibus on it (2.2 m wide, 5 m long) overlaps the zone's box.
std::vector<float> Touches(const Line& line, const game::LevelData::Zone& z) {
  glm::vec2 c = Flat(z.pose.position), f = Facing(z.pose.yaw), side(f.y, -f.x);
  std::vector<float> at;
  for (size_t i = 0; i + 1 < line.points.size(); ++i) {
    float len = line.at[i + 1] - line.at[i];
    if (len < 1e-3f) continue;
    glm::vec2 d = line.Direction(i), n(-d.y, d.x);
    for (float t = 0; t < len; t += 0.5f) {
      glm::vec2 q = line.points[i] + d * t;
      bool hit = false;
      for (float a : {-2.5f, 0.0f, 2.5f})
        for (float b : {-kBusHalfWidth, 0.0f, kBusHalfWidth}) {
          glm::vec2 p = q + d * a + n * b - c;
          hit = hit || (std::abs(glm::dot(p, side)) <= z.size.x * 0.5f && std::abs(glm::dot(p, f)) <= z.size.z * 0.5f);
        }
      if (hit) at.push_back(line.at[i] + t);
    }
  }
  return at;
}

TEST(LevelContent, ZonesLieAcrossTheRouteAndStationsBesideIt) {
  REQUIRE_CONTENT();
  for (const auto& s : content.levels) {
    Line line(s.level);
    auto across = [&](const game::LevelData::Zone& z, const std::string& what) {
      glm::vec2 c = Flat(z.pose.position);
      glm::vec2 f = Facing(z.pose.yaw);
      Line::Hit hit = line.Project(c, &f);
      // The minibus on the line passes wholly inside the box, along its length.
      EXPECT_LE(hit.distance, z.size.x * 0.5f - kBusHalfWidth) << Where(s, what, c) << " is off the route";
      EXPECT_GT(glm::dot(f, hit.dir), 0.95f) << Where(s, what, c) << " is turned across the route";
      // ...and only there: not when the route comes by the other way or crosses it elsewhere.
      std::vector<float> at = Touches(line, z);
      ASSERT_FALSE(at.empty()) << Where(s, what, c);
      EXPECT_LE(at.back() - at.front(), z.size.z + 6.0f)
          << Where(s, what, c) << " is touched from " << at.front() << " m to " << at.back() << " m along the route";
    };
    for (size_t i = 0; i < s.level.exitters.size(); ++i) across(s.level.exitters[i].zone, "drop-off " + std::to_string(i));
    for (size_t i = 0; i < s.level.fuelAdders.size(); ++i) across(s.level.fuelAdders[i].zone, "fuel can " + std::to_string(i));
    for (size_t i = 0; i < s.level.switchZones.size(); ++i) across(s.level.switchZones[i].zone, "switch " + std::to_string(i));
    if (s.level.finish) across(*s.level.finish, "finish");
    for (size_t i = 0; i < s.level.fuelStations.size(); ++i) {
      const auto& st = s.level.fuelStations[i];
      glm::vec2 c = Flat(st.zone.pose.position), f = Facing(st.zone.pose.yaw);
      std::string what = Where(s, "fuel station " + std::to_string(i), c);
      Line::Hit zone = line.Project(c, &f);
      // Driving past in the lane does not set it off; the exit point is back on the lane, ahead.
      EXPECT_GE(zone.distance - st.zone.size.x * 0.5f, kBusHalfWidth + 0.5f) << what << " reaches into the lane";
      EXPECT_TRUE(Touches(line, st.zone).empty()) << what << " is in the way of the route";
      EXPECT_TRUE(Paved(*s.map, c)) << what << " is not on the forecourt";
      glm::vec2 r = Flat(st.respawn.position), rf = Facing(st.respawn.yaw);
      Line::Hit exit = line.Project(r, &rf);
      EXPECT_LE(exit.distance, kLaneTolerance) << what << ": the exit point is off the lane";
      EXPECT_GT(glm::dot(rf, exit.dir), 0.99f) << what << ": the exit point faces off the route";
      EXPECT_GT(exit.s, zone.s + st.zone.size.z * 0.5f) << what << ": the exit point is not past the station";
    }
  }
}

TEST(LevelContent, EveryRiderBoardsAndPaysBeforeTheFinish) {
  REQUIRE_CONTENT();
  for (const auto& s : content.levels) {
    Line line(s.level);
    struct Stop {
      float s;
      int board, ask;
    };
    std::vector<Stop> stops;
    for (const auto& p : s.level.passengers) stops.push_back({line.Project(Flat(p.pose.position)).s, 1, 0});
    for (const auto& e : s.level.exitters) {
      glm::vec2 f = Facing(e.zone.pose.yaw);
      stops.push_back({line.Project(Flat(e.zone.pose.position), &f).s, 0, e.number});
    }
    std::stable_sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) { return a.s < b.s; });
    float finish = INFINITY;
    if (s.level.finish) {
      glm::vec2 f = Facing(s.level.finish->pose.yaw);
      finish = line.Project(Flat(s.level.finish->pose.position), &f).s;
    }
    int aboard = 0, paid = 0, most = 0;
    for (const auto& st : stops) {
      EXPECT_LT(st.s, finish) << s.file << ": a stop lies past the finish line";
      aboard += st.board;
      most = std::max(most, aboard);
      if (st.ask) {
        EXPECT_GE(aboard, st.ask) << s.file << ": the drop-off " << st.s << " m along asks more riders than are aboard";
        int off = std::min(aboard, st.ask);
        aboard -= off;
        paid += off;
      }
    }
    EXPECT_LE(most, kSeats) << s.file << ": more riders than seats";
    // Zones act once, so riders still aboard at the end of a loop would never get off.
    EXPECT_EQ(aboard, 0) << s.file << ": riders are still aboard at the end of the route";
    if (!s.level.finish) continue;
    EXPECT_EQ(paid, static_cast<int>(s.level.passengers.size())) << s.file;
    // On the smallest fares, carrying everyone pays the target with room to spare.
    EXPECT_GE(s.level.initialMoney + paid * s.level.feeRange.x * 100.0f, s.level.incomeTarget / 0.85f) << s.file;
  }
}

TEST(LevelContent, RoutesGrowAndTheTankOutlastsTheLongest) {
  REQUIRE_CONTENT();
  const Level* prev = nullptr;
  float longest = 0;
  int nights = 0;
  for (int id = 1; id <= 15; ++id) {
    auto it = std::find_if(content.levels.begin(), content.levels.end(),
                           [&](const Level& s) { return s.route->id == id; });
    ASSERT_NE(it, content.levels.end()) << "route " << id;
    const Level& s = *it;
    float km = Line(s.level).Length() / 1000.0f;
    longest = std::max(longest, km);
    nights += s.route->dayOrNight == 2;
    if (id <= 4) {
      EXPECT_LE(km, 1.0f) << s.file << ": the first routes are short";
      EXPECT_LE(s.level.passengers.size(), 8u) << s.file;
    }
    if (prev) {
      EXPECT_GE(km, Line(prev->level).Length() / 1000.0f) << s.file << " is shorter than the route before";
      EXPECT_GE(s.level.passengers.size(), prev->level.passengers.size()) << s.file;
      EXPECT_GE(s.level.exitters.size(), prev->level.exitters.size()) << s.file;
      EXPECT_GT(s.level.incomeTarget, prev->level.incomeTarget) << s.file;
    }
    if (km > 3.0f) {
      EXPECT_FALSE(s.level.fuelAdders.empty() && s.level.fuelStations.empty()) << s.file << " has no fuel";
    }
    prev = &s;
  }
  EXPECT_GE(nights, 4);
  EXPECT_LE(longest * 1.5f, kTankRangeKm) << "the longest route takes more than two thirds of a tank";

  auto roam = std::find_if(content.levels.begin(), content.levels.end(),
                           [](const Level& s) { return s.route->id == 100; });
  ASSERT_NE(roam, content.levels.end());
  EXPECT_TRUE(roam->level.loop);
  EXPECT_FALSE(roam->level.finish) << "roam has no finish line: its drive never ends in a payout";
  EXPECT_GE(roam->level.passengers.size(), 20u);
  EXPECT_FALSE(roam->level.fuelStations.empty());
}

TEST(LevelFinishable, TheTargetMustBePaidWithRoomOnTheSmallestFares) {
  struct Case {
    int passengers, asked;
    float initial, target;
    const char* problem;  // nullptr: none
  } cases[] = {
      {4, 4, 0, 6800, nullptr},              // 85% of 4 x 2,000
      {4, 4, 0, 6801, "too little room"},
      {4, 4, 1000, 7650, nullptr},           // the starting money counts
      {4, 2, 0, 3400, nullptr},              // only the riders asked off pay
      {4, 2, 0, 3500, "too little room"},
      {2, 9, 0, 12001, "cannot be reached"},  // asking more riders off than wait pays no more
      {0, 0, 0, 0, nullptr},
  };
  for (const auto& c : cases) {
    game::LevelData level;
    level.feeRange = {20, 30};
    level.initialMoney = c.initial;
    level.incomeTarget = c.target;
    level.passengers.resize(static_cast<size_t>(c.passengers));
    game::LevelData::Exitter e;
    e.number = c.asked;
    if (c.asked) level.exitters.push_back(e);
    std::vector<std::string> problems;
    game::LevelFile::CheckFinishable(level, problems);
    if (!c.problem) {
      EXPECT_TRUE(problems.empty()) << c.target << ": " << (problems.empty() ? "" : problems.front());
    } else {
      ASSERT_EQ(problems.size(), 1u) << c.target;
      EXPECT_NE(problems.front().find(c.problem), std::string::npos) << problems.front();
    }
  }
}

TEST(LevelFinishable, ALoopMustCloseOnItself) {
  auto parse = [](const std::string& last, std::vector<std::string>& problems) {
    std::string json = "{\n\"feeRange\": [1, 2], \"spawnPoint\": {\"position\": [0, 0, 0]},\n\"loop\": true,\n"
                       "\"waypoints\": [[0, 0, 0], [0, 0, 25], [20, 0, 25], " + last + "]\n}";
    game::LevelData data;
    bool ok = game::LevelFile::Parse(json, data, problems);
    EXPECT_TRUE(data.loop);
    return ok;
  };
  std::vector<std::string> problems;
  EXPECT_TRUE(parse("[20, 0, 5]", problems)) << (problems.empty() ? "" : problems.front());
  EXPECT_FALSE(parse("[60, 0, 5]", problems));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems.front().substr(0, 2), "3:") << problems.front();
}

}  // namespace
}  // namespace gameplaytest
