/*
 * Turns one lot of map data into buildings, ground and plants. The lot's seed starts a generator,
 * the lot's kind picks a layout routine, and that routine cuts the rectangle into parcels and
 * calls the builders for single shops, offices or houses. Everything is written through the Output
 * references: meshes to the three batches, solid outlines to the two footprint lists. The
 * generator is handed on by reference, so one added, removed or reordered draw changes whatever
 * the same lot draws afterwards. Ground positions are vec2 whose y holds world z.
 */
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
    // Drops the low 8 bits, which vary least in this kind of generator, and keeps 24, which a
    // float holds exactly. The result lies in [0, 1), since the largest value is 16777215 /
    // 16777216.
    return static_cast<float>((s_ >> 8) & 0xffffff) / 16777216.0f;
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }
  // Both ends are included: Int(2, 5) with a draw of 0.6 gives 2 + int(0.6 * 4) = 4. The min
  // guards the top end, where rounding in the multiplication could otherwise reach b + 1.
  int Int(int a, int b) { return std::min(b, a + static_cast<int>(Next() * static_cast<float>(b - a + 1))); }

 private:
  unsigned s_;
};

glm::vec4 Rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }

const glm::vec4 kShopWalls[] = {Rgb(0.96f, 0.88f, 0.7f),  Rgb(0.92f, 0.66f, 0.52f), Rgb(0.78f, 0.86f, 0.93f),
                                Rgb(0.97f, 0.96f, 0.92f), Rgb(0.7f, 0.86f, 0.74f),  Rgb(0.98f, 0.8f, 0.45f),
                                Rgb(0.9f, 0.75f, 0.8f)};
const glm::vec4 kBoards[] = {Rgb(0.85f, 0.12f, 0.1f), Rgb(0.98f, 0.8f, 0.1f),  Rgb(0.1f, 0.35f, 0.8f),
                             Rgb(0.1f, 0.6f, 0.3f),   Rgb(0.95f, 0.45f, 0.1f), Rgb(0.95f, 0.95f, 0.95f),
                             Rgb(0.55f, 0.15f, 0.6f)};
const glm::vec4 kOfficeWalls[] = {Rgb(0.72f, 0.82f, 0.9f), Rgb(0.9f, 0.9f, 0.9f), Rgb(0.55f, 0.7f, 0.78f),
                                  Rgb(0.85f, 0.8f, 0.7f),  Rgb(0.6f, 0.78f, 0.72f)};
const glm::vec4 kHouseWalls[] = {Rgb(0.98f, 0.95f, 0.85f), Rgb(0.93f, 0.85f, 0.62f), Rgb(0.76f, 0.9f, 0.78f),
                                 Rgb(0.97f, 0.8f, 0.76f),  Rgb(0.8f, 0.87f, 0.97f),  Rgb(0.98f, 0.98f, 0.96f)};
const glm::vec4 kTiles[] = {Rgb(0.72f, 0.33f, 0.2f), Rgb(0.6f, 0.24f, 0.16f), Rgb(0.78f, 0.42f, 0.24f),
                            Rgb(0.45f, 0.45f, 0.48f)};
const glm::vec4 kFlatRoof = Rgb(0.62f, 0.62f, 0.6f);
const glm::vec4 kGlass = Rgb(0.22f, 0.28f, 0.33f);

// The glass of a pane or shop front at `at`: lit by night for about `share` of them. Picked by
// place rather than by the lot's dice, which would change every building after it.
const engine::MaterialPtr& GlassAt(const MapMaterials& mats, glm::vec2 at, float share) {
  // Positions are rounded down to eighths of a metre. They go through a signed integer first
  // because converting a negative float straight to unsigned is undefined.
  uint32_t h = static_cast<uint32_t>(static_cast<int32_t>(std::floor(at.x * 8.0f))) * 2654435761u ^
               static_cast<uint32_t>(static_cast<int32_t>(std::floor(at.y * 8.0f))) * 40503u;
  h = (h ^ (h >> 15)) * 2246822519u;
  h ^= h >> 13;
  // The low ten bits give 0 to 1023. With a share of 0.7 the limit is 716.8, so 717 of the 1024
  // values, about 70 percent, get the lit glass.
  return static_cast<float>(h & 1023u) < share * 1024.0f ? mats.glass : mats.darkGlass;
}

template <size_t N>
glm::vec4 Pick(const glm::vec4 (&list)[N], Dice& d) {
  return list[static_cast<size_t>(d.Int(0, static_cast<int>(N) - 1))];
}

