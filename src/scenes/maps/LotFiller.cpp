#include "scenes/maps/LotFiller.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshBuilder.h"
#include "scenes/maps/MapShapes.h"

namespace scenes {
namespace {

// A small deterministic generator: the lot's seed alone decides its buildings.
class Dice {
 public:
  explicit Dice(unsigned seed) : s_(seed * 2654435761u + 12345u) {}
  float Next() {
    s_ = s_ * 1664525u + 1013904223u;
    return static_cast<float>((s_ >> 8) & 0xffffff) / 16777216.0f;
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }
  int Int(int a, int b) { return std::min(b, a + static_cast<int>(Next() * static_cast<float>(b - a + 1))); }

 private:
  unsigned s_;
};

glm::vec4 Rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }

const glm::vec4 kShopColors[] = {Rgb(0.95f, 0.85f, 0.65f), Rgb(0.85f, 0.55f, 0.45f), Rgb(0.75f, 0.82f, 0.9f),
                                 Rgb(0.95f, 0.95f, 0.9f),  Rgb(0.6f, 0.75f, 0.6f),   Rgb(0.95f, 0.7f, 0.4f)};
const glm::vec4 kOfficeColors[] = {Rgb(0.7f, 0.78f, 0.85f), Rgb(0.85f, 0.85f, 0.85f), Rgb(0.55f, 0.65f, 0.75f),
                                   Rgb(0.8f, 0.75f, 0.65f)};
const glm::vec4 kHouseColors[] = {Rgb(0.98f, 0.95f, 0.85f), Rgb(0.9f, 0.8f, 0.6f), Rgb(0.7f, 0.85f, 0.75f),
                                  Rgb(0.95f, 0.75f, 0.7f),  Rgb(0.8f, 0.85f, 0.95f)};
const glm::vec4 kRoofColors[] = {Rgb(0.55f, 0.25f, 0.18f), Rgb(0.45f, 0.45f, 0.47f), Rgb(0.35f, 0.3f, 0.28f)};

template <size_t N>
glm::vec4 Pick(const glm::vec4 (&list)[N], Dice& d) {
  return list[static_cast<size_t>(d.Int(0, static_cast<int>(N) - 1))];
}

void Building(const LotFiller::Output& out, const MapMaterials& mats, glm::vec2 c, glm::vec2 size, float height,
              glm::vec4 wall, glm::vec4 roof) {
  out.buildings.Add(c, mats.windows, MapShapes::Walls(c, size, height, 3.5f, 3.2f), glm::mat4(1.0f), wall);
  out.buildings.Add(c, mats.roofs, MapShapes::Block({c.x, height, c.y}, {size.x + 0.3f, 0.35f, size.y + 0.3f}),
                    glm::mat4(1.0f), roof);
  out.footprints.push_back({c, size, height});
}

// Splits a span into parcels of about `target` metres.
std::vector<float> Cuts(float from, float to, float target, Dice& d) {
  std::vector<float> cuts{from};
  float len = to - from;
  int n = std::max(1, static_cast<int>(std::round(len / target)));
  for (int i = 1; i < n; ++i) cuts.push_back(from + len * (static_cast<float>(i) + d.Range(-0.15f, 0.15f)) / n);
  cuts.push_back(to);
  return cuts;
}

void Rows(const MapData::Lot& lot, const MapMaterials& mats, const LotFiller::Output& out, Dice& d, float frontage,
          float depth, float floorH, bool office) {
  glm::vec2 size = lot.max - lot.min;
  // Lots too small for a courtyard are built over whole.
  depth = std::min(depth, std::min(size.x, size.y) * 0.5f);
  auto wallColor = [&] { return office ? Pick(kOfficeColors, d) : Pick(kShopColors, d); };
  auto height = [&] { return floorH * static_cast<float>(d.Int(lot.floorsMin, lot.floorsMax)); };
  const float gap = 0.6f;
  // North and south rows run the full width; east and west rows fill between them.
  for (int side = 0; side < 2; ++side) {
    float z0 = side == 0 ? lot.min.y : lot.max.y - depth;
    auto cuts = Cuts(lot.min.x, lot.max.x, frontage, d);
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
      float w = cuts[i + 1] - cuts[i] - gap;
      if (w < 4) continue;
      Building(out, mats, {(cuts[i] + cuts[i + 1]) * 0.5f, z0 + depth * 0.5f}, {w, depth - gap}, height(), wallColor(),
               Pick(kRoofColors, d));
    }
  }
  float inner0 = lot.min.y + depth, inner1 = lot.max.y - depth;
  if (inner1 - inner0 < 6) return;
  for (int side = 0; side < 2; ++side) {
    float x0 = side == 0 ? lot.min.x : lot.max.x - depth;
    auto cuts = Cuts(inner0, inner1, frontage, d);
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
      float w = cuts[i + 1] - cuts[i] - gap;
      if (w < 4) continue;
      Building(out, mats, {x0 + depth * 0.5f, (cuts[i] + cuts[i + 1]) * 0.5f}, {depth - gap, w}, height(), wallColor(),
               Pick(kRoofColors, d));
    }
  }
  // The courtyard: a lawn with a tree or two.
  glm::vec2 a(lot.min.x + depth, inner0), b(lot.max.x - depth, inner1);
  if (b.x - a.x > 6 && b.y - a.y > 6) {
    out.ground.Add((a + b) * 0.5f, mats.grass, MapShapes::Polygon({a, {b.x, a.y}, b, {a.x, b.y}}, 0.02f, 8.0f),
                   glm::mat4(1.0f));
    LotFiller::Tree(out.props, mats, (a + b) * 0.5f, d.Range(0.8f, 1.2f));
  }
}

}  // namespace

