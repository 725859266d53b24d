// The upgrade parts: engine block, brake disc with caliper, tyre with tread; accent and level
// marks by level (0 is the stock part).
#include <algorithm>
#include <cmath>
#include <vector>

#include "render/icons/IconStyle.h"

namespace render::icons {
namespace {

constexpr float kPi = 3.14159265f;

glm::vec2 Polar(glm::vec2 o, float r, float degrees) {
  float a = degrees * kPi / 180.0f;
  return o + r * glm::vec2(std::cos(a), std::sin(a));
}

}  // namespace

glm::vec4 LevelColour(int level) {
  switch (level) {
    case 1: return Hex(0x3A86FF);
    case 2: return Hex(0x9B5DE5);
    case 3: return Hex(0xFF8C1A);
    default: return Hex(0x9AA5B1);
  }
}

void LevelBadge(IconCanvas& c, int level) {
  if (level <= 0) return;
  float gap = 0.1f;
  float right = 0.985f, width = 0.05f + level * gap;
  glm::vec2 mn{right - width, 0.79f}, mx{right, 0.985f};
  c.RoundRect(mn - 0.015f, mx + 0.015f, 0.11f, Hex(0x1F2933));
  c.RoundRect(mn, mx, 0.095f, Hex(0xFFFFFF));
  for (int i = 0; i < level; ++i)
    c.Circle({mn.x + 0.025f + gap * (i + 0.5f), (mn.y + mx.y) * 0.5f}, 0.038f, LevelColour(level));
}

// Parts sit on a light tile so dark metal and rubber read on the garage's dark panels.
void PartTile(IconCanvas& c) {
  c.RoundRect({0.02f, 0.02f}, {0.98f, 0.98f}, 0.16f, Hex(0xB8C2CE));
  c.RoundRect({0.035f, 0.035f}, {0.965f, 0.965f}, 0.145f, Hex(0xE6ECF2));
  c.Fill([](glm::vec2 p) { return std::max(IconCanvas::RoundRectSdf(p, {0.035f, 0.035f}, {0.965f, 0.965f}, 0.145f), 0.55f - p.y); },
         {0.0f, 0.5f, 1.0f, 1.0f}, Hex(0xD5DEE8));
  c.SetView({0.07f, 0.06f}, 0.86f);
}

void EndPart(IconCanvas& c, int level) {
  c.SetView({0.0f, 0.0f}, 1.0f);
  LevelBadge(c, level);
}

void PaintEnginePart(IconCanvas& c, int level) {
  PartTile(c);
  glm::vec4 dark = Hex(0x343A40), block = Hex(0x6C7890), face = Hex(0x8D97AB);
  glm::vec4 accent = LevelColour(level);
  // Pulley and belt on the left, exhaust on the right, behind the block.
  c.Circle({0.15f, 0.62f}, 0.1f, dark);
  c.Circle({0.15f, 0.62f}, 0.045f, Hex(0xADB5BD));
  c.Line({0.78f, 0.54f}, {0.92f, 0.54f}, 0.07f, dark);
  c.Line({0.92f, 0.54f}, {0.92f, 0.8f}, 0.07f, dark);
  c.RoundRect({0.16f, 0.4f}, {0.82f, 0.82f}, 0.05f, dark);
  c.RoundRect({0.19f, 0.43f}, {0.79f, 0.79f}, 0.035f, block);
  c.RoundRect({0.22f, 0.46f}, {0.76f, 0.62f}, 0.025f, face);
  for (float x : {0.33f, 0.49f, 0.65f}) c.Line({x, 0.66f}, {x, 0.75f}, 0.04f, dark);
  c.RoundRect({0.28f, 0.8f}, {0.7f, 0.88f}, 0.03f, dark);
  // Valve cover in the level's colour, with its intake on top.
  c.RoundRect({0.2f, 0.23f}, {0.78f, 0.43f}, 0.05f, dark);
  c.RoundRect({0.23f, 0.26f}, {0.75f, 0.4f}, 0.035f, accent);
  c.RoundRect({0.26f, 0.28f}, {0.72f, 0.31f}, 0.015f, Hex(0xFFFFFF, 0.45f));
  c.RoundRect({0.34f, 0.12f}, {0.64f, 0.22f}, 0.03f, dark);
  c.Line({0.42f, 0.22f}, {0.42f, 0.25f}, 0.05f, dark);
  c.Line({0.56f, 0.22f}, {0.56f, 0.25f}, 0.05f, dark);
  EndPart(c, level);
}

void PaintBrakePart(IconCanvas& c, int level) {
  PartTile(c);
  glm::vec2 o{0.46f, 0.5f};
  c.Circle(o, 0.4f, Hex(0x5C636A));
  c.Circle(o, 0.37f, Hex(0xC3CAD1));
  c.Ring(o, 0.3f, 0.012f, Hex(0x8D959D));
  // Better discs are drilled, the best ones slotted too.
  if (level >= 1)
    for (int i = 0; i < 12; ++i) c.Circle(Polar(o, 0.27f, i * 30.0f + 15.0f), 0.022f, Hex(0x6C757D));
  if (level >= 2)
    for (int i = 0; i < 6; ++i) c.Line(Polar(o, 0.2f, i * 60.0f), Polar(o, 0.33f, i * 60.0f + 12.0f), 0.018f, Hex(0x8D959D));
  c.Circle(o, 0.17f, Hex(0x495057));
  c.Circle(o, 0.065f, Hex(0x212529));
  for (int i = 0; i < 5; ++i) c.Circle(Polar(o, 0.115f, -90.0f + i * 72.0f), 0.022f, Hex(0xDEE2E6));
  // The caliper grips the disc at the top right.
  glm::vec4 caliper = level > 0 ? LevelColour(level) : Hex(0xC1121F);
  c.Arc(o, 0.34f, 0.2f, -75, -15, Hex(0x212529));
  c.Arc(o, 0.34f, 0.15f, -73, -17, caliper);
  c.Arc(o, 0.36f, 0.03f, -65, -25, Hex(0xFFFFFF, 0.5f));
  EndPart(c, level);
}

void PaintTyrePart(IconCanvas& c, int level) {
  PartTile(c);
  glm::vec2 o{0.5f, 0.48f};
  c.Circle(o, 0.43f, Hex(0x1B1D21));
  // Tread blocks round the edge, staggered like a road tyre.
  for (int i = 0; i < 20; ++i) {
    float a = i * 18.0f, w = 6.0f;
    float inner = i % 2 ? 0.39f : 0.41f;
    c.Polygon({Polar(o, inner, a - w), Polar(o, 0.46f, a - w * 0.8f), Polar(o, 0.46f, a + w * 0.8f), Polar(o, inner, a + w)},
              Hex(0x2B2D31));
  }
  c.Circle(o, 0.38f, Hex(0x2B2D31));
  c.Ring(o, 0.32f, 0.015f, Hex(0x464A51));
  if (level > 0) c.Ring(o, 0.285f, 0.03f, LevelColour(level));
  c.Circle(o, 0.25f, Hex(0x8D959D));
  c.Circle(o, 0.225f, Hex(0xDEE2E6));
  for (int i = 0; i < 5; ++i) {
    float a = -90.0f + i * 72.0f;
    c.Polygon({Polar(o, 0.07f, a - 25), Polar(o, 0.2f, a - 12), Polar(o, 0.2f, a + 12), Polar(o, 0.07f, a + 25)}, Hex(0xADB5BD));
  }
  c.Circle(o, 0.075f, Hex(0x6C757D));
  c.Circle(o, 0.03f, Hex(0x343A40));
  c.Arc(o, 0.41f, 0.02f, 200, 250, Hex(0xFFFFFF, 0.25f));
  EndPart(c, level);
}

}  // namespace render::icons
