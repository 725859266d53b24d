// Full-colour pictures of things the player owns or receives: money, coins, gifts, mail, avatar.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "render/icons/IconStyle.h"

namespace render::icons {
namespace {

constexpr float kPi = 3.14159265f;

// "Rp" in strokes, centred on o, h tall (the p's tail hangs below).
void Rupiah(IconCanvas& c, glm::vec2 o, float h, glm::vec4 ink) {
  // For h 0.2 the stroke is 0.032 wide and the R runs from 0.1 above o to 0.1 below it.
  float t = h * 0.16f, top = o.y - h * 0.5f, bottom = o.y + h * 0.5f;
  float rx = o.x - h * 0.42f;  // the R's stem
  float bowl = h * 0.26f;
  glm::vec2 bc(rx + h * 0.2f, top + bowl);
  c.Line({rx, top}, {rx, bottom}, t, ink);
  c.Line({rx, top}, {bc.x, top}, t, ink);
  c.Line({rx, top + 2 * bowl}, {bc.x, top + 2 * bowl}, t, ink);
  // The bowl's diameter, 0.52 of h, equals the gap between the R's two bars, so this right half of
  // a circle meets the ends of both.
  c.Arc(bc, bowl, t, -90, 90, ink);
  c.Line({bc.x - h * 0.04f, top + 2 * bowl}, {rx + h * 0.46f, bottom}, t, ink);
  float px = o.x + h * 0.2f, pr = h * 0.2f;
  // One radius right of the stem and one above the base line, so the middle of the ring's stroke
  // touches both.
  glm::vec2 pc(px + pr, bottom - pr);
  c.Line({px, bottom - 2 * pr}, {px, bottom + h * 0.3f}, t, ink);
  c.Ring(pc, pr, t, ink);
}

std::vector<glm::vec2> Star(glm::vec2 o, float outer, float inner) {
  std::vector<glm::vec2> pts;
  for (int i = 0; i < 10; ++i) {
    // Starts at the top, since y grows downwards, and steps 36 degrees, with outer points at even
    // i and inner ones at odd.
    float a = -kPi / 2 + i * kPi / 5, r = i % 2 ? inner : outer;
    pts.push_back(o + r * glm::vec2(std::cos(a), std::sin(a)));
  }
  return pts;
}

void Note(IconCanvas& c, glm::vec2 mn, glm::vec2 mx, unsigned rim, unsigned face, unsigned light) {
  c.RoundRect(mn, mx, 0.05f, Hex(rim));
  c.RoundRect(mn + 0.025f, mx - 0.025f, 0.035f, Hex(face));
  c.Fill(
      [=](glm::vec2 p) {
        // The absolute value turns the box into an outline 0.016 wide, lying 0.06 inside the
        // note's edge.
        return std::abs(IconCanvas::RoundRectSdf(p, mn + 0.06f, mx - 0.06f, 0.02f)) - 0.008f;
      },
      {mn.x, mn.y, mx.x, mx.y}, Hex(light, 0.7f));
}

}  // namespace

void PaintMoney(IconCanvas& c) {
  // A second note peeks out behind the first, so a stack of money reads at a glance.
  Note(c, {0.14f, 0.16f}, {0.98f, 0.64f}, 0x1B5E35, 0x2F9E55, 0x9BE3B1);
  // The same 0.84 by 0.48 size as the note behind, moved 0.12 left and 0.18 down, and painted
  // later so that it covers it.
  glm::vec2 mn{0.02f, 0.34f}, mx{0.86f, 0.82f};
  Note(c, mn, mx, 0x1B5E35, 0x3DBA5F, 0xBFF0C8);
  glm::vec2 mid = (mn + mx) * 0.5f;
  // An ellipse, measured as a unit circle and scaled back by its smaller half axis. The distance
  // is true vertically but grows at only 0.68 of the rate sideways, so the left and right edges
  // come out slightly softer.
  c.Fill([=](glm::vec2 p) { return glm::length((p - mid) / glm::vec2(0.25f, 0.17f)) * 0.17f - 0.17f; },
         {mid.x - 0.26f, mid.y - 0.18f, mid.x + 0.26f, mid.y + 0.18f}, Hex(0xDFF7E5));
  for (float x : {mn.x + 0.1f, mx.x - 0.1f}) c.Circle({x, mid.y}, 0.035f, Hex(0x1B5E35, 0.6f));
  Rupiah(c, {mid.x - 0.01f, mid.y - 0.02f}, 0.2f, Hex(0x1B5E35));
}

void PaintCoin(IconCanvas& c) {
  glm::vec2 o{0.5f, 0.5f};
  // Shows below the coin as its thickness; the lowest point, 0.52 + 0.46 = 0.98, still fits the
  // square.
  c.Circle(o + glm::vec2(0, 0.02f), 0.46f, Hex(0x8A5A0B));
  c.Circle(o, 0.46f, Hex(0xC98A1B));
  c.Circle(o, 0.41f, Hex(0xF4C430));
  c.Ring(o, 0.33f, 0.03f, Hex(0xD69E2E));
  // The shadow star lies 0.015 lower and has to go before the bright one.
  c.Polygon(Star(o + glm::vec2(0, 0.015f), 0.22f, 0.095f), Hex(0xB7791F));
  c.Polygon(Star(o, 0.22f, 0.095f), Hex(0xFFF3B0));
  c.Arc(o, 0.37f, 0.035f, 200, 250, Hex(0xFFFFFF, 0.7f));
}

void PaintGift(IconCanvas& c) {
  c.RoundRect({0.16f, 0.44f}, {0.84f, 0.9f}, 0.04f, Hex(0xC1121F));
  c.RoundRect({0.19f, 0.44f}, {0.81f, 0.87f}, 0.03f, Hex(0xE63946));
  c.RoundRect({0.1f, 0.31f}, {0.9f, 0.47f}, 0.04f, Hex(0xFF5A5F));
  c.RoundRect({0.1f, 0.44f}, {0.9f, 0.48f}, 0.0f, Hex(0xC1121F, 0.6f));
  c.RoundRect({0.42f, 0.31f}, {0.58f, 0.9f}, 0.0f, Hex(0xC77D14));
  c.RoundRect({0.435f, 0.31f}, {0.565f, 0.9f}, 0.0f, Hex(0xFFD166));
  c.RoundRect({0.49f, 0.31f}, {0.51f, 0.9f}, 0.0f, Hex(0xF4A261, 0.8f));
  // The bow: two loops and a knot.
  // Outlined in a darker gold so the bow reads on a yellow button too.
  for (auto [outline, colour] : {std::pair{0.045f, 0xC77D14u}, std::pair{0.028f, 0xFFD166u}})
    for (float s : {-1.0f, 1.0f}) {
      const float half = outline;  // a copy: the web build's clang 14 cannot capture a structured binding
      // Loop centres at x 0.37 and 0.63 with a half width of 0.13 meet at 0.5. Both dark outlines
      // are painted before either gold band, so neither outline cuts into the other loop's gold.
      glm::vec2 o{0.5f + s * 0.13f, 0.2f};
      c.Fill([=](glm::vec2 p) {
               glm::vec2 d = (p - o) / glm::vec2(0.13f, 0.09f);
               return std::abs(glm::length(d) - 1.0f) * 0.09f - half;
             },
             {o.x - 0.19f, o.y - 0.14f, o.x + 0.19f, o.y + 0.14f}, Hex(colour));
    }
  c.Line({0.5f, 0.28f}, {0.36f, 0.36f}, 0.05f, Hex(0xF4A261));
  c.Line({0.5f, 0.28f}, {0.64f, 0.36f}, 0.05f, Hex(0xF4A261));
  // Hides the point where the two tails start, so it comes last.
  c.Circle({0.5f, 0.27f}, 0.055f, Hex(0xF4A261));
}

void PaintInbox(IconCanvas& c) {
  glm::vec2 mn{0.08f, 0.2f}, mx{0.92f, 0.8f};
  c.RoundRect(mn, mx, 0.06f, Hex(0x1D4ED8));
  c.RoundRect(mn + 0.03f, mx - 0.03f, 0.04f, Hex(0xF8F9FA));
  c.Polygon({{0.11f, 0.77f}, {0.5f, 0.48f}, {0.89f, 0.77f}}, Hex(0xE3E8EE));
  c.Polygon({{0.11f, 0.23f}, {0.89f, 0.23f}, {0.5f, 0.56f}}, Hex(0xDDE3EA));
  c.Line({0.13f, 0.26f}, {0.5f, 0.55f}, 0.035f, Hex(0x1D4ED8));
  c.Line({0.87f, 0.26f}, {0.5f, 0.55f}, 0.035f, Hex(0x1D4ED8));
  // Covers the joint of the two strokes above.
  c.Circle({0.5f, 0.55f}, 0.06f, Hex(0xE63946));
}

void PaintAvatar(IconCanvas& c) {
  glm::vec2 o{0.5f, 0.5f};
  c.Circle(o, 0.48f, Hex(0x5A8FC8));
  c.Circle(o, 0.45f, Hex(0x8ECAE6));
  c.Fill([=](glm::vec2 p) {
           float body = IconCanvas::CircleSdf(p, {0.5f, 1.02f}, 0.36f);
           // The maximum keeps only what lies in both circles, so the shoulders, whose top is at y
           // 0.66, stop at the inner disc and leave the rim clear.
           return std::max(body, IconCanvas::CircleSdf(p, o, 0.45f));
         },
         {0.1f, 0.6f, 0.9f, 0.96f}, Hex(0xFFFFFF));
  c.Circle({0.5f, 0.4f}, 0.17f, Hex(0xFFFFFF));
}

}  // namespace render::icons