// Splits a span into parcels of about `target` metres.
std::vector<float> Cuts(float from, float to, float target, Dice& d) {
  std::vector<float> cuts{from};
  float len = to - from;
  // A span of 100 m at a target of 9 gives round(11.1) = 11 parcels of 9.09 m. The max keeps one
  // parcel when the span is shorter than half the target.
  int n = std::max(1, static_cast<int>(std::round(len / target)));
  // An inner cut moves by at most 0.15 of a parcel, so the cuts stay in ascending order and
  // parcels keep between 0.7 and 1.3 of the even width. The two ends are not moved, so the parcels
  // cover the span exactly.
  for (int i = 1; i < n; ++i) cuts.push_back(from + len * (static_cast<float>(i) + d.Range(-0.15f, 0.15f)) / n);
  cuts.push_back(to);
  return cuts;
}

// Places boxes on one face of an axis-aligned building. `facing` is the unit axis the face looks
// along; `along` runs across the face, `out` is how far in front of the wall the box's middle is.
struct Face {
  glm::vec2 center, size, facing;
  float depth() const { return facing.x != 0 ? size.x : size.y; }
  float width() const { return facing.x != 0 ? size.y : size.x; }
  glm::vec2 along() const { return {std::abs(facing.y), std::abs(facing.x)}; }
  // Middle of a box `wide` across the face, `thick` deep, centred `offset` along the face.
  glm::vec3 Size(float wide, float height, float thick) const {
    return facing.x != 0 ? glm::vec3(thick, height, wide) : glm::vec3(wide, height, thick);
  }
  // Half the depth reaches the wall and `out` goes on from there. With centre (10, 20), size (8,
  // 14) and facing (0, -1), At(0, 0.25) is (10, 12.75). A negative `out` lands behind the wall
  // line, as for the office name board.
  glm::vec2 At(float offset, float out) const { return center + facing * (depth() * 0.5f + out) + along() * offset; }
};

void Box(MeshBatch& batch, const engine::MaterialPtr& mat, glm::vec2 at, float footY, glm::vec3 size, glm::vec4 color) {
  batch.Add(at, mat, MapShapes::Block({at.x, footY, at.y}, size), glm::mat4(1.0f), color);
}

void WaterTank(MeshBatch& batch, const MapMaterials& mats, glm::vec2 at, float roofY, Dice& d) {
  auto tank = engine::MeshBuilder::Cylinder(0.75f, 1.5f, 10);
  glm::vec4 c = d.Next() < 0.5f ? Rgb(0.2f, 0.42f, 0.8f) : Rgb(0.9f, 0.55f, 0.15f);
  // The cylinder is placed by its middle: 1.6 less half of 1.5 is 0.85, so it rests on top of the
  // 0.85 m stand added below.
  batch.Add(at, mats.roofs, *tank, glm::translate(glm::mat4(1.0f), {at.x, roofY + 1.6f, at.y}), c);
  Box(batch, mats.roofs, at, roofY, {1.4f, 0.85f, 1.4f}, Rgb(0.35f, 0.35f, 0.36f));
}

// A shophouse: a shop on the ground floor behind glass, its board and awning over the pavement,
// rooms with windows above.
void Shophouse(const LotFiller::Output& out, const MapMaterials& mats, Face f, int floors, float floorH, Dice& d) {
  // The ground floor has its own height and the floors above it use floorH: four floors at 3.4 m
  // make 3.6 + 3 * 3.4 = 13.8 m.
  float gf = 3.6f, height = gf + floorH * static_cast<float>(floors - 1);
  glm::vec4 wall = Pick(kShopWalls, d);
  Box(out.buildings, mats.roofs, f.center, 0.0f, {f.size.x, gf, f.size.y}, wall * 0.8f + glm::vec4(0, 0, 0, 0.2f));
  float w = f.width();
  out.buildings.Add(f.center, GlassAt(mats, f.center, 0.7f),
                    MapShapes::Block({f.At(0, 0.03f).x, 0.15f, f.At(0, 0.03f).y}, f.Size(w - 1.2f, gf - 1.2f, 0.06f)),
                    glm::mat4(1.0f), kGlass);
  glm::vec2 board = f.At(0, 0.25f);
  out.buildings.Add(f.center, mats.signs, MapShapes::Block({board.x, gf + 0.1f, board.y}, f.Size(w - 0.4f, 0.9f, 0.4f)),
                    glm::mat4(1.0f), Pick(kBoards, d));
  // A 1.5 m deep slab centred 0.75 m out starts exactly at the wall. Rows sets the walls 0.3 m
  // inside the lot, so the awning reaches 1.2 m past the lot's edge.
  glm::vec2 awning = f.At(0, 0.75f);
  out.buildings.Add(f.center, mats.roofs, MapShapes::Block({awning.x, gf - 0.35f, awning.y}, f.Size(w, 0.12f, 1.5f)),
                    glm::mat4(1.0f), Pick(kBoards, d) * 0.7f + glm::vec4(0.2f, 0.2f, 0.2f, 0.3f));
  // With one floor the height equals the ground floor's, which leaves no upper wall to carry
  // windows.
  if (floors > 1)
    out.buildings.Add(f.center, mats.windows,
                      MapShapes::Walls(f.center, f.size, height, 3.5f, floorH, gf, MapShapes::WallUvOrigin(f.center)),
                      glm::mat4(1.0f), wall);
  LotFiller::Footprint footprint{f.center, f.size, height};
  if (d.Next() < 0.3f) {
    bool ridgeAlong = f.facing.x == 0;
    out.buildings.Add(f.center, mats.roofs, MapShapes::Gable(f.center, f.size, height, 2.2f, ridgeAlong, 0.4f),
                      glm::mat4(1.0f), Pick(kTiles, d));
    // Must match the rise and eaves given to Gable above, so that the footprint describes the roof
    // that is drawn.
    footprint.roofRise = 2.2f;
    footprint.eaves = 0.4f;
  } else {
    Box(out.buildings, mats.roofs, f.center, height, {f.size.x + 0.3f, 0.35f, f.size.y + 0.3f}, kFlatRoof);
    if (d.Next() < 0.5f) WaterTank(out.buildings, mats, f.center - f.facing * (f.depth() * 0.25f), height + 0.35f, d);
  }
  out.footprints.push_back(footprint);
}

