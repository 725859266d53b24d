#pragma once
#include <functional>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace render {

struct Image;

// A square RGBA canvas for painting flat icons from shapes. Coordinates are in the unit square
// (0,0 top-left, 1,1 bottom-right) so a painter reads the same at any resolution; every shape is
// edged from its signed distance, which gives one pixel of anti-aliasing at every size.
class IconCanvas {
 public:
  using Sdf = std::function<float(glm::vec2)>;

  explicit IconCanvas(int size);

  int size() const { return size_; }
  // Shapes drawn from now on land at origin + point * scale: a drawing made for the whole square
  // can be placed smaller inside another (a part on its tile).
  void SetView(glm::vec2 origin, float scale) {
    origin_ = origin;
    scale_ = scale;
  }

  // Paints colour c over what is there wherever sdf < 0, inside the bounds (unit units).
  void Fill(const Sdf& sdf, glm::vec4 bounds, glm::vec4 c);
  // Clears what is painted wherever sdf < 0: holes and cut-outs.
  void Erase(const Sdf& sdf, glm::vec4 bounds);

  void Circle(glm::vec2 centre, float r, glm::vec4 c);
  void Ring(glm::vec2 centre, float r, float thickness, glm::vec4 c);
  // A ring from angle a0 to a1 in degrees, 0 along +x and growing clockwise on screen.
  void Arc(glm::vec2 centre, float r, float thickness, float a0, float a1, glm::vec4 c);
  void RoundRect(glm::vec2 min, glm::vec2 max, float radius, glm::vec4 c);
  // A stroke with round caps.
  void Line(glm::vec2 a, glm::vec2 b, float thickness, glm::vec4 c);
  // Any simple polygon, convex or not.
  void Polygon(const std::vector<glm::vec2>& points, glm::vec4 c);
  void EraseCircle(glm::vec2 centre, float r);
  void EraseLine(glm::vec2 a, glm::vec2 b, float thickness);

  // The painted pixels as straight-alpha RGBA8. Clear pixels take the colour of their painted
  // neighbours so mipmaps and filtering do not draw dark fringes round the shapes.
  void ToImage(Image* out) const;

  static float CircleSdf(glm::vec2 p, glm::vec2 centre, float r);
  static float RoundRectSdf(glm::vec2 p, glm::vec2 min, glm::vec2 max, float radius);
  static float SegmentSdf(glm::vec2 p, glm::vec2 a, glm::vec2 b, float thickness);
  static float PolygonSdf(glm::vec2 p, const std::vector<glm::vec2>& points);

 private:
  void Apply(const Sdf& sdf, glm::vec4 bounds, glm::vec4 c, bool erase);

  int size_;
  glm::vec2 origin_{0.0f};
  float scale_ = 1.0f;
  std::vector<glm::vec4> px_;  // premultiplied
};

// Colour from 0xRRGGBB with an alpha.
glm::vec4 Hex(unsigned rgb, float alpha = 1.0f);

}  // namespace render
