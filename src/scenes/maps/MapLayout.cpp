/*
 * Builds drivable geometry from a map's nodes and roads. Build lists the roads at each node, gives
 * the nodes their radii, cuts the roads back by them and lays the lanes, then goes through the
 * nodes for patches, signals and the curves that link incoming to outgoing lanes. These steps
 * depend on each other in that order. Nodes and roads keep the indices they have in the map, and
 * lanes and signals refer to each other by index into the graph. DistanceToPaved measures against
 * the result and needs the same map it was built from.
 */
#include "scenes/maps/MapLayout.h"

#include <algorithm>
#include <cmath>

namespace scenes {
namespace {

constexpr float kLaneHeight = 0.0f;

// Map positions are flat, so their second component becomes the world's z.
glm::vec3 At(glm::vec2 p) { return {p.x, kLaneHeight, p.y}; }

// Positive when b points counter-clockwise from a, with x to the right and z up.
float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Sorts the points, then builds the lower chain from left to right and the upper one back. Points
// that do not make a left turn are dropped, duplicates and points along an edge among them. The
// result runs counter-clockwise, which DistanceToPaved relies on.
std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> pts) {
  std::sort(pts.begin(), pts.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (pts.size() < 3) return pts;
  std::vector<glm::vec2> hull(2 * pts.size());
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 1] - hull[k - 2], pts[i] - hull[k - 2]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // The bound t protects the finished lower chain from being taken apart while the upper one is
  // built.
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && Cross(hull[k - 1] - hull[k - 2], pts[i - 1] - hull[k - 2]) <= 0) --k;
    hull[k++] = pts[i - 1];
  }
  // The upper chain ends on the starting point again, so that last entry is cut off.
  hull.resize(k - 1);
  return hull;
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  glm::vec2 ab = b - a;
  float len2 = glm::dot(ab, ab);
  // Clamping keeps the nearest point between the two ends. A segment without length counts as the
  // point a, which avoids dividing by zero.
  float t = len2 > 1e-9f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::distance(p, a + ab * t);
}

// Points of a curve from the end of one lane into the start of the next.
std::vector<glm::vec3> Connector(glm::vec2 p0, glm::vec2 d0, glm::vec2 p1, glm::vec2 d1) {
  std::vector<glm::vec3> pts;
  float gap = glm::distance(p0, p1);
  float c = Cross(d0, d1);
  // Nearly parallel lanes, within about 3 degrees, need no curve. The dot product keeps U-turns
  // out, since their cross product is close to 0 as well.
  if (std::abs(c) < 0.05f && glm::dot(d0, d1) > 0) {
    pts = {At(p0), At(p1)};
    return pts;
  }
  // A cubic with handles along both lanes: straight-ish for shallow turns, round for sharp ones
  // and U-turns.
  float handle = glm::dot(d0, d1) < -0.5f ? gap : gap * 0.55f;
  // The handles make the curve leave along the old lane and arrive along the new one. In a U-turn
  // between lanes 3.5 m apart they are 3.5 m long, and the curve swings about 2.6 m past the
  // road's end.
  glm::vec2 c0 = p0 + d0 * handle, c1 = p1 - d1 * handle;
  const int n = 8;
  for (int i = 0; i <= n; ++i) {
    float t = static_cast<float>(i) / n, u = 1 - t;
    glm::vec2 q = u * u * u * p0 + 3 * u * u * t * c0 + 3 * u * t * t * c1 + t * t * t * p1;
    pts.push_back(At(q));
  }
  return pts;
}

}  // namespace

float MapLayout::YawOf(glm::vec2 dir) { return glm::degrees(std::atan2(dir.x, dir.y)); }

glm::vec2 MapLayout::KeepSide(glm::vec2 dir) const {
  // Heading +Z, the left is −X (yaw grows clockwise seen from above).
  glm::vec2 left(-dir.y, dir.x);
  return driveOnLeft ? left : -left;
}