// An office block: windows all the way up, sometimes a narrower tower on top and a lit name
// board on the roof.
void Office(const LotFiller::Output& out, const MapMaterials& mats, Face f, int floors, float floorH, Dice& d) {
  float height = floorH * static_cast<float>(floors);
  glm::vec4 wall = Pick(kOfficeWalls, d);
  out.buildings.Add(f.center, mats.windows,
                    MapShapes::Walls(f.center, f.size, height, 3.5f, floorH, 0.0f, MapShapes::WallUvOrigin(f.center)),
                    glm::mat4(1.0f), wall);
  Box(out.buildings, mats.roofs, f.center, height, {f.size.x + 0.4f, 0.5f, f.size.y + 0.4f}, kFlatRoof);
  // `top` follows the highest roof built so far. Eight floors of 3.6 m give 28.8 and a top of
  // 29.3; a tower of three floors raises it to 40.1 and its slab to 40.5, where the rooftop box
  // then stands.
  float top = height + 0.5f;
  if (floors >= 6 && d.Next() < 0.5f) {
    glm::vec2 tower = f.size * 0.62f;
    float extra = floorH * static_cast<float>(d.Int(2, 5));
    out.buildings.Add(
        f.center, mats.windows,
        MapShapes::Walls(f.center, tower, top + extra, 3.5f, floorH, top, MapShapes::WallUvOrigin(f.center)),
        glm::mat4(1.0f), wall * 0.92f + glm::vec4(0, 0, 0, 0.08f));
    top += extra;
    Box(out.buildings, mats.roofs, f.center, top, {tower.x + 0.3f, 0.4f, tower.y + 0.3f}, kFlatRoof);
    top += 0.4f;
  }
  Box(out.buildings, mats.roofs, f.center + f.facing * (-f.depth() * 0.15f), top, {3.0f, 2.4f, 3.0f}, Rgb(0.55f, 0.55f, 0.56f));
  if (d.Next() < 0.45f) {
    // Set 0.6 m behind the wall line and, below, at the main roof's height rather than `top`, so
    // it stays at the street edge with or without a tower.
    glm::vec2 board = f.At(0, -0.6f);
    out.buildings.Add(f.center, mats.signs,
                      MapShapes::Block({board.x, height + 0.5f, board.y}, f.Size(std::min(f.width() - 2.0f, 14.0f), 2.2f, 0.4f)),
                      glm::mat4(1.0f), Pick(kBoards, d));
  }
  // A glass lobby at the street.
  glm::vec2 lobby = f.At(0, 0.03f);
  // Rows builds nothing narrower than 4 m, so taking 2 m off the width still leaves a lobby of at
  // least 2 m.
  out.buildings.Add(f.center, GlassAt(mats, f.center, 0.8f),
                    MapShapes::Block({lobby.x, 0.0f, lobby.y}, f.Size(std::min(8.0f, f.width() - 2.0f), 3.0f, 0.08f)),
                    glm::mat4(1.0f), kGlass);
  out.footprints.push_back({f.center, f.size, height});
}

