/*
 * Derives from a map and its layout what the minimap and the drive need. MapOutline::Of collects
 * the asphalt as convex polygons with their bounding box, and MapPicture::Draw paints those
 * polygons into pixels. MapInfo picks poses on the lane graph, either at lane middles for spawning
 * or nearest to a point. Flat vectors hold world x and z, so their y is z throughout.
 */
#include "scenes/maps/MapInfo.h"

#include <algorithm>
#include <cmath>

namespace scenes {
namespace {

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Inside a convex polygon of either winding (points on an edge count).
bool Inside(const std::vector<glm::vec2>& poly, glm::vec2 p) {
  bool pos = false, neg = false;
  for (size_t k = 0; k < poly.size(); ++k) {
    float c = Cross(poly[(k + 1) % poly.size()] - poly[k], p - poly[k]);
    pos = pos || c > 0;
    neg = neg || c < 0;
    if (pos && neg) return false;
  }
  return true;
}

}  // namespace

MapOutline MapOutline::Of(const MapData& map, const MapLayout& layout) {
  MapOutline out;
  // Relies on the layout's roads having the same order as the map's. Roads the layout gave no
  // length are left out.
  for (size_t r = 0; r < map.roads.size() && r < layout.roads.size(); ++r) {
    const auto& info = layout.roads[r];
    if (info.length <= 0) continue;
    glm::vec2 across(-info.dir.y, info.dir.x);
    // Lanes only, without sidewalks: two lanes of 3.5 m each way make a strip 14 m wide, provided
    // `dir` has unit length.
    float w = map.roads[r].halfWidth();
    out.paved.push_back({info.start - across * w, info.end - across * w, info.end + across * w, info.start + across * w});
  }
  for (const auto& n : layout.nodes)
    if (n.patch.size() >= 3) out.paved.push_back(n.patch);
  for (const auto& st : map.fuelStations) {
    float yaw = glm::radians(st.yaw);
    // At yaw 0 `along` is +z and `across` is +x, so a 24 by 16 m forecourt reaches 12 m each way
    // in z and 8 m in x.
    glm::vec2 along(std::sin(yaw), std::cos(yaw)), across(along.y, -along.x);
    glm::vec2 hx = along * st.size.x * 0.5f, hz = across * st.size.y * 0.5f;
    out.paved.push_back({st.position - hx - hz, st.position + hx - hz, st.position + hx + hz, st.position - hx + hz});
  }
  // The box starts from the first point, because starting from the zero defaults would always pull
  // in the origin.
  bool first = true;
  for (const auto& poly : out.paved)
    for (glm::vec2 p : poly) {
      out.min = first ? p : glm::min(out.min, p);
      out.max = first ? p : glm::max(out.max, p);
      first = false;
    }
  return out;
}

MapPicture MapPicture::Draw(const MapOutline& outline, float metresPerPixel, glm::u8vec4 road, glm::u8vec4 background) {
  MapPicture pic;
  pic.metresPerPixel = std::max(0.05f, metresPerPixel);
  glm::vec2 size = outline.max - outline.min;
  // An empty outline yields a picture of width 0, for which At returns transparent black
  // everywhere.
  if (outline.paved.empty() || size.x <= 0 || size.y <= 0) return pic;
  // Bounded so a tiny scale cannot ask for gigabytes.
  pic.metresPerPixel = std::max(pic.metresPerPixel, std::max(size.x, size.y) / 4096.0f);
  // The scale may now be coarser than requested: 8192 m at 1 m per pixel becomes 2 m per pixel.
  // Use the picture's own metresPerPixel.
  pic.width = std::max(1, static_cast<int>(std::ceil(size.x / pic.metresPerPixel)));
  pic.height = std::max(1, static_cast<int>(std::ceil(size.y / pic.metresPerPixel)));
  pic.origin = {outline.min.x, outline.max.y};
  pic.rgba.resize(static_cast<size_t>(pic.width) * pic.height * 4);
  for (size_t i = 0; i < pic.rgba.size(); i += 4)
    for (int c = 0; c < 4; ++c) pic.rgba[i + c] = background[c];
  for (const auto& poly : outline.paved) {
    if (poly.size() < 3) continue;
    glm::vec2 lo = poly[0], hi = poly[0];
    for (glm::vec2 p : poly) lo = glm::min(lo, p), hi = glm::max(hi, p);
    // Rows run down as z grows smaller, so the top left pixel comes from the highest z. The loops
    // clamp because a point on the far edge falls one pixel outside.
    glm::ivec2 a = pic.PixelOf({lo.x, hi.y}), b = pic.PixelOf({hi.x, lo.y});
    for (int y = std::max(0, a.y); y <= std::min(pic.height - 1, b.y); ++y)
      for (int x = std::max(0, a.x); x <= std::min(pic.width - 1, b.x); ++x) {
        // Sample the pixel's middle.
        glm::vec2 w(pic.origin.x + (x + 0.5f) * pic.metresPerPixel, pic.origin.y - (y + 0.5f) * pic.metresPerPixel);
        if (!Inside(poly, w)) continue;
        std::uint8_t* px = &pic.rgba[(static_cast<size_t>(y) * pic.width + x) * 4];
        for (int c = 0; c < 4; ++c) px[c] = road[c];
      }
  }
  return pic;
}

// Rounds down rather than towards zero, so a point just west of the origin gives column -1, not 0.
// At 0.5 m per pixel, a point 0.8 m east and 1.1 m south of the origin is in column 1, row 2.
glm::ivec2 MapPicture::PixelOf(glm::vec2 world) const {
  return {static_cast<int>(std::floor((world.x - origin.x) / metresPerPixel)),
          static_cast<int>(std::floor((origin.y - world.y) / metresPerPixel))};
}

glm::u8vec4 MapPicture::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  const std::uint8_t* px = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return {px[0], px[1], px[2], px[3]};
}

std::vector<LanePose> MapInfo::SpawnPoses(float minLaneLength) const {
  std::vector<LanePose> out;
  const auto& g = layout_.graph;
  for (size_t i = 0; i < g.lanes.size(); ++i) {
    if (!g.lanes[i].spawnable) continue;
    int lane = static_cast<int>(i);
    float len = g.Length(lane);
    if (len < minLaneLength) continue;
    glm::vec3 dir(0.0f, 0.0f, 1.0f);
    glm::vec3 p = g.PointAt(lane, len * 0.5f, &dir);
    out.push_back({lane, p, MapLayout::YawOf({dir.x, dir.z})});
  }
  return out;
}

LanePose MapInfo::NearestPose(glm::vec3 p) const {
  LanePose pose;
  int lane = -1;
  float s = 0;
  // Without a nearest lane the default pose goes back, so test `lane` for -1 before using the
  // position.
  if (!layout_.graph.Nearest(p, lane, s)) return pose;
  glm::vec3 dir(0.0f, 0.0f, 1.0f);
  pose.lane = lane;
  pose.position = layout_.graph.PointAt(lane, s, &dir);
  pose.yaw = MapLayout::YawOf({dir.x, dir.z});
  return pose;
}

}  // namespace scenes
