/*
 * Builds meshes from formulas and outlines, and joins finished ones into a single mesh. Curved and
 * flat shapes sample a position and a normal function over a grid, while boxes, end caps and walls
 * lay down their own corners. Either way one helper settles the winding of a shape's triangles
 * from a wanted direction, reading positions already in the mesh, so vertices must go in before
 * the triangles that use them. Builders finish with MarkChanged, so the bounds fit what was added.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

constexpr float kPi = glm::pi<float>();

// Position, normal and uv are pushed together, so the three lists stay equally long and the
// returned index fits all of them.
uint32_t AddVertex(Mesh& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
  m.vertices.push_back(p);
  m.normals.push_back(n);
  m.uv.push_back(uv);
  return static_cast<uint32_t>(m.vertices.size() - 1);
}

// Adds the triangle a, b, c, flipping it if needed so its face points along `outward`.
void AddTriangleFacing(Mesh& m, uint32_t a, uint32_t b, uint32_t c, glm::vec3 outward) {
  // Only the sign of the comparison with `outward` counts, so callers may pass a direction of any
  // length, such as a sum of normals.
  glm::vec3 n = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
  if (glm::dot(n, outward) < 0.0f) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

// A grid of (cols+1) × (rows+1) vertices from `at(u, v)` (u, v in 0..1), triangulated to face
// outward (the normal function decides which way that is).
template <class PosFn, class NormFn>
void AddGrid(Mesh& m, int cols, int rows, PosFn at, NormFn normal, glm::vec2 uvScale = glm::vec2(1.0f)) {
  // Counting from what the mesh already holds lets Cylinder and Capsule put several pieces into
  // one mesh.
  uint32_t base = static_cast<uint32_t>(m.vertices.size());
  // Both loops include the end value, so on a closed shape the columns u = 0 and u = 1 are
  // separate vertices in the same place, and the uv can reach its full value at the seam instead
  // of jumping back to 0. A grid of 16 by 1 cells has 17 × 2 = 34 vertices.
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= cols; ++c) {
      float u = static_cast<float>(c) / cols, v = static_cast<float>(r) / rows;
      AddVertex(m, at(u, v), normal(u, v), glm::vec2(u, v) * uvScale);
    }
  auto idx = [&](int c, int r) { return base + static_cast<uint32_t>(r * (cols + 1) + c); };
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      uint32_t a = idx(c, r), b = idx(c + 1, r), d = idx(c, r + 1), e = idx(c + 1, r + 1);
      glm::vec3 out = m.normals[a] + m.normals[b] + m.normals[d] + m.normals[e];
      // Degenerate triangles at poles are harmless; their area is zero.
      AddTriangleFacing(m, a, b, e, out);
      AddTriangleFacing(m, a, e, d, out);
    }
}

// Shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one. The square
// (0,0), (1,0), (1,1), (0,1) gives 1; the same corners backwards give -1.
float SignedArea(const std::vector<glm::vec2>& p) {
  float a = 0.0f;
  for (size_t i = 0; i < p.size(); ++i) {
    const glm::vec2& u = p[i];
    const glm::vec2& w = p[(i + 1) % p.size()];
    a += u.x * w.y - w.x * u.y;
  }
  return a * 0.5f;
}

// Works for either winding: a point is outside only when it lies left of one edge and right of
// another. A point exactly on the border counts as inside, so Triangulate does not cut an ear that
// touches another corner.
bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  auto side = [](glm::vec2 o, glm::vec2 u, glm::vec2 w) { return (u.x - o.x) * (w.y - o.y) - (u.y - o.y) * (w.x - o.x); };
  float d1 = side(p, a, b), d2 = side(p, b, c), d3 = side(p, c, a);
  bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

// Ear clipping of a simple polygon wound counter-clockwise in (x, z); returns index triples.
std::vector<uint32_t> Triangulate(const std::vector<glm::vec2>& poly) {
  std::vector<uint32_t> out;
  std::vector<uint32_t> left(poly.size());
  for (size_t i = 0; i < poly.size(); ++i) left[i] = static_cast<uint32_t>(i);
  size_t guard = 0;
  while (left.size() > 3 && guard++ < poly.size() * poly.size()) {
    bool clipped = false;
    for (size_t i = 0; i < left.size(); ++i) {
      uint32_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i], ic = left[(i + 1) % left.size()];
      glm::vec2 a = poly[ia], b = poly[ib], c = poly[ic];
      // Zero is turned away too, so a corner in the middle of a straight edge is not cut off as a
      // triangle without area.
      if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) <= 0.0f) continue;  // reflex corner
      bool empty = true;
      for (uint32_t j : left)
        if (j != ia && j != ib && j != ic && InTriangle(poly[j], a, b, c)) {
          empty = false;
          break;
        }
      if (!empty) continue;
      out.insert(out.end(), {ia, ib, ic});
      // Only the working list shrinks; `out` holds indices into `poly`, which Extrude shifts to
      // its cap vertices. The search then starts over, because both neighbours now have a new
      // angle.
      left.erase(left.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not a simple polygon; cap what is left as a fan below
  }
  // Normally three corners are left and this adds the last triangle: an outline of 6 corners gives
  // 3 ears and this one, 4 in all.
  for (size_t i = 1; i + 1 < left.size(); ++i) out.insert(out.end(), {left[0], left[i], left[i + 1]});
  return out;
}

}  // namespace

MeshPtr MeshBuilder::Box(const glm::vec3& size, const glm::vec3& center) {
  auto m = std::make_shared<Mesh>("Box");
  glm::vec3 h = size * 0.5f;
  // Each face: normal, and two in-plane axes (u, v) spanning it.
  const glm::vec3 faces[6][3] = {
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const auto& f : faces) {
    glm::vec3 n = f[0], u = f[1], v = f[2];
    uint32_t base = static_cast<uint32_t>(m->vertices.size());
    const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // Each corner is found on a cube from -1 to 1 and then scaled per axis by the half size. For
    // size (2, 4, 6) the first corner of the +X face is (1, -1, -1) * (1, 2, 3) = (1, -2, -3),
    // with uv (0, 0).
    for (auto c : corners) AddVertex(*m, center + (n + u * c.x + v * c.y) * h, n, c * 0.5f + 0.5f);
    AddTriangleFacing(*m, base, base + 1, base + 2, n);
    AddTriangleFacing(*m, base, base + 2, base + 3, n);
  }
  m->MarkChanged();
  return m;
}

MeshPtr MeshBuilder::Plane(float width, float depth, int segX, int segZ, glm::vec2 uvTiles) {
  auto m = std::make_shared<Mesh>("Plane");
  // AddGrid divides by the cell counts, so zero or negative counts are raised to one.
  segX = std::max(1, segX);
  segZ = std::max(1, segZ);
  AddGrid(
      *m, segX, segZ, [&](float u, float v) { return glm::vec3((u - 0.5f) * width, 0.0f, (v - 0.5f) * depth); },
      [](float, float) { return glm::vec3(0, 1, 0); }, uvTiles);
  m->MarkChanged();
  return m;
}

MeshPtr MeshBuilder::Quad(float width, float height) {
  auto m = std::make_shared<Mesh>("Quad");
  AddGrid(
      *m, 1, 1, [&](float u, float v) { return glm::vec3((u - 0.5f) * width, (v - 0.5f) * height, 0.0f); },
      [](float, float) { return glm::vec3(0, 0, -1); });
  m->MarkChanged();
  return m;
}

MeshPtr MeshBuilder::Cylinder(float radius, float height, int segments) {
  auto m = std::make_shared<Mesh>("Cylinder");
  segments = std::max(3, segments);
  float h = height * 0.5f;
  AddGrid(
      *m, segments, 1,
      [&](float u, float v) {
        float a = u * 2.0f * kPi;
        return glm::vec3(std::cos(a) * radius, (v - 0.5f) * height, std::sin(a) * radius);
      },
      [&](float u, float) {
        float a = u * 2.0f * kPi;
        return glm::vec3(std::cos(a), 0.0f, std::sin(a));
      });
  // The caps get rim vertices of their own: those of the wall have sideways normals, and sharing
  // them would shade the sharp edge as if it were round.
  for (float side : {1.0f, -1.0f}) {
    glm::vec3 n(0, side, 0);
    uint32_t centre = AddVertex(*m, glm::vec3(0, h * side, 0), n, glm::vec2(0.5f));
    for (int i = 0; i <= segments; ++i) {
      float a = static_cast<float>(i) / segments * 2.0f * kPi;
      AddVertex(*m, glm::vec3(std::cos(a) * radius, h * side, std::sin(a) * radius), n,
                glm::vec2(std::cos(a), std::sin(a)) * 0.5f + 0.5f);
    }
    // The rim follows the centre directly and repeats its first point at the end, so the last
    // triangle needs no wrapping back.
    for (int i = 0; i < segments; ++i)
      AddTriangleFacing(*m, centre, centre + 1 + i, centre + 2 + i, n);
  }
  m->MarkChanged();
  return m;
}

MeshPtr MeshBuilder::Sphere(float radius, int longitude, int latitude) {
  auto m = std::make_shared<Mesh>("Sphere");
  longitude = std::max(3, longitude);
  // With a single band both rows would sit on the poles and the sphere would have no surface.
  latitude = std::max(2, latitude);
  auto dir = [](float u, float v) {
    float lon = u * 2.0f * kPi, lat = (v - 0.5f) * kPi;
    return glm::vec3(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
  };
  // On a sphere round the origin the unit direction is also the normal, so one function serves for
  // both.
  AddGrid(*m, longitude, latitude, [&](float u, float v) { return dir(u, v) * radius; }, dir);
  m->MarkChanged();
  return m;
}

MeshPtr MeshBuilder::Capsule(float radius, float height, int segments) {
  auto m = std::make_shared<Mesh>("Capsule");
  segments = std::max(3, segments);
  // Distance from the middle to the centre of each round end. Radius 0.2 and height 1 give 0.3,
  // which puts the tips at 0.5 either way. A height below twice the radius gives 0, and the result
  // is a full sphere, taller than asked.
  float half = std::max(0.0f, height * 0.5f - radius);
  int rings = std::max(2, segments / 2);
  // Latitude runs from the bottom pole to the top one; the middle band is stretched by `half`.
  auto dir = [](float u, float v) {
    float lon = u * 2.0f * kPi, lat = (v - 0.5f) * kPi;
    return glm::vec3(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
  };
  // Each cap samples half of the latitude range, 0 to 0.5 for the lower and 0.5 to 1 for the
  // upper, and is then shifted away from the middle by `half`.
  for (int cap = 0; cap < 2; ++cap) {
    float v0 = cap == 0 ? 0.0f : 0.5f;
    float offset = cap == 0 ? -half : half;
    AddGrid(
        *m, segments, rings, [&](float u, float v) { return dir(u, v0 + v * 0.5f) * radius + glm::vec3(0, offset, 0); },
        [&](float u, float v) { return dir(u, v0 + v * 0.5f); });
  }
  if (half > 0.0f)
    AddGrid(
        *m, segments, 1, [&](float u, float v) { return dir(u, 0.5f) * radius + glm::vec3(0, (v * 2.0f - 1.0f) * half, 0); },
        [&](float u, float) { return dir(u, 0.5f); });
  m->MarkChanged();
  return m;
}

MeshPtr MeshBuilder::Extrude(const std::vector<glm::vec2>& outline, float height) {
  auto m = std::make_shared<Mesh>("Extrusion");
  // Too few corners enclose no area; the caller still gets a mesh, an empty one, and not a null
  // pointer.
  if (outline.size() < 3) {
    m->MarkChanged();
    return m;
  }
  std::vector<glm::vec2> poly = outline;
  // The wall normals and the ear test both count on counter-clockwise order, so a clockwise
  // outline is turned round first.
  if (SignedArea(poly) < 0.0f) std::reverse(poly.begin(), poly.end());
  float perimeter = 0.0f;
  for (size_t i = 0; i < poly.size(); ++i) {
    glm::vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    glm::vec2 d = b - a;
    float len = glm::length(d);
    // A repeated point, such as a closing copy of the first, makes an edge without direction,
    // which could not be normalised.
    if (len <= 0.0f) continue;
    // Counter-clockwise in (x, z) means the outside is to the right of each edge.
    glm::vec3 n = glm::normalize(glm::vec3(d.y, 0.0f, -d.x));
    // Four vertices per wall keep the edges between walls hard. The u coordinate carries on from
    // the distance walked so far: after an edge of 3, an edge of 2 runs from 3 to 5, so a texture
    // keeps its scale all the way round.
    uint32_t base = static_cast<uint32_t>(m->vertices.size());
    AddVertex(*m, {a.x, 0, a.y}, n, {perimeter, 0});
    AddVertex(*m, {b.x, 0, b.y}, n, {perimeter + len, 0});
    AddVertex(*m, {b.x, height, b.y}, n, {perimeter + len, height});
    AddVertex(*m, {a.x, height, a.y}, n, {perimeter, height});
    AddTriangleFacing(*m, base, base + 1, base + 2, n);
    AddTriangleFacing(*m, base, base + 2, base + 3, n);
    perimeter += len;
  }
  uint32_t top = static_cast<uint32_t>(m->vertices.size());
  // One cap vertex per outline point, in the same order, so a triangle index from Triangulate
  // needs only `top` added.
  for (auto p : poly) AddVertex(*m, {p.x, height, p.y}, {0, 1, 0}, p);
  auto tris = Triangulate(poly);
  for (size_t i = 0; i + 2 < tris.size(); i += 3)
    AddTriangleFacing(*m, top + tris[i], top + tris[i + 1], top + tris[i + 2], {0, 1, 0});
  m->MarkChanged();
  return m;
}

MeshPtr MeshBuilder::Merge(const std::vector<Part>& parts) {
  auto m = std::make_shared<Mesh>("Merged");
  // An optional list must be empty or hold one entry per vertex, so this is settled for all parts
  // before copying: once one part needs a list, the vertices of the others fill it too.
  bool anyColors = false, anyEmission = false, anyUv = false, anyLayer = false;
  for (const Part& p : parts) {
    if (!p.mesh) continue;
    anyColors = anyColors || !p.mesh->colors.empty() || p.color != glm::vec4(1.0f);
    anyEmission = anyEmission || !p.mesh->emissions.empty() || p.emission != glm::vec3(0.0f);
    anyUv = anyUv || !p.mesh->uv.empty();
    anyLayer = anyLayer || !p.mesh->layers.empty() || p.layer != 0.0f;
  }
  std::vector<int> remap;
  for (const Part& p : parts) {
    // Parts that fail the check are left out without notice to the caller. The copying below
    // indexes the lists without range checks and depends on this.
    if (!p.mesh || !p.mesh->Validate()) continue;
    const Mesh& src = *p.mesh;
    const uint32_t base = static_cast<uint32_t>(m->vertices.size());
    // The inverse transpose keeps normals square to their faces under uneven scaling, where the
    // plain matrix would tilt them.
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(p.matrix)));
    // A mirroring matrix turns faces inside out; swapping two corners keeps them facing out.
    bool mirrored = glm::determinant(glm::mat3(p.matrix)) < 0.0f;
    auto copy = [&](size_t i) {
      m->vertices.push_back(glm::vec3(p.matrix * glm::vec4(src.vertices[i], 1.0f)));
      glm::vec3 n = src.normals.empty() ? glm::vec3(0, 1, 0) : nm * src.normals[i];
      float len = glm::length(n);
      m->normals.push_back(len > 0.0f ? n / len : glm::vec3(0, 1, 0));
      if (anyUv) m->uv.push_back(src.uv.empty() ? glm::vec2(0.0f) : src.uv[i] * glm::vec2(p.uvST) + glm::vec2(p.uvST.z, p.uvST.w));
      // The mesh's own layers replace the part's layer, whereas colours are multiplied and glows
      // added.
      if (anyLayer) m->layers.push_back(src.layers.empty() ? p.layer : src.layers[i]);
      const glm::vec4 color = src.colors.empty() ? p.color : src.colors[i] * p.color;
      if (anyColors) m->colors.push_back(color);
      if (anyEmission) {
        const glm::vec3 glow = p.emissionByColor ? p.emission * glm::vec3(color) : p.emission;
        m->emissions.push_back(src.emissions.empty() ? glow : src.emissions[i] + glow);
      }
    };
    // A whole mesh comes over vertex for vertex; one submesh of a bigger mesh brings only its own.
    const bool whole = p.subMesh < 0;
    if (whole)
      for (size_t i = 0; i < src.vertices.size(); ++i) copy(i);
    else
      remap.assign(src.vertices.size(), -1);
    auto at = [&](uint32_t i) -> uint32_t {
      if (whole) return base + i;
      // The first use of a vertex copies it and later uses find that copy, so shared corners stay
      // shared: triangles 8, 9, 10 and 8, 10, 11 become 0, 1, 2 and 0, 2, 3 counted from `base`.
      // The slot is noted before copy(i), which lengthens the vertex list.
      if (remap[i] < 0) {
        remap[i] = static_cast<int>(m->vertices.size() - base);
        copy(i);
      }
      return base + static_cast<uint32_t>(remap[i]);
    };
    int first = whole ? 0 : p.subMesh, last = whole ? src.subMeshCount() - 1 : p.subMesh;
    for (int s = first; s <= last; ++s) {
      SubMesh sm = src.subMesh(s);
      for (uint32_t i = sm.indexStart; i + 2 < sm.indexStart + sm.indexCount; i += 3) {
        uint32_t a = at(src.indices[i]), b = at(src.indices[i + 1]), c = at(src.indices[i + 2]);
        if (mirrored) std::swap(b, c);
        m->indices.insert(m->indices.end(), {a, b, c});
      }
    }
  }
  m->MarkChanged();
  return m;
}

void MeshBuilder::SetColor(Mesh& mesh, const glm::vec4& color) {
  // Covers the vertices present now; any added later need a colour of their own, or Validate
  // rejects the mesh.
  mesh.colors.assign(mesh.vertices.size(), color);
  mesh.MarkChanged();
}

void MeshBuilder::Transform(Mesh& mesh, const glm::mat4& m) {
  // Taking only the 3 × 3 part leaves out the translation, which must move positions but not
  // directions.
  glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
  for (auto& v : mesh.vertices) v = glm::vec3(m * glm::vec4(v, 1.0f));
  for (auto& n : mesh.normals) n = glm::normalize(nm * n);
  // A mirroring such as a scale of (-1, 1, 1) reverses the winding, so two corners of each
  // triangle change places to keep cross(b - a, c - a) pointing outwards.
  if (glm::determinant(glm::mat3(m)) < 0.0f)
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
  mesh.MarkChanged();
}

}  // namespace engine