// A house: painted walls, a few windows and a door on the street side, a tiled gable roof.
void House(const LotFiller::Output& out, const MapMaterials& mats, Face f, int floors, Dice& d) {
  const float floorH = 3.0f;
  float height = floorH * static_cast<float>(floors);
  Box(out.buildings, mats.roofs, f.center, 0.0f, {f.size.x, height, f.size.y}, Pick(kHouseWalls, d));
  float w = f.width();
  for (int fl = 0; fl < floors; ++fl) {
    float y = fl * floorH + 1.0f;
    // Windows sit at 0.27 of the width to either side of the middle. On the narrowest house, 5 m,
    // the inner edge is 1.35 - 0.65 = 0.7 m out, past the door's 0.5 m.
    for (int s = -1; s <= 1; s += 2) {
      glm::vec2 at = f.At(s * w * 0.27f, 0.03f);
      // The pane's own position is hashed, without its height, so windows above one another on
      // different floors are lit or dark together.
      out.buildings.Add(f.center, GlassAt(mats, at, 0.45f),
                        MapShapes::Block({at.x, y, at.y}, f.Size(1.3f, 1.2f, 0.06f)), glm::mat4(1.0f), kGlass);
    }
    // One window on each side wall.
    for (int s = -1; s <= 1; s += 2) {
      // Turning the face by a quarter lets the same helpers serve the side walls: depth() now
      // gives the house's extent along the street, so At lands on the side wall.
      Face side{f.center, f.size, f.along() * static_cast<float>(s)};
      glm::vec2 at = side.At(0, 0.03f);
      out.buildings.Add(f.center, GlassAt(mats, at, 0.45f),
                        MapShapes::Block({at.x, y, at.y}, side.Size(1.1f, 1.1f, 0.06f)), glm::mat4(1.0f), kGlass);
    }
  }
  glm::vec2 door = f.At(0, 0.04f);
  Box(out.buildings, mats.roofs, door, 0.0f, f.Size(1.0f, 2.1f, 0.08f), Rgb(0.4f, 0.26f, 0.16f));
  glm::vec2 porch = f.At(0, 0.9f);
  Box(out.buildings, mats.roofs, porch, 2.4f, f.Size(std::min(w - 1.0f, 3.5f), 0.1f, 1.8f), Pick(kTiles, d));
  float rise = 1.2f + 0.12f * std::min(f.size.x, f.size.y);
  out.buildings.Add(f.center, mats.roofs, MapShapes::Gable(f.center, f.size, height, rise, f.facing.x == 0, 0.5f),
                    glm::mat4(1.0f), Pick(kTiles, d));
  out.footprints.push_back({f.center, f.size, height, rise, 0.5f});
}

// Covers the rectangle from `a`, the corner with the smaller x and z, to `b`, the larger one, so
// that its outline turns the same way as the other polygons here. Its height of 0.02 puts it above
// the paving of Rows at 0.01 and under the park paths at 0.04 and 0.05, so overlapping ground does
// not flicker.
void Lawn(const LotFiller::Output& out, glm::vec2 a, glm::vec2 b, const engine::MaterialPtr& m,
          glm::vec4 color = glm::vec4(1.0f)) {
  out.ground.Add((a + b) * 0.5f, m, MapShapes::Polygon({a, {b.x, a.y}, b, {a.x, b.y}}, 0.02f, 8.0f), glm::mat4(1.0f), color);
}

// Lines the lot's edge with buildings that face outwards. For an 80 by 50 m shop lot with depth
// 14, the two rows along x take 14 m each, the side rows fill the 22 m between, and 52 by 22 m is
// left as courtyard. On a lot 30 m across, a depth of 20 is cut to 15, the opposite rows meet back
// to back and nothing is left inside.
void Rows(const MapData::Lot& lot, const MapMaterials& mats, const LotFiller::Output& out, Dice& d, float frontage,
          float depth, float floorH, bool office) {
  glm::vec2 size = lot.max - lot.min;
  // Lots too small for a courtyard are built over whole.
  depth = std::min(depth, std::min(size.x, size.y) * 0.5f);
  const float gap = 0.6f;
  // Shops and offices stand on paving right up to the sidewalk.
  out.ground.Add((lot.min + lot.max) * 0.5f, mats.pavement,
                 MapShapes::Polygon({lot.min, {lot.max.x, lot.min.y}, lot.max, {lot.min.x, lot.max.y}}, 0.01f, 4.0f),
                 glm::mat4(1.0f), glm::vec4(0.85f, 0.84f, 0.8f, 1.0f));
  auto build = [&](glm::vec2 c, glm::vec2 s, glm::vec2 facing) {
    Face f{c, s, facing};
    int floors = d.Int(lot.floorsMin, lot.floorsMax);
    if (office) Office(out, mats, f, floors, floorH, d);
    else Shophouse(out, mats, f, floors, floorH, d);
  };
  // The rows along min z and max z run the full width; those along min x and max x fill between.
  for (int side = 0; side < 2; ++side) {
    float z0 = side == 0 ? lot.min.y : lot.max.y - depth;
    auto cuts = Cuts(lot.min.x, lot.max.x, frontage, d);
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
      float w = cuts[i + 1] - cuts[i] - gap;
      // A parcel under 4 m after the gap stays bare paving; the shop and office fronts subtract
      // fixed margins and need that width.
      if (w < 4) continue;
      build({(cuts[i] + cuts[i + 1]) * 0.5f, z0 + depth * 0.5f}, {w, depth - gap}, {0.0f, side == 0 ? -1.0f : 1.0f});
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
      build({x0 + depth * 0.5f, (cuts[i] + cuts[i + 1]) * 0.5f}, {depth - gap, w}, {side == 0 ? -1.0f : 1.0f, 0.0f});
    }
  }
  // The courtyard behind: a lawn with a tree or two.
  glm::vec2 a(lot.min.x + depth, inner0), b(lot.max.x - depth, inner1);
  // A lot 28 m wide and 60 m long passes the earlier test, but two 14 m rows use up its whole
  // width, so x is tested here too.
  if (b.x - a.x > 6 && b.y - a.y > 6) {
    Lawn(out, a, b, mats.grass);
    LotFiller::Tree(out.props, mats, (a + b) * 0.5f, d.Range(0.8f, 1.2f));
  }
}