MapLayout MapLayout::Build(const MapData& map) {
  MapLayout L;
  L.driveOnLeft = map.driveOnLeft;
  L.nodes.resize(map.nodes.size());
  L.roads.resize(map.roads.size());
  for (size_t r = 0; r < map.roads.size(); ++r) {
    const auto& road = map.roads[r];
    // Roads that could not be resolved keep an empty entry, so that road indices still match the
    // map's.
    if (road.fromIndex < 0 || road.toIndex < 0 || road.fromIndex == road.toIndex) continue;
    L.nodes[static_cast<size_t>(road.fromIndex)].roads.push_back(static_cast<int>(r));
    L.nodes[static_cast<size_t>(road.toIndex)].roads.push_back(static_cast<int>(r));
  }
  for (auto& n : L.nodes) {
    float widest = 0;
    for (int r : n.roads) widest = std::max(widest, map.roads[static_cast<size_t>(r)].halfWidth());
    // Needed for both ends of a road before it can be cut back, hence a pass of its own. A dead
    // end has radius 0 and its road runs right up to the node.
    n.radius = n.roads.size() >= 2 ? widest + kJunctionMargin : 0.0f;
  }

  // Carriageways and their lanes.
  for (size_t r = 0; r < map.roads.size(); ++r) {
    const auto& road = map.roads[r];
    if (road.fromIndex < 0 || road.toIndex < 0 || road.fromIndex == road.toIndex) continue;
    glm::vec2 a = map.nodes[static_cast<size_t>(road.fromIndex)].position;
    glm::vec2 b = map.nodes[static_cast<size_t>(road.toIndex)].position;
    RoadInfo& info = L.roads[r];
    info.dir = glm::normalize(b - a);
    info.start = a + info.dir * L.nodes[static_cast<size_t>(road.fromIndex)].radius;
    info.end = b - info.dir * L.nodes[static_cast<size_t>(road.toIndex)].radius;
    info.length = glm::distance(info.start, info.end);
    // Measured along the road's direction, because a plain distance is positive even when the ends
    // have passed each other. Nodes 8 m apart with radii of 5 m give -2.
    if (glm::dot(info.end - info.start, info.dir) < 1.0f) {
      // Its junctions overlap: no carriageway, no lanes, and the nodes forget it (the map reader
      // reports such a road).
      info.length = 0.0f;
      // The radii stay as they were; the patches, signals and connectors below go by the shortened
      // lists.
      for (int n : {road.fromIndex, road.toIndex}) {
        auto& list = L.nodes[static_cast<size_t>(n)].roads;
        list.erase(std::remove(list.begin(), list.end(), static_cast<int>(r)), list.end());
      }
      continue;
    }
    // Way 0 drives from the first node to the second, way 1 back.
    for (int way = 0; way < 2; ++way) {
      glm::vec2 d = way == 0 ? info.dir : -info.dir;
      glm::vec2 s = way == 0 ? info.start : info.end, e = way == 0 ? info.end : info.start;
      glm::vec2 side = L.KeepSide(d);
      for (int k = 0; k < road.lanes; ++k) {
        // Lane 0 lies next to the middle of the road: with 3.5 m lanes the centres are 1.75 m and
        // 5.25 m from it.
        glm::vec2 off = side * ((static_cast<float>(k) + 0.5f) * road.laneWidth);
        traffic::LaneGraph::Lane lane;
        lane.points = {At(s + off), At(e + off)};
        lane.speedLimit = road.speed;
        info.lanes[way].push_back(static_cast<int>(L.graph.lanes.size()));
        L.graph.lanes.push_back(lane);
      }
    }
  }

  // Node patches, lights and connectors.
  for (size_t ni = 0; ni < L.nodes.size(); ++ni) {
    NodeInfo& n = L.nodes[ni];
    const auto& node = map.nodes[ni];
    glm::vec2 c = node.position;
    if (n.roads.empty()) continue;
    std::vector<glm::vec2> pts;
    // A dead end has no radius, so it gets a disc 1.5 m wider than the road's half width, with
    // room to turn round.
    float rad = n.radius > 0 ? n.radius : map.roads[static_cast<size_t>(n.roads[0])].halfWidth() + 1.5f;
    for (int i = 0; i < 16; ++i) {
      float t = static_cast<float>(i) / 16 * 6.2831853f;
      pts.push_back(c + glm::vec2(std::cos(t), std::sin(t)) * rad);
    }
    for (int r : n.roads) {
      const auto& road = map.roads[static_cast<size_t>(r)];
      const RoadInfo& info = L.roads[static_cast<size_t>(r)];
      glm::vec2 end = road.fromIndex == static_cast<int>(ni) ? info.start : info.end;
      glm::vec2 across(-info.dir.y, info.dir.x);
      // The corners of each road's end lie outside the circle; with them in the hull, the patch
      // meets the full width of the carriageway.
      pts.push_back(end + across * road.halfWidth());
      pts.push_back(end - across * road.halfWidth());
    }
    n.patch = ConvexHull(pts);

    // Lights: one head per road coming in; roads running the same way share a phase.
    int junction = -1;
    // Runs parallel to the node's road list; -1 means that the road has no light here.
    std::vector<int> signalOfRoad(n.roads.size(), -1);
    // Counts the roads left after dropping overlapping ones. With fewer than three the node's
    // lights setting has no effect.
    if (node.lights && n.roads.size() >= 3) {
      junction = static_cast<int>(L.graph.junctions.size());
      traffic::LaneGraph::Junction j;
      j.position = At(c);
      j.green = node.green;
      j.yellow = node.yellow;
      j.allRed = node.allRed;
      j.offset = node.offset;
      L.graph.junctions.push_back(j);
      glm::vec2 first(0.0f);
      for (size_t k = 0; k < n.roads.size(); ++k) {
        int r = n.roads[k];
        const auto& road = map.roads[static_cast<size_t>(r)];
        const RoadInfo& info = L.roads[static_cast<size_t>(r)];
        bool arrivesAtEnd = road.toIndex == static_cast<int>(ni);
        glm::vec2 heading = arrivesAtEnd ? info.dir : -info.dir;  // of cars coming in
        glm::vec2 end = arrivesAtEnd ? info.end : info.start;
        if (k == 0) first = heading;
        traffic::LaneGraph::Signal s;
        s.junction = junction;
        // Compares with the first road's heading, ignoring the sign so that oncoming traffic
        // shares its phase. Headings (0, 1), (0, -1) and (1, 0) get phases 0, 0 and 1; the limit
        // lies at about 45 degrees.
        s.phase = std::abs(glm::dot(heading, first)) > 0.7f ? 0 : 1;
        // Stands on the side that incoming traffic keeps to, beyond the asphalt: 1 m out with a 3
        // m sidewalk, 0.3 m without one.
        glm::vec2 pole = end + L.KeepSide(heading) * (road.halfWidth() + std::min(1.0f, road.sidewalk * 0.5f + 0.3f));
        s.position = At(pole);
        s.yaw = YawOf(heading);
        signalOfRoad[k] = static_cast<int>(L.graph.signals.size());
        L.graph.signals.push_back(s);
        // Added together with the graph's signal, so both lists share their indices.
        L.signals.push_back({static_cast<int>(ni), r});
      }
    }

    for (size_t k = 0; k < n.roads.size(); ++k) {
      int rin = n.roads[k];
      const auto& roadIn = map.roads[static_cast<size_t>(rin)];
      const RoadInfo& in = L.roads[static_cast<size_t>(rin)];
      int wayIn = roadIn.toIndex == static_cast<int>(ni) ? 0 : 1;
      glm::vec2 dIn = wayIn == 0 ? in.dir : -in.dir;
      for (size_t li = 0; li < in.lanes[wayIn].size(); ++li) {
        int laneIn = in.lanes[wayIn][li];
        auto& laneRef = L.graph.lanes[static_cast<size_t>(laneIn)];
        // Set before any connector is added: adding one can move the lanes in memory and leave
        // this reference dangling. The code below looks lanes up by index for the same reason.
        laneRef.signal = signalOfRoad[k];
        for (size_t m = 0; m < n.roads.size(); ++m) {
          if (m == k && n.roads.size() > 1) continue;  // no U-turns except at dead ends
          int rout = n.roads[m];
          const auto& roadOut = map.roads[static_cast<size_t>(rout)];
          const RoadInfo& out = L.roads[static_cast<size_t>(rout)];
          int wayOut = roadOut.fromIndex == static_cast<int>(ni) ? 0 : 1;
          if (m == k) wayOut = 1 - wayIn;
          glm::vec2 dOut = wayOut == 0 ? out.dir : -out.dir;
          // Each lane keeps its place counted from the middle, and surplus lanes merge into the
          // outermost: from three lanes into two, 0 goes to 0, 1 to 1 and 2 to 1.
          size_t lo = std::min(li, out.lanes[wayOut].size() - 1);
          int laneOut = out.lanes[wayOut][lo];
          glm::vec2 p0(L.graph.lanes[static_cast<size_t>(laneIn)].points.back().x,
                       L.graph.lanes[static_cast<size_t>(laneIn)].points.back().z);
          glm::vec2 p1(L.graph.lanes[static_cast<size_t>(laneOut)].points.front().x,
                       L.graph.lanes[static_cast<size_t>(laneOut)].points.front().z);
          traffic::LaneGraph::Lane conn;
          conn.points = Connector(p0, dIn, p1, dOut);
          // The slower road's limit holds across the junction, so between 60 and 40 km/h it is 40.
          conn.speedLimit = std::min(roadIn.speed, roadOut.speed);
          // Keeps MapInfo::SpawnPoses from putting vehicles in the middle of a junction.
          conn.spawnable = false;
          conn.next = {laneOut};
          int connIndex = static_cast<int>(L.graph.lanes.size());
          L.graph.lanes.push_back(conn);
          L.graph.lanes[static_cast<size_t>(laneIn)].next.push_back(connIndex);
        }
      }
    }
  }
  L.graph.Finish();
  return L;
}

