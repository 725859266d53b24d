/*
 * Rasterises flat shapes into a square buffer of premultiplied float pixels and turns the result
 * into 8-bit straight alpha. Each shape method pairs a signed distance function, negative inside,
 * with a bounding box, and Fill and Erase pass both to Apply, which does the blending. Apply maps
 * them through the current origin and scale, so a view change affects only shapes drawn after it.
 * Later shapes go over earlier ones, which makes the call order part of the picture.
 */
#include "render/icons/IconCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>

#include "render/ProceduralTextures.h"

namespace render {
namespace {

constexpr float kPi = 3.14159265f;

glm::vec4 Grow(glm::vec4 b, float by) { return {b.x - by, b.y - by, b.z + by, b.w + by}; }

}  // namespace

glm::vec4 Hex(unsigned rgb, float alpha) {
  return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
}

IconCanvas::IconCanvas(int size) : size_(size), px_(static_cast<size_t>(size) * size, glm::vec4(0)) {}

float IconCanvas::CircleSdf(glm::vec2 p, glm::vec2 centre, float r) { return glm::length(p - centre) - r; }

float IconCanvas::RoundRectSdf(glm::vec2 p, glm::vec2 min, glm::vec2 max, float radius) {
  glm::vec2 c = (min + max) * 0.5f, half = (max - min) * 0.5f;
  // The radius is capped at half the shorter side: a 0.6 by 0.2 box asked for 0.3 gets 0.1 and
  // becomes a capsule.
  radius = std::min({radius, half.x, half.y});
  glm::vec2 q = glm::abs(p - c) - half + glm::vec2(radius);
  // q is measured from the box shrunk by the radius. Outside that box the length of the positive
  // part gives round corners; inside, the larger, negative component gives the distance to the
  // nearest side.
  return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float IconCanvas::SegmentSdf(glm::vec2 p, glm::vec2 a, glm::vec2 b, float thickness) {
  glm::vec2 pa = p - a, ba = b - a;
  float len2 = glm::dot(ba, ba);
  // Clamping the nearest point to the ends is what rounds the caps. A zero-length segment skips
  // the division and becomes a dot of diameter thickness.
  float h = len2 > 0 ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(pa - ba * h) - thickness * 0.5f;
}

float IconCanvas::PolygonSdf(glm::vec2 p, const std::vector<glm::vec2>& v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    glm::vec2 e = v[j] - v[i], w = p - v[i];
    glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    // An edge counts when it spans p's height and lies to its right. Each one flips the sign, so
    // an odd count ends negative, inside, whatever the winding direction. The height test is
    // half-open so that a corner shared by two edges is not counted twice.
    bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

void IconCanvas::Apply(const Sdf& sdf, glm::vec4 bounds, glm::vec4 c, bool erase) {
  float pixel = 1.0f / size_;
  bounds = glm::vec4(origin_, origin_) + bounds * scale_;
  // Callers pass tight boxes, and the anti-aliased edge reaches half a pixel beyond them; without
  // the margin it would be cut off.
  bounds = Grow(bounds, 2 * pixel);
  int x0 = std::max(0, static_cast<int>(std::floor(bounds.x * size_)));
  int y0 = std::max(0, static_cast<int>(std::floor(bounds.y * size_)));
  int x1 = std::min(size_, static_cast<int>(std::ceil(bounds.z * size_)));
  int y1 = std::min(size_, static_cast<int>(std::ceil(bounds.w * size_)));
  glm::vec4 pre(glm::vec3(c) * c.a, c.a);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      glm::vec2 p((x + 0.5f) * pixel, (y + 0.5f) * pixel);
      // The pixel centre goes back through the view to shape units, and the distance comes forward
      // to pixels. Cover is 0.5 on the edge, 1 from half a pixel inside and 0 from half a pixel
      // outside.
      float cover = std::clamp(0.5f - sdf((p - origin_) / scale_) * scale_ / pixel, 0.0f, 1.0f);
      if (cover <= 0.0f) continue;
      glm::vec4& d = px_[static_cast<size_t>(y) * size_ + x];
      // All four channels shrink together, as premultiplied pixels need.
      if (erase) d *= 1.0f - cover;
      else d = pre * cover + d * (1.0f - pre.a * cover);
    }
}

void IconCanvas::Fill(const Sdf& sdf, glm::vec4 bounds, glm::vec4 c) { Apply(sdf, bounds, c, false); }
void IconCanvas::Erase(const Sdf& sdf, glm::vec4 bounds) { Apply(sdf, bounds, glm::vec4(0), true); }

void IconCanvas::Circle(glm::vec2 o, float r, glm::vec4 c) {
  Fill([=](glm::vec2 p) { return CircleSdf(p, o, r); }, {o.x - r, o.y - r, o.x + r, o.y + r}, c);
}

void IconCanvas::Ring(glm::vec2 o, float r, float t, glm::vec4 c) {
  float R = r + t;
  Fill([=](glm::vec2 p) { return std::abs(glm::length(p - o) - r) - t * 0.5f; }, {o.x - R, o.y - R, o.x + R, o.y + R}, c);
}

void IconCanvas::Arc(glm::vec2 o, float r, float t, float a0, float a1, glm::vec4 c) {
  float mid = (a0 + a1) * 0.5f * kPi / 180.0f, half = std::abs(a1 - a0) * 0.5f * kPi / 180.0f;
  glm::vec2 e0 = o + r * glm::vec2(std::cos(a0 * kPi / 180.0f), std::sin(a0 * kPi / 180.0f));
  glm::vec2 e1 = o + r * glm::vec2(std::cos(a1 * kPi / 180.0f), std::sin(a1 * kPi / 180.0f));
  float R = r + t;
  Fill(
      [=](glm::vec2 p) {
        glm::vec2 d = p - o;
        float a = std::atan2(d.y, d.x) - mid;
        // Wraps the difference into -pi..pi so arcs across the atan2 seam work. For 200 to 250
        // degrees mid is 225; a point at 240 reads as -120, and the difference of -345 wraps to
        // 15, within the half width of 25.
        a = std::remainder(a, 2 * kPi);
        if (std::abs(a) <= half) return std::abs(glm::length(d) - r) - t * 0.5f;
        // Beyond the ends: round caps.
        return std::min(glm::length(p - e0), glm::length(p - e1)) - t * 0.5f;
      },
      {o.x - R, o.y - R, o.x + R, o.y + R}, c);
}

void IconCanvas::RoundRect(glm::vec2 mn, glm::vec2 mx, float radius, glm::vec4 c) {
  Fill([=](glm::vec2 p) { return RoundRectSdf(p, mn, mx, radius); }, {mn.x, mn.y, mx.x, mx.y}, c);
}

void IconCanvas::Line(glm::vec2 a, glm::vec2 b, float t, glm::vec4 c) {
  glm::vec2 mn = glm::min(a, b) - t, mx = glm::max(a, b) + t;
  Fill([=](glm::vec2 p) { return SegmentSdf(p, a, b, t); }, {mn.x, mn.y, mx.x, mx.y}, c);
}

void IconCanvas::Polygon(const std::vector<glm::vec2>& points, glm::vec4 c) {
  // Fewer than three points enclose nothing, and PolygonSdf reads the first point unchecked.
  if (points.size() < 3) return;
  glm::vec2 mn = points[0], mx = points[0];
  for (glm::vec2 q : points) mn = glm::min(mn, q), mx = glm::max(mx, q);
  // Capturing by reference is enough because Fill runs the function before it returns.
  Fill([&points](glm::vec2 p) { return PolygonSdf(p, points); }, {mn.x, mn.y, mx.x, mx.y}, c);
}

void IconCanvas::EraseCircle(glm::vec2 o, float r) {
  Erase([=](glm::vec2 p) { return CircleSdf(p, o, r); }, {o.x - r, o.y - r, o.x + r, o.y + r});
}

void IconCanvas::EraseLine(glm::vec2 a, glm::vec2 b, float t) {
  glm::vec2 mn = glm::min(a, b) - t, mx = glm::max(a, b) + t;
  Erase([=](glm::vec2 p) { return SegmentSdf(p, a, b, t); }, {mn.x, mn.y, mx.x, mx.y});
}

void IconCanvas::ToImage(Image* out) const {
  const int n = size_;
  std::vector<glm::vec4> straight(px_.size());
  // 1 once a pixel has a colour: painted, or filled in by a pass below.
  std::vector<uint8_t> known(px_.size());
  std::vector<int> fresh;  // the pixels that got their colour last
  for (size_t i = 0; i < px_.size(); ++i) {
    // Pixels at or below this alpha count as clear, which also keeps the division below away from
    // zero.
    known[i] = px_[i].a > 1e-4f;
    straight[i] = known[i] ? glm::vec4(glm::vec3(px_[i]) / px_[i].a, px_[i].a) : glm::vec4(0);
    if (known[i]) fresh.push_back(static_cast<int>(i));
  }
  // A few passes of spreading colour outwards cover what the smallest mip levels blend in. Each
  // pass fills the clear pixels next to one that has a colour with the mean of those neighbours;
  // only pixels next to the last pass's new ones can be such, so only they are looked at.
  std::vector<int> next, filled;
  std::vector<glm::vec4> colours;
  for (int pass = 0; pass < 4 && !fresh.empty(); ++pass) {
    next.clear();
    for (int i : fresh) {
      const int x = i % n, y = i / n;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= n || ny >= n) continue;
          const int j = ny * n + nx;
          // Skips queued pixels too, so none enters next twice.
          if (known[j]) continue;
          known[j] = 2;  // queued for this pass (still clear to its neighbours)
          next.push_back(j);
        }
    }
    // Neighbours are summed in the same order whichever pixel queued them, so the result does not
    // depend on the order of the queue.
    colours.resize(next.size());
    for (size_t k = 0; k < next.size(); ++k) {
      const int i = next[k], x = i % n, y = i / n;
      glm::vec3 sum(0);
      int count = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= n || ny >= n) continue;
          const size_t j = static_cast<size_t>(ny) * n + nx;
          if (known[j] == 1) sum += glm::vec3(straight[j]), ++count;
        }
      // count is at least 1, since a coloured neighbour queued this pixel. Alpha stays 0, so the
      // spread colour shows only where filtering blends it in.
      colours[k] = glm::vec4(sum / static_cast<float>(count), 0.0f);
    }
    // Written back only after all the means are done, so a pass does not read its own results and
    // colour moves one pixel per pass.
    for (size_t k = 0; k < next.size(); ++k) {
      straight[next[k]] = colours[k];
      known[next[k]] = 1;
    }
    fresh.swap(next);
  }
  out->size = size_;
  out->rgba.resize(px_.size() * 4);
  for (size_t i = 0; i < px_.size(); ++i)
    for (int k = 0; k < 4; ++k)
      out->rgba[i * 4 + k] = static_cast<uint8_t>(std::clamp(straight[i][k], 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace render