// The side of the lot nearest to p, as the unit axis pointing out of the lot.
glm::vec2 NearestEdge(const MapData::Lot& lot, glm::vec2 p) {
  float dx0 = p.x - lot.min.x, dx1 = lot.max.x - p.x, dz0 = p.y - lot.min.y, dz1 = lot.max.y - p.y;
  float m = std::min({dx0, dx1, dz0, dz1});
  // `m` is a copy of one of the four distances, so exact comparison works. On a tie the z sides
  // win: a point 8 m from both min x and min z gets (0, -1).
  if (m == dz0) return {0, -1};
  if (m == dz1) return {0, 1};
  if (m == dx0) return {-1, 0};
  return {1, 0};
}

void Houses(const MapData::Lot& lot, const MapMaterials& mats, const LotFiller::Output& out, Dice& d) {
  Lawn(out, lot.min, lot.max, mats.grass);
  auto xs = Cuts(lot.min.x, lot.max.x, 16.0f, d), zs = Cuts(lot.min.y, lot.max.y, 16.0f, d);
  for (size_t i = 0; i + 1 < xs.size(); ++i)
    for (size_t k = 0; k + 1 < zs.size(); ++k) {
      glm::vec2 c((xs[i] + xs[i + 1]) * 0.5f, (zs[k] + zs[k + 1]) * 0.5f);
      glm::vec2 plot(xs[i + 1] - xs[i], zs[k + 1] - zs[k]);
      if (d.Next() < 0.14f) {
        LotFiller::Tree(out.props, mats, c, d.Range(0.8f, 1.3f));
        out.propFootprints.push_back({c, {0.5f, 0.5f}, 3.0f});
        continue;
      }
      // A 16 m plot gives a house of 9 to 12 m a side. The minimum of 5 m holds on small plots,
      // and the window spacing in House relies on it.
      glm::vec2 house(std::max(5.0f, plot.x - d.Range(4, 7)), std::max(5.0f, plot.y - d.Range(4, 7)));
      glm::vec2 facing = NearestEdge(lot, c);
      // Front gardens: the house sits back from the street side of its plot.
      glm::vec2 shift = -facing * std::min(1.5f, (glm::dot(glm::abs(facing), plot - house)) * 0.25f);
      // `shift` moves the house away from the street by a quarter of the spare length, at most 1.5
      // m: with 4 m spare it is 1 m, with 7 m the cap applies.
      House(out, mats, Face{c + shift, house, facing}, d.Int(lot.floorsMin, lot.floorsMax), d);
      // A tree in some front gardens.
      if (d.Next() < 0.35f) {
        // The dot products with absolute axes pick out one component: the plot's length towards
        // the street, then the house's width across it. On a 16 m plot the tree stands 6.2 m from
        // the centre, 1.8 m inside the street edge, and off to one side so the door stays clear.
        glm::vec2 t = c + facing * (glm::dot(glm::abs(facing), plot) * 0.5f - 1.8f) +
                      glm::vec2(std::abs(facing.y), std::abs(facing.x)) * (glm::dot(glm::vec2(std::abs(facing.y), std::abs(facing.x)), house) * 0.35f);
        LotFiller::Tree(out.props, mats, t, d.Range(0.6f, 0.9f));
        out.propFootprints.push_back({t, {0.4f, 0.4f}, 3.0f});
      }
    }
}

