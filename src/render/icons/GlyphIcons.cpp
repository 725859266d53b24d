// White glyphs for the drive's dashboard and the windows' buttons; the widget's colour dyes them.
#include <algorithm>
#include <cmath>
#include <vector>

#include "render/icons/IconStyle.h"

namespace render::icons {
namespace {

constexpr float kPi = 3.14159265f;
const glm::vec4 kInk = Hex(0xFFFFFF);
// The key faces are light discs with a dark symbol, so their tint shows as the key's colour.
const glm::vec4 kKeyInk = Hex(0x2B2F36);

// Y grows downward on the canvas (LetterP adds h to reach its foot), so angles turn clockwise: -90
// points straight up. From (0.5, 0.5) with r = 0.4 that gives (0.5, 0.1).
glm::vec2 Polar(glm::vec2 o, float r, float degrees) {
  float a = degrees * kPi / 180.0f;
  return o + r * glm::vec2(std::cos(a), std::sin(a));
}

// Works on its own copy and reflects about x = 0.5, so 0.06 becomes 0.94. The points keep their
// order, which reverses the outline's winding.
std::vector<glm::vec2> Mirror(std::vector<glm::vec2> pts) {
  for (glm::vec2& p : pts) p.x = 1.0f - p.x;
  return pts;
}

// The backdrop goes down first, since the caller's symbol is painted over it.
void KeyFace(IconCanvas& c) {
  c.Circle({0.5f, 0.5f}, 0.48f, Hex(0xC9CED6));
  c.Circle({0.5f, 0.5f}, 0.44f, kInk);
  c.Ring({0.5f, 0.5f}, 0.39f, 0.02f, Hex(0xC9CED6));
}

// A "P" in strokes with its top-left stem at (x, top), h tall.
void LetterP(IconCanvas& c, float x, float top, float h, float t, glm::vec4 ink) {
  // The bowl's radius: the bowl takes 2r = 0.54 of the height and reaches 1.6r to the right of the
  // stem.
  float r = h * 0.27f;
  c.Line({x, top}, {x, top + h}, t, ink);
  c.Line({x, top}, {x + r * 0.6f, top}, t, ink);
  c.Line({x, top + 2 * r}, {x + r * 0.6f, top + 2 * r}, t, ink);
  // Centred r below the top, so the half circle's ends meet the two short bars at top and top +
  // 2r.
  c.Arc({x + r * 0.6f, top + r}, r, t, -90, 90, ink);
}

}  // namespace

void PaintClose(IconCanvas& c) {
  c.Line({0.22f, 0.22f}, {0.78f, 0.78f}, 0.14f, kInk);
  c.Line({0.78f, 0.22f}, {0.22f, 0.78f}, 0.14f, kInk);
}

void PaintNetwork(IconCanvas& c) {
  glm::vec2 o{0.5f, 0.8f};
  c.Circle(o, 0.075f, kInk);
  for (float r : {0.22f, 0.38f, 0.54f}) c.Arc(o, r, 0.09f, -135, -45, kInk);
}

void PaintLock(IconCanvas& c) {
  // The half circle ends at x = 0.32 and 0.68, where the legs begin. The legs run to 0.52, past
  // the body's top edge at 0.48, so no gap shows.
  c.Arc({0.5f, 0.42f}, 0.18f, 0.09f, 180, 360, kInk);
  c.Line({0.32f, 0.42f}, {0.32f, 0.52f}, 0.09f, kInk);
  c.Line({0.68f, 0.42f}, {0.68f, 0.52f}, 0.09f, kInk);
  c.RoundRect({0.2f, 0.48f}, {0.8f, 0.9f}, 0.08f, kInk);
  // The keyhole must be cut after the body is filled, or the body would cover it.
  c.EraseCircle({0.5f, 0.64f}, 0.065f);
  c.EraseLine({0.5f, 0.66f}, {0.5f, 0.78f}, 0.055f);
}

void PaintIndicator(IconCanvas& c, bool left) {
  std::vector<glm::vec2> head = {{0.06f, 0.5f}, {0.46f, 0.14f}, {0.46f, 0.86f}};
  // The shaft starts at 0.4, inside the head that ends at 0.46, so the two join without a seam.
  std::vector<glm::vec2> shaft = {{0.4f, 0.35f}, {0.92f, 0.35f}, {0.92f, 0.65f}, {0.4f, 0.65f}};
  c.Polygon(left ? head : Mirror(head), kInk);
  c.Polygon(left ? shaft : Mirror(shaft), kInk);
}

void PaintHazard(IconCanvas& c) {
  auto triangle = [&](float r, float t) {
    // Centred below the middle because a triangle pointing up reaches r above its centre but only
    // r / 2 below: with r = 0.4 it spans y from 0.16 to 0.76.
    glm::vec2 o{0.5f, 0.56f};
    glm::vec2 a = Polar(o, r, -90), b = Polar(o, r, 30), d = Polar(o, r, 150);
    c.Line(a, b, t, kInk);
    c.Line(b, d, t, kInk);
    c.Line(d, a, t, kInk);
  };
  triangle(0.4f, 0.09f);
  triangle(0.17f, 0.07f);
}

void PaintWiper(IconCanvas& c) {
  glm::vec2 pivot{0.5f, 0.84f};
  c.Arc(pivot, 0.42f, 0.07f, 205, 335, kInk);
  c.Line(pivot, Polar(pivot, 0.46f, 240), 0.065f, kInk);
  c.Circle(pivot, 0.07f, kInk);
  for (glm::vec2 d : {glm::vec2{0.66f, 0.5f}, glm::vec2{0.78f, 0.66f}}) {
    c.Circle(d, 0.045f, kInk);
    // The base corners lie just inside the circle, so the pointed top and the round drop read as
    // one shape.
    c.Polygon({d + glm::vec2(-0.042f, -0.012f), d + glm::vec2(0, -0.1f), d + glm::vec2(0.042f, -0.012f)}, kInk);
  }
}

void PaintHeadlight(IconCanvas& c, int beams) {
  // A lamp rounded on the left and flat on the right, its beams to the right.
  auto lamp = [](glm::vec2 p, float shrink) {
    float round = IconCanvas::CircleSdf(p, {0.4f, 0.5f}, 0.24f - shrink);
    float box = IconCanvas::RoundRectSdf(p, {0.4f, 0.26f + shrink}, {0.54f - shrink, 0.74f - shrink}, 0.02f);
    // The smaller of two signed distances is the union of both shapes.
    return std::min(round, box);
  };
  c.Fill([&](glm::vec2 p) { return lamp(p, 0.0f); }, {0.14f, 0.24f, 0.56f, 0.76f}, kInk);
  if (beams == 0) {
    // Off: the lamp struck through, no beams.
    c.EraseLine({0.2f, 0.86f}, {0.8f, 0.14f}, 0.16f);
    c.Line({0.2f, 0.86f}, {0.8f, 0.14f}, 0.07f, kInk);
    return;
  }
  // One means dipped: each beam's far end sinks by 0.1, as from 0.3 to 0.4. Any other non-zero
  // value gives level beams.
  float drop = beams == 1 ? 0.1f : 0.0f;
  for (float y : {0.3f, 0.5f, 0.7f}) c.Line({0.64f, y}, {0.92f, y + drop}, 0.075f, kInk);
}

void PaintHorn(IconCanvas& c) {
  c.Polygon({{0.1f, 0.4f}, {0.28f, 0.4f}, {0.56f, 0.18f}, {0.56f, 0.82f}, {0.28f, 0.6f}, {0.1f, 0.6f}}, kInk);
  c.Arc({0.56f, 0.5f}, 0.15f, 0.07f, -50, 50, kInk);
  c.Arc({0.56f, 0.5f}, 0.29f, 0.07f, -50, 50, kInk);
}

void PaintFuel(IconCanvas& c) {
  c.RoundRect({0.16f, 0.14f}, {0.58f, 0.86f}, 0.06f, kInk);
  c.Erase([](glm::vec2 p) { return IconCanvas::RoundRectSdf(p, {0.24f, 0.23f}, {0.5f, 0.43f}, 0.025f); },
          {0.24f, 0.23f, 0.5f, 0.43f});
  c.RoundRect({0.1f, 0.8f}, {0.64f, 0.9f}, 0.03f, kInk);
  c.Line({0.58f, 0.3f}, {0.76f, 0.42f}, 0.06f, kInk);
  c.Line({0.76f, 0.42f}, {0.76f, 0.68f}, 0.06f, kInk);
  // The loop's ends fall at x = 0.76 and 0.88, joining the hose's downward and upward runs.
  c.Arc({0.82f, 0.68f}, 0.06f, 0.06f, 0, 180, kInk);
  c.Line({0.88f, 0.68f}, {0.88f, 0.3f}, 0.06f, kInk);
  c.Line({0.88f, 0.3f}, {0.8f, 0.2f}, 0.06f, kInk);
}

void PaintHealth(IconCanvas& c) {
  c.Circle({0.34f, 0.38f}, 0.19f, kInk);
  c.Circle({0.66f, 0.38f}, 0.19f, kInk);
  // The outer corners sit about on the circles' edges, so the sides run on from the lobes. The
  // last point, at y = 0.42, fills the middle and leaves the notch above it.
  c.Polygon({{0.165f, 0.46f}, {0.5f, 0.88f}, {0.835f, 0.46f}, {0.5f, 0.42f}}, kInk);
}

void PaintEngineKey(IconCanvas& c) {
  KeyFace(c);
  // The arc covers 290 degrees. Its 70 degree gap is centred on straight up, where the upright
  // stroke stands.
  c.Arc({0.5f, 0.52f}, 0.2f, 0.075f, -55, 235, kKeyInk);
  c.Line({0.5f, 0.26f}, {0.5f, 0.5f}, 0.075f, kKeyInk);
}

void PaintHandbrake(IconCanvas& c) {
  KeyFace(c);
  c.Ring({0.5f, 0.5f}, 0.19f, 0.055f, kKeyInk);
  c.Arc({0.5f, 0.5f}, 0.29f, 0.05f, 140, 220, kKeyInk);
  c.Arc({0.5f, 0.5f}, 0.29f, 0.05f, -40, 40, kKeyInk);
  // With h = 0.19 the letter is about 0.08 wide, so a stem at 0.455 centres it in the ring.
  LetterP(c, 0.455f, 0.405f, 0.19f, 0.045f, kKeyInk);
}

void PaintSettings(IconCanvas& c) {
  glm::vec2 o{0.5f, 0.5f};
  c.Circle(o, 0.3f, kInk);
  for (int i = 0; i < 8; ++i) {
    float a = i * 45.0f;
    // Each tooth narrows from 14 to 9 degrees either side. Its root at 0.26 lies inside the disc
    // of radius 0.3, so no gap opens between them.
    c.Polygon({Polar(o, 0.26f, a - 14), Polar(o, 0.45f, a - 9), Polar(o, 0.45f, a + 9), Polar(o, 0.26f, a + 14)}, kInk);
  }
  c.EraseCircle(o, 0.13f);
}

// A camera body with its lens and a viewfinder bump: the next camera view.
void PaintCamera(IconCanvas& c) {
  c.RoundRect({0.1f, 0.3f}, {0.9f, 0.8f}, 0.08f, kInk);
  c.RoundRect({0.34f, 0.2f}, {0.62f, 0.34f}, 0.04f, kInk);
  // The cut must come before the smaller disc, which leaves a clear ring 0.07 wide round the lens.
  c.EraseCircle({0.5f, 0.55f}, 0.17f);
  c.Circle({0.5f, 0.55f}, 0.1f, kInk);
  c.EraseCircle({0.78f, 0.4f}, 0.035f);
}

// Two upright bars: pause, never to be read as "close".
void PaintPause(IconCanvas& c) {
  c.RoundRect({0.24f, 0.18f}, {0.42f, 0.82f}, 0.05f, kInk);
  c.RoundRect({0.58f, 0.18f}, {0.76f, 0.82f}, 0.05f, kInk);
}

// A head and shoulders: riders aboard.
void PaintPerson(IconCanvas& c) {
  c.Circle({0.5f, 0.3f}, 0.17f, kInk);
  c.Fill(
      [](glm::vec2 p) {
        // The box runs down to 1.1 so that its lower rounded corners fall mostly below the bounds'
        // end at 0.92.
        return IconCanvas::RoundRectSdf(p, {0.16f, 0.52f}, {0.84f, 1.1f}, 0.3f);
      },
      {0.1f, 0.5f, 0.9f, 0.92f}, kInk);
}

// A chequered flag on its pole: the finish and the income to reach there.
void PaintFlag(IconCanvas& c) {
  c.Line({0.2f, 0.1f}, {0.2f, 0.92f}, 0.08f, kInk);
  c.Polygon({{0.24f, 0.12f}, {0.86f, 0.12f}, {0.86f, 0.56f}, {0.24f, 0.56f}}, kInk);
  // Cell sizes come from the flag's outline, 0.62 by 0.44, so change them together with the
  // polygon above.
  constexpr float kCell = 0.62f / 4, kRow = 0.44f / 3;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col)
      if ((row + col) % 2 == 1) {
        // Odd cells are cut out, six of the twelve, and the top left one stays white.
        glm::vec2 min{0.24f + col * kCell, 0.12f + row * kRow};
        c.Erase([min, kCell,
                 kRow](glm::vec2 p) { return IconCanvas::RoundRectSdf(p, min, min + glm::vec2(kCell, kRow), 0); },
                {min.x - 0.01f, min.y - 0.01f, min.x + kCell + 0.01f, min.y + kRow + 0.01f});
      }
}

}  // namespace render::icons
