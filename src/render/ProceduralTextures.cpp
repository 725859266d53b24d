/*
 * Computes small square textures pixel by pixel from coordinates alone, so the same name gives the
 * same pixels. Make picks a painter by name and hands it to Paint, which runs it for each pixel
 * and converts the floats to bytes. The painters mix two sources: Hash for grain or one shade per
 * cell, and Fbm for soft blotches that wrap at the edges.
 */
#include "render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace render {
namespace {

// The grids below, of 16, 32 and 64 pixels, divide this size evenly, as do the 8 to 64 noise
// cells.
constexpr int kSize = 256;

// Deterministic value noise so every run paints the same textures.
float Hash(int x, int y) {
  // The casts to unsigned make the multiplications wrap instead of overflowing a signed int.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

// Blends the hashed values at the four corners of the lattice cell around the point. Corners wrap
// by period: with period 8, corner 8 reads corner 0 and corner -1 reads corner 7, so opposite
// edges meet.
float Noise(float x, float y, int period) {
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - x0, fy = y - y0;
  auto h = [&](int ix, int iy) { return Hash(((ix % period) + period) % period, ((iy % period) + period) % period); };
  float a = h(x0, y0), b = h(x0 + 1, y0), c = h(x0, y0 + 1), d = h(x0 + 1, y0 + 1);
  // Smooths the weights so the slope is zero at the lattice points; plain linear weights would
  // show the grid as creases.
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

// Tileable noise in 0..1 from a few octaves.
float Fbm(int x, int y) {
  float v = 0, amp = 0.5f, total = 0;
  // Runs 8, 16, 32 and 64 cells with weights 0.5, 0.25, 0.125 and 0.0625. They add up to 0.9375,
  // and dividing by that total brings the sum back to 0..1.
  for (int o = 0, cells = 8; o < 4; ++o, cells *= 2) {
    v += Noise(x * cells / static_cast<float>(kSize), y * cells / static_cast<float>(kSize), cells) * amp;
    total += amp;
    amp *= 0.5f;
  }
  return v / total;
}

void Paint(Image* img, const std::function<void(int, int, float*)>& f) {
  img->size = kSize;
  img->rgba.resize(static_cast<size_t>(kSize) * kSize * 4);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Starts as opaque white, so "white" needs an empty painter and the others may leave alpha
      // alone.
      float c[4] = {1, 1, 1, 1};
      f(x, y, c);
      uint8_t* p = &img->rgba[(static_cast<size_t>(y) * kSize + x) * 4];
      // The clamp keeps an overshooting painter from wrapping the byte, and adding 0.5 rounds: 0.5
      // becomes 128.
      for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(std::clamp(c[i], 0.0f, 1.0f) * 255.0f + 0.5f);
    }
}

void Set(float* c, float r, float g, float b) {
  c[0] = r;
  c[1] = g;
  c[2] = b;
}

}  // namespace

const std::vector<std::string>& ProceduralTextures::names() {
  // The position in this list is the layer number LayerOf returns, and "white" must stay first
  // because an empty name maps to 0.
  static const std::vector<std::string> n = {"white", "asphalt", "road", "windows", "grass",
                                             "brick", "pavement", "concrete", "checker"};
  return n;
}

int ProceduralTextures::LayerOf(const std::string& name) {
  const auto& n = names();
  if (name.empty()) return 0;
  auto it = std::find(n.begin(), n.end(), name);
  return it == n.end() ? -1 : static_cast<int>(it - n.begin());
}

bool ProceduralTextures::Make(const std::string& name, Image* out) {
  if (name == "white") {
    Paint(out, [](int, int, float*) {});
  } else if (name == "asphalt" || name == "road") {
    bool road = name == "road";
    Paint(out, [road](int x, int y, float* c) {
      float n = Fbm(x, y) * 0.12f + Hash(x, y) * 0.05f;
      float v = 0.22f + n;
      Set(c, v, v, v * 1.02f);
      // Dashed centre line along v (the road's length), dashes half the tile long.
      if (road && std::abs(x - kSize / 2) < 4 && (y % kSize) < kSize / 2) Set(c, 0.92f, 0.9f, 0.8f);
    });
  } else if (name == "windows") {
    // Four storeys of four windows per tile: panes of glass catching the sky in a dark frame. The
    // alpha marks the panes, where light shows by night; which rooms are lit, and in what tone,
    // the lit shader decides per window and per building.
    Paint(out, [](int x, int y, float* c) {
      int cell = kSize / 4;
      int cx = x % cell, cy = y % cell;
      // With 64-pixel cells a pane covers columns 13 to 50 and rows 17 to 47 of its cell.
      bool window = cx > cell / 5 && cx < cell * 4 / 5 && cy > cell / 4 && cy < cell * 3 / 4;
      float n = Fbm(x, y) * 0.06f;
      if (window) {
        float h = Hash(x / cell, y / cell) * 0.1f;
        Set(c, 0.56f + h + n, 0.65f + h + n, 0.74f + h * 0.6f + n);
      } else {
        Set(c, 0.16f + n, 0.16f + n, 0.17f + n);
        c[3] = 0.0f;
      }
    });
  } else if (name == "grass") {
    Paint(out, [](int x, int y, float* c) {
      float n = Fbm(x, y), h = Hash(x, y) * 0.08f;
      Set(c, 0.22f + n * 0.12f + h, 0.45f + n * 0.2f + h, 0.16f + n * 0.08f);
    });
  } else if (name == "brick") {
    Paint(out, [](int x, int y, float* c) {
      // Courses are 16 pixels high and bricks 32 wide, with odd courses shifted by half a brick.
      // At x 16, y 16 the row is 1 and x + offset is 32, so a vertical joint starts there.
      int row = y / 16, offset = (row % 2) * 16;
      bool mortar = y % 16 < 2 || (x + offset) % 32 < 2;
      float h = Hash((x + offset) / 32, row) * 0.15f + Fbm(x, y) * 0.08f;
      if (mortar) Set(c, 0.75f, 0.73f, 0.68f);
      else Set(c, 0.55f + h, 0.25f + h * 0.5f, 0.18f + h * 0.3f);
    });
  } else if (name == "pavement") {
    Paint(out, [](int x, int y, float* c) {
      bool joint = x % 64 < 2 || y % 64 < 2;
      // The hash takes the slab's number, not the pixel's, so each 64-pixel slab has one shade of
      // its own.
      float v = joint ? 0.45f : 0.68f + Fbm(x, y) * 0.1f + Hash(x / 64, y / 64) * 0.05f;
      Set(c, v, v * 0.98f, v * 0.94f);
    });
  } else if (name == "concrete") {
    Paint(out, [](int x, int y, float* c) {
      float v = 0.6f + Fbm(x, y) * 0.15f + Hash(x, y) * 0.04f;
      Set(c, v, v, v * 0.98f);
    });
  } else if (name == "checker") {
    Paint(out, [](int x, int y, float* c) {
      float v = ((x / 32 + y / 32) % 2) ? 0.9f : 0.35f;
      Set(c, v, v, v);
    });
  } else {
    // An unknown name leaves the image as it was.
    return false;
  }
  return true;
}

}  // namespace render