void Warehouses(const MapData::Lot& lot, const MapMaterials& mats, const LotFiller::Output& out, Dice& d) {
  Lawn(out, lot.min, lot.max, mats.concrete);
  // Sheds of about 36 by 40 m with yards between them.
  auto xs = Cuts(lot.min.x, lot.max.x, 36.0f, d), zs = Cuts(lot.min.y, lot.max.y, 44.0f, d);
  for (size_t i = 0; i + 1 < xs.size(); ++i)
    for (size_t k = 0; k + 1 < zs.size(); ++k) {
      glm::vec2 c((xs[i] + xs[i + 1]) * 0.5f, (zs[k] + zs[k + 1]) * 0.5f);
      // The cuts lie about 36 and 44 m apart; taking off 6 and 10 m leaves a typical shed of 30 by
      // 34 m, and the removed strips form the yards.
      glm::vec2 s(xs[i + 1] - xs[i] - 6.0f, zs[k + 1] - zs[k] - 10.0f);
      if (s.x < 8 || s.y < 8) continue;
      float h = d.Range(6, 9);
      Box(out.buildings, mats.roofs, c, 0.0f, {s.x, h, s.y}, Rgb(0.78f, 0.79f, 0.8f));
      out.buildings.Add(c, mats.roofs, MapShapes::Gable(c, s, h, 2.0f, s.x > s.y, 0.4f), glm::mat4(1.0f),
                        d.Next() < 0.5f ? Rgb(0.35f, 0.5f, 0.65f) : Rgb(0.6f, 0.62f, 0.64f));
      // Loading doors on both long sides.
      for (int side = -1; side <= 1; side += 2) {
        // The long sides run along z when s.y is the larger, and their faces then look along x.
        Face f{c, s, s.x < s.y ? glm::vec2(static_cast<float>(side), 0) : glm::vec2(0, static_cast<float>(side))};
        glm::vec2 at = f.At(0, 0.05f);
        Box(out.buildings, mats.roofs, at, 0.0f, f.Size(5.0f, 4.5f, 0.1f), Rgb(0.4f, 0.42f, 0.45f));
      }
      out.footprints.push_back({c, s, h, 2.0f, 0.4f});
    }
}

// A mosque: a white prayer hall under a green dome, a minaret at one corner, in its own yard.
void Mosque(const MapData::Lot& lot, const MapMaterials& mats, const LotFiller::Output& out, Dice& d) {
  glm::vec2 size = lot.max - lot.min, mid = (lot.min + lot.max) * 0.5f;
  Lawn(out, lot.min, lot.max, mats.pavement);
  float side = std::clamp(std::min(size.x, size.y) * 0.5f, 12.0f, 28.0f), h = 8.0f;
  glm::vec4 wall = Rgb(0.97f, 0.96f, 0.9f);
  Box(out.buildings, mats.roofs, mid, 0.0f, {side, h, side}, wall);
  Box(out.buildings, mats.roofs, mid, h, {side + 0.6f, 0.5f, side + 0.6f}, Rgb(0.15f, 0.5f, 0.35f));
  auto dome = engine::MeshBuilder::Sphere(side * 0.33f, 14, 10);
  glm::vec4 domeColor = d.Next() < 0.7f ? Rgb(0.12f, 0.52f, 0.34f) : Rgb(0.85f, 0.7f, 0.25f);
  // The sphere's middle lies on top of the roof slab, so just its upper half shows as a dome.
  out.buildings.Add(mid, mats.roofs, *dome, glm::translate(glm::mat4(1.0f), {mid.x, h + 0.5f, mid.y}), domeColor);
  for (int s = 0; s < 4; ++s) {
    glm::vec2 facing = s == 0 ? glm::vec2(0, -1) : s == 1 ? glm::vec2(0, 1) : s == 2 ? glm::vec2(-1, 0) : glm::vec2(1, 0);
    Face f{mid, {side, side}, facing};
    for (int k = -1; k <= 1; ++k) {
      glm::vec2 at = f.At(k * side * 0.28f, 0.03f);
      out.buildings.Add(mid, mats.glass, MapShapes::Block({at.x, 1.2f, at.y}, f.Size(1.6f, 3.6f, 0.06f)), glm::mat4(1.0f),
                        kGlass);
    }
  }
  glm::vec2 corner = mid + glm::vec2(side * 0.5f + 3.0f, side * 0.5f + 3.0f);
  // On a 40 m square lot the minaret stands 13 m from the middle, within the limit of 18. On a 20
  // m lot the hall is 12 m, 9 exceeds the limit of 8, and the minaret moves in to the hall's own
  // corner.
  if (corner.x > lot.max.x - 2 || corner.y > lot.max.y - 2) corner = mid + glm::vec2(side * 0.5f, side * 0.5f);
  auto tower = engine::MeshBuilder::Cylinder(1.1f, 22.0f, 10);
  out.buildings.Add(corner, mats.roofs, *tower, glm::translate(glm::mat4(1.0f), {corner.x, 11.0f, corner.y}), wall);
  auto cap = engine::MeshBuilder::Sphere(1.4f, 10, 8);
  out.buildings.Add(corner, mats.roofs, *cap, glm::translate(glm::mat4(1.0f), {corner.x, 22.3f, corner.y}), domeColor);
  Box(out.buildings, mats.signs, corner, 19.5f, {2.5f, 0.5f, 2.5f}, Rgb(0.95f, 0.95f, 0.8f));
  out.footprints.push_back({mid, {side, side}, h});
  out.footprints.push_back({corner, {2.2f, 2.2f}, 22.0f});
}