// Distance in metres from a point to the nearest asphalt: 0 on it, infinite when the map has none.
float MapLayout::DistanceToPaved(const MapData& map, glm::vec2 p) const {
  float best = INFINITY;
  for (size_t r = 0; r < map.roads.size() && r < roads.size(); ++r) {
    const auto& road = map.roads[r];
    if (road.fromIndex < 0 || road.toIndex < 0) continue;
    glm::vec2 a = map.nodes[static_cast<size_t>(road.fromIndex)].position;
    glm::vec2 b = map.nodes[static_cast<size_t>(road.toIndex)].position;
    // Uses the whole stretch from node to node, not the shortened carriageway, so roads without
    // lanes count too. A point 10 m from the middle of a road with half width 3.5 is 6.5 m away.
    best = std::min(best, std::max(0.0f, SegmentDistance(p, a, b) - road.halfWidth()));
  }
  for (size_t i = 0; i < nodes.size(); ++i) {
    const auto& patch = nodes[i].patch;
    if (patch.size() < 3) continue;
    bool inside = true;
    float edge = INFINITY;
    for (size_t k = 0; k < patch.size(); ++k) {
      glm::vec2 a = patch[k], b = patch[(k + 1) % patch.size()];
      // Works because the hull runs counter-clockwise: a point inside has no edge with it on the
      // right.
      if (Cross(b - a, p - a) < 0) inside = false;
      edge = std::min(edge, SegmentDistance(p, a, b));
    }
    best = std::min(best, inside ? 0.0f : edge);
  }
  for (const auto& st : map.fuelStations) {
    float yaw = glm::radians(st.yaw);
    glm::vec2 along(std::sin(yaw), std::cos(yaw)), across(along.y, -along.x);
    glm::vec2 d = p - st.position;
    // How far the point lies beyond the forecourt on each axis, 0 when within. For a 24 by 16 m
    // forecourt, a point 15 m along and 12 m across from its middle overshoots by 3 and 4, so it
    // is 5 m away.
    glm::vec2 q(std::max(0.0f, std::abs(glm::dot(d, along)) - st.size.x * 0.5f),
                std::max(0.0f, std::abs(glm::dot(d, across)) - st.size.y * 0.5f));
    best = std::min(best, glm::length(q));
  }
  return best;
}

}  // namespace scenes
