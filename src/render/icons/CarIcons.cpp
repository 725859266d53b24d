// Side views of the minibuses in their paint.
#include <algorithm>
#include <vector>

#include "render/icons/IconStyle.h"

namespace render::icons {
namespace {

// The picture is drawn in a 5:3 band across the middle of the square.
glm::vec2 B(float u, float v) { return {u, 0.2f + 0.6f * v}; }

// Lets the outlines below be written in 0 to 1 band coordinates: v 0.1 lands at y 0.2 + 0.06 =
// 0.26 of the square.
std::vector<glm::vec2> Band(std::initializer_list<glm::vec2> uv) {
  std::vector<glm::vec2> out;
  for (glm::vec2 p : uv) out.push_back(B(p.x, p.y));
  return out;
}

// Scales only the colour channels, so a see-through paint stays as see-through as it was.
glm::vec4 Shade(glm::vec4 c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

}  // namespace

void PaintCar(IconCanvas& c, glm::vec4 body, glm::vec4 stripe, glm::vec4 trim) {
  glm::vec4 glass = Hex(0x9AD1F5), tyre = Hex(0x1B1D21);
  c.RoundRect(B(0.08f, 0.9f), B(0.92f, 0.97f), 0.03f, Hex(0x000000, 0.18f));
  std::vector<glm::vec2> shell = Band({{0.03f, 0.2f}, {0.07f, 0.1f}, {0.77f, 0.1f}, {0.82f, 0.14f}, {0.92f, 0.42f},
                                       {0.97f, 0.48f}, {0.97f, 0.82f}, {0.03f, 0.82f}});
  // Outline first: the shell grown a little in a darker shade of the paint.
  glm::vec4 outline = Shade(body, 0.55f);
  // Keeps the outline solid even when the body colour carries an alpha below 1.
  outline.a = 1.0f;
  // Taking 0.012 off the distance moves the edge outwards by that much, so a rim shows once the
  // body covers the middle.
  c.Fill([&shell](glm::vec2 p) { return IconCanvas::PolygonSdf(p, shell) - 0.012f; }, {0.0f, 0.2f, 1.0f, 0.75f}, outline);
  c.Polygon(shell, body);
  c.Polygon(Band({{0.03f, 0.52f}, {0.97f, 0.52f}, {0.97f, 0.6f}, {0.03f, 0.6f}}), stripe);
  c.Polygon(Band({{0.03f, 0.74f}, {0.97f, 0.74f}, {0.97f, 0.82f}, {0.03f, 0.82f}}), Shade(body, 0.8f));
  // Route sign on the roof.
  c.RoundRect(B(0.3f, 0.02f), B(0.56f, 0.1f), 0.01f, trim);
  // The three side windows end at 0.28, 0.5 and 0.72, which leaves a pillar 0.03 wide between
  // neighbours.
  for (float u : {0.1f, 0.31f, 0.53f}) {
    float w = u == 0.1f ? 0.18f : 0.19f;
    c.RoundRect(B(u, 0.17f), B(u + w, 0.42f), 0.015f, Shade(body, 0.5f));
    // The inset is 0.01 across but 0.02 down, because the band squeezes v by 0.6; the frame comes
    // out about even.
    c.RoundRect(B(u + 0.01f, 0.19f), B(u + w - 0.01f, 0.4f), 0.01f, glass);
    c.Line(B(u + 0.03f, 0.36f), B(u + 0.07f, 0.22f), 0.012f, Hex(0xFFFFFF, 0.6f));
  }
  c.Polygon(Band({{0.75f, 0.17f}, {0.8f, 0.17f}, {0.89f, 0.42f}, {0.75f, 0.42f}}), Shade(body, 0.5f));
  c.Polygon(Band({{0.76f, 0.19f}, {0.795f, 0.19f}, {0.87f, 0.4f}, {0.76f, 0.4f}}), glass);
  // Sliding door seam, handle, lights, bumpers.
  c.Line(B(0.53f, 0.45f), B(0.53f, 0.8f), 0.01f, Shade(body, 0.6f));
  c.RoundRect(B(0.56f, 0.46f), B(0.6f, 0.49f), 0.005f, Shade(body, 0.6f));
  c.RoundRect(B(0.93f, 0.5f), B(0.97f, 0.58f), 0.01f, Hex(0xFFE066));
  c.RoundRect(B(0.03f, 0.42f), B(0.05f, 0.52f), 0.005f, Hex(0xE63946));
  c.RoundRect(B(0.9f, 0.74f), B(0.99f, 0.83f), 0.015f, Hex(0x343A40));
  c.RoundRect(B(0.01f, 0.74f), B(0.08f, 0.83f), 0.015f, Hex(0x343A40));
  // Only the centre goes through the band mapping; radii stay in square units, so the wheels are
  // round. The tyre bottom, 0.692 + 0.09 = 0.782, meets the lower edge of the ground shadow.
  for (float u : {0.22f, 0.78f}) {
    glm::vec2 w = B(u, 0.82f);
    c.Circle(w, 0.105f, Shade(body, 0.35f));
    c.Circle(w, 0.09f, tyre);
    c.Circle(w, 0.05f, Hex(0xCED4DA));
    c.Circle(w, 0.02f, Hex(0x6C757D));
  }
}

}  // namespace render::icons