// A lawn with paths crossing it, trees and benches along the paths.
void Park(const MapData::Lot& lot, const MapMaterials& mats, const LotFiller::Output& out, Dice& d) {
  glm::vec2 mid = (lot.min + lot.max) * 0.5f;
  Lawn(out, lot.min, lot.max, mats.grass);
  out.ground.Add(mid, mats.pavement, MapShapes::Polygon({{lot.min.x, mid.y - 1.5f}, {lot.max.x, mid.y - 1.5f}, {lot.max.x, mid.y + 1.5f}, {lot.min.x, mid.y + 1.5f}}, 0.04f, 4.0f),
                 glm::mat4(1.0f));
  // The second path lies 0.01 m higher than the first so that their shared square at the crossing
  // does not flicker.
  out.ground.Add(mid, mats.pavement, MapShapes::Polygon({{mid.x - 1.5f, lot.min.y}, {mid.x + 1.5f, lot.min.y}, {mid.x + 1.5f, lot.max.y}, {mid.x - 1.5f, lot.max.y}}, 0.05f, 4.0f),
                 glm::mat4(1.0f));
  for (float x = lot.min.x + 6; x < lot.max.x - 3; x += 11.0f)
    for (float z = lot.min.y + 6; z < lot.max.y - 3; z += 11.0f) {
      glm::vec2 p(x + d.Range(-2.5f, 2.5f), z + d.Range(-2.5f, 2.5f));
      // Keeps trunks 2 m off the edge of both 3 m paths. The draw comes last in the condition, so
      // spots near a path take none, and about a quarter of the others stay empty.
      if (std::abs(p.x - mid.x) < 3.5f || std::abs(p.y - mid.y) < 3.5f || d.Next() < 0.25f) continue;
      LotFiller::Tree(out.props, mats, p, d.Range(0.8f, 1.4f));
      out.propFootprints.push_back({p, {0.5f, 0.5f}, 3.0f});
    }
  auto seat = engine::MeshBuilder::Box({1.8f, 0.5f, 0.5f}, {0, 0.25f, 0});
  // Benches come in pairs either side of the crossing. In a park 60 m wide the limit is 27, so t
  // is 8 and 22 and four benches are placed.
  for (float t = 8.0f; t < (lot.max.x - lot.min.x) * 0.5f - 3.0f; t += 14.0f)
    for (int s = -1; s <= 1; s += 2) {
      glm::vec2 p(mid.x + s * t, mid.y + 2.6f);
      out.props.Add(p, mats.props, *seat, glm::translate(glm::mat4(1.0f), {p.x, 0, p.y}), Rgb(0.55f, 0.38f, 0.22f));
      out.propFootprints.push_back({p, {1.8f, 0.5f}, 0.5f});
    }
}

// Paving with trees in planters round a monument in the middle.
void Plaza(const MapData::Lot& lot, const MapMaterials& mats, const LotFiller::Output& out, Dice& d) {
  glm::vec2 mid = (lot.min + lot.max) * 0.5f;
  Lawn(out, lot.min, lot.max, mats.pavement);
  for (float x = lot.min.x + 6; x < lot.max.x - 3; x += 16.0f)
    for (float z = lot.min.y + 6; z < lot.max.y - 3; z += 16.0f) {
      glm::vec2 p(x + d.Range(-1.0f, 1.0f), z + d.Range(-1.0f, 1.0f));
      if (glm::distance(p, mid) < 12.0f) continue;
      Box(out.props, mats.props, p, 0.0f, {2.0f, 0.5f, 2.0f}, Rgb(0.6f, 0.58f, 0.55f));
      LotFiller::Tree(out.props, mats, p, d.Range(0.8f, 1.1f));
      // The planter is the solid part here, so the footprint has its size and height and not the
      // trunk's.
      out.propFootprints.push_back({p, {2.0f, 2.0f}, 0.5f});
    }
  Box(out.buildings, mats.roofs, mid, 0.0f, {8.0f, 1.2f, 8.0f}, Rgb(0.7f, 0.68f, 0.64f));
  Box(out.buildings, mats.roofs, mid, 1.2f, {3.0f, 2.0f, 3.0f}, Rgb(0.85f, 0.84f, 0.8f));
  auto spire = engine::MeshBuilder::Cylinder(0.9f, 16.0f, 8);
  // The parts are stacked: base to 1.2 m, block to 3.2, spire from 3.2 to 19.2 about its middle at
  // 11.2, and a sphere at 19.8 that covers the spire's tip.
  out.buildings.Add(mid, mats.roofs, *spire, glm::translate(glm::mat4(1.0f), {mid.x, 11.2f, mid.y}), Rgb(0.95f, 0.94f, 0.9f));
  auto flame = engine::MeshBuilder::Sphere(1.3f, 10, 8);
  out.buildings.Add(mid, mats.signs, *flame, glm::translate(glm::mat4(1.0f), {mid.x, 19.8f, mid.y}), Rgb(0.95f, 0.78f, 0.2f));
  out.footprints.push_back({mid, {8.0f, 8.0f}, 3.2f});
}

