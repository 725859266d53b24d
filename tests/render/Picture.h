#pragma once
#include <stb_image.h>

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

// A screenshot read back for checks: mean colours of regions, overall variance, and how much of a
// region matches a colour test (a sky band partly covered by the HUD still counts).
struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;

  static bool Load(const std::string& path, Picture* out) {
    int n = 0;
    unsigned char* data = stbi_load(path.c_str(), &out->w, &out->h, &n, 3);
    if (!data) return false;
    out->rgb.assign(data, data + static_cast<size_t>(out->w) * out->h * 3);
    stbi_image_free(data);
    return true;
  }
  glm::vec3 At(int x, int y) const {
    const unsigned char* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
    return glm::vec3(p[0], p[1], p[2]) / 255.0f;
  }
  // Mean colour of a rectangle of rows and columns (fractions of the picture).
  glm::vec3 Mean(float x0, float y0, float x1, float y1) const {
    glm::vec3 sum(0.0f);
    int n = 0;
    for (int y = static_cast<int>(y0 * h); y < static_cast<int>(y1 * h); ++y)
      for (int x = static_cast<int>(x0 * w); x < static_cast<int>(x1 * w); ++x, ++n) sum += At(x, y);
    return n ? sum / static_cast<float>(n) : sum;
  }
  // Share of the pixels of a rectangle that pass `test`.
  float Share(float x0, float y0, float x1, float y1, const std::function<bool(glm::vec3)>& test) const {
    int n = 0, hits = 0;
    for (int y = static_cast<int>(y0 * h); y < static_cast<int>(y1 * h); ++y)
      for (int x = static_cast<int>(x0 * w); x < static_cast<int>(x1 * w); ++x, ++n) hits += test(At(x, y)) ? 1 : 0;
    return n ? static_cast<float>(hits) / n : 0.0f;
  }
  float Variance() const {
    glm::vec3 mean = Mean(0, 0, 1, 1);
    double v = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        glm::vec3 d = At(x, y) - mean;
        v += glm::dot(d, d);
      }
    return static_cast<float>(v / (static_cast<double>(w) * h));
  }
};