void LotFiller::Tree(MeshBatch& batch, const MapMaterials& mats, glm::vec2 p, float scale) {
  auto trunk = engine::MeshBuilder::Cylinder(0.18f * scale, 2.6f * scale, 6);
  auto crown = engine::MeshBuilder::Sphere(1.7f * scale, 8, 6);
  batch.Add(p, mats.props, *trunk, glm::translate(glm::mat4(1.0f), {p.x, 1.3f * scale, p.y}), Rgb(0.4f, 0.28f, 0.18f));
  batch.Add(p, mats.props, *crown, glm::translate(glm::mat4(1.0f), {p.x, 3.6f * scale, p.y}), Rgb(0.2f, 0.48f, 0.2f));
}

void LotFiller::Fill(const MapData::Lot& lot, const MapMaterials& mats, Output out) {
  Dice d(lot.seed);
  glm::vec2 size = lot.max - lot.min;
  glm::vec2 mid = (lot.min + lot.max) * 0.5f;
  auto lawn = [&](const engine::MaterialPtr& mat, glm::vec4 color) {
    out.ground.Add(mid, mat,
                   MapShapes::Polygon({lot.min, {lot.max.x, lot.min.y}, lot.max, {lot.min.x, lot.max.y}}, 0.02f, 8.0f),
                   glm::mat4(1.0f), color);
  };
  if (lot.kind == "shops") {
    Rows(lot, mats, out, d, 12.0f, 14.0f, 3.4f, false);
  } else if (lot.kind == "offices") {
    Rows(lot, mats, out, d, 24.0f, 22.0f, 3.4f, true);
  } else if (lot.kind == "houses") {
    lawn(mats.grass, glm::vec4(1.0f));
    auto xs = Cuts(lot.min.x, lot.max.x, 16.0f, d), zs = Cuts(lot.min.y, lot.max.y, 16.0f, d);
    for (size_t i = 0; i + 1 < xs.size(); ++i)
      for (size_t k = 0; k + 1 < zs.size(); ++k) {
        glm::vec2 c((xs[i] + xs[i + 1]) * 0.5f, (zs[k] + zs[k + 1]) * 0.5f);
        glm::vec2 plot(xs[i + 1] - xs[i], zs[k + 1] - zs[k]);
        if (d.Next() < 0.12f) {
          Tree(out.props, mats, c, d.Range(0.8f, 1.3f));
          out.propFootprints.push_back({c, {0.5f, 0.5f}, 3.0f});
          continue;
        }
        glm::vec2 house(std::max(5.0f, plot.x - d.Range(4, 7)), std::max(5.0f, plot.y - d.Range(4, 7)));
        Building(out, mats, c, house, 3.0f * static_cast<float>(d.Int(lot.floorsMin, lot.floorsMax)),
                 Pick(kHouseColors, d), Pick(kRoofColors, d));
      }
  } else if (lot.kind == "warehouses") {
    auto xs = Cuts(lot.min.x, lot.max.x, 36.0f, d);
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
      glm::vec2 c((xs[i] + xs[i + 1]) * 0.5f, mid.y);
      glm::vec2 s(xs[i + 1] - xs[i] - 6.0f, size.y - 10.0f);
      if (s.x < 8 || s.y < 8) continue;
      Building(out, mats, c, s, d.Range(6, 9), Rgb(0.7f, 0.72f, 0.74f), Rgb(0.5f, 0.52f, 0.55f));
    }
  } else if (lot.kind == "park" || lot.kind == "plaza") {
    bool park = lot.kind == "park";
    lawn(park ? mats.grass : mats.pavement, glm::vec4(1.0f));
    for (float x = lot.min.x + 6; x < lot.max.x - 3; x += park ? 11.0f : 16.0f)
      for (float z = lot.min.y + 6; z < lot.max.y - 3; z += park ? 11.0f : 16.0f) {
        glm::vec2 p(x + d.Range(-2.5f, 2.5f), z + d.Range(-2.5f, 2.5f));
        if (park && d.Next() < 0.25f) continue;
        Tree(out.props, mats, p, d.Range(0.8f, 1.4f));
        out.propFootprints.push_back({p, {0.5f, 0.5f}, 3.0f});
      }
  } else if (lot.kind == "field") {
    // Rows of crops in bands of green and straw.
    auto xs = Cuts(lot.min.x, lot.max.x, 30.0f, d);
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
      glm::vec4 c = i % 2 ? Rgb(0.55f, 0.62f, 0.25f) : Rgb(0.72f, 0.66f, 0.35f);
      glm::vec2 a(xs[i], lot.min.y), b(xs[i + 1], lot.max.y);
      out.ground.Add((a + b) * 0.5f, mats.field, MapShapes::Polygon({a, {b.x, a.y}, b, {a.x, b.y}}, 0.02f, 8.0f),
                     glm::mat4(1.0f), c);
    }
  }
}

}  // namespace scenes