// Rice paddies and dry fields in bands, with a farmer's hut here and there.
void Field(const MapData::Lot& lot, const MapMaterials& mats, const LotFiller::Output& out, Dice& d) {
  auto xs = Cuts(lot.min.x, lot.max.x, 30.0f, d);
  for (size_t i = 0; i + 1 < xs.size(); ++i) {
    glm::vec4 c = i % 2 ? Rgb(0.45f, 0.68f, 0.25f) : d.Next() < 0.5f ? Rgb(0.72f, 0.66f, 0.35f) : Rgb(0.38f, 0.6f, 0.3f);
    Lawn(out, {xs[i], lot.min.y}, {xs[i + 1], lot.max.y}, mats.field, c);
    // More than 20 m of length leaves at least 4 m of choice for the hut once 8 m are kept free at
    // each end.
    if (d.Next() < 0.2f && lot.max.y - lot.min.y > 20) {
      glm::vec2 hut((xs[i] + xs[i + 1]) * 0.5f, d.Range(lot.min.y + 8, lot.max.y - 8));
      Box(out.buildings, mats.roofs, hut, 0.0f, {3.0f, 2.2f, 3.0f}, Rgb(0.6f, 0.48f, 0.3f));
      out.buildings.Add(hut, mats.roofs, MapShapes::Gable(hut, {3.0f, 3.0f}, 2.2f, 1.3f, true, 0.4f), glm::mat4(1.0f),
                        Rgb(0.5f, 0.42f, 0.25f));
      out.footprints.push_back({hut, {3.0f, 3.0f}, 2.2f});
    }
  }
}

}  // namespace

// Adds geometry only; a caller that wants the trunk to be solid must push a footprint itself. At
// scale 1 the trunk ends at 2.6 m and the crown spans 1.9 to 5.3, so it hides the trunk's top.
void LotFiller::Tree(MeshBatch& batch, const MapMaterials& mats, glm::vec2 p, float scale) {
  auto trunk = engine::MeshBuilder::Cylinder(0.18f * scale, 2.6f * scale, 6);
  auto crown = engine::MeshBuilder::Sphere(1.7f * scale, 8, 6);
  batch.Add(p, mats.props, *trunk, glm::translate(glm::mat4(1.0f), {p.x, 1.3f * scale, p.y}), Rgb(0.4f, 0.28f, 0.18f));
  // Two greens so a row of trees does not look stamped out.
  bool dark = static_cast<int>(std::floor(p.x * 0.37f + p.y * 0.61f)) % 2 == 0;
  batch.Add(p, mats.props, *crown, glm::translate(glm::mat4(1.0f), {p.x, 3.6f * scale, p.y}),
            dark ? Rgb(0.18f, 0.42f, 0.17f) : Rgb(0.26f, 0.52f, 0.2f));
}

// `out` is passed by value, but its members are references, so the caller's batches and lists are
// filled. Each lot gets its own generator, so editing one lot leaves the others alone. A kind not
// listed here adds nothing. Rows receives frontage, row depth and floor height: 9, 14 and 3.4 m
// for shops, 22, 20 and 3.6 m for offices.
void LotFiller::Fill(const MapData::Lot& lot, const MapMaterials& mats, Output out) {
  Dice d(lot.seed);
  if (lot.kind == "shops") Rows(lot, mats, out, d, 9.0f, 14.0f, 3.4f, false);
  else if (lot.kind == "offices") Rows(lot, mats, out, d, 22.0f, 20.0f, 3.6f, true);
  else if (lot.kind == "houses") Houses(lot, mats, out, d);
  else if (lot.kind == "warehouses") Warehouses(lot, mats, out, d);
  else if (lot.kind == "mosque") Mosque(lot, mats, out, d);
  else if (lot.kind == "park") Park(lot, mats, out, d);
  else if (lot.kind == "plaza") Plaza(lot, mats, out, d);
  else if (lot.kind == "field") Field(lot, mats, out, d);
}

}  // namespace scenes
