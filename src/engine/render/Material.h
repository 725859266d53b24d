#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <set>
#include <string>

namespace engine {

// How a material is shaded: lit by the sun, ambient and lamps; unlit (flat colour, e.g. light
// shapes and signs that glow by themselves); or a sky drawn behind everything as a gradient.
enum class ShaderKind { Lit, Unlit, Sky };

// The look of a surface. Textures are named, not loaded: the front end makes procedural ones
// ("asphalt", "windows", "grass", "brick", "road", "checker", "white") so no image files ship.
// Keywords switch optional features; "_EMISSION" adds `emissionColor` (times the texture's colour
// and its alpha, which marks where a texture glows: the panes of "windows") so windows and lamps
// glow at night. The surface's own alpha is its colour's. Renderers share materials unless they ask for their own copy.
class Material {
 public:
  explicit Material(std::string name = "Material", ShaderKind shader = ShaderKind::Lit)
      : name(std::move(name)), shader(shader) {}

  static constexpr const char* kEmission = "_EMISSION";

  std::string name;
  ShaderKind shader = ShaderKind::Lit;
  glm::vec4 color{1.0f};
  std::string mainTexture;  // empty: plain colour
  glm::vec2 mainTextureScale{1.0f};
  glm::vec2 mainTextureOffset{0.0f};
  glm::vec3 emissionColor{0.0f};
  // The glow takes the surface's own colour (a lit shop board shows red or blue, not white).
  bool emissionByColor = false;
  // Drawn after opaque geometry with alpha blending (colour alpha, texture alpha).
  bool transparent = false;
  // Sky materials: gradient from the ground through the horizon to the zenith, and whether stars
  // are drawn (night skies).
  glm::vec3 skyTopColor{0.32f, 0.52f, 0.88f};
  glm::vec3 skyHorizonColor{0.78f, 0.86f, 0.95f};
  glm::vec3 skyGroundColor{0.36f, 0.36f, 0.34f};
  bool skyStars = false;

  void EnableKeyword(const std::string& keyword);
  void DisableKeyword(const std::string& keyword);
  bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) > 0; }
  const std::set<std::string>& keywords() const { return keywords_; }
  // The emission colour that is actually added (zero while "_EMISSION" is off).
  glm::vec3 activeEmission() const { return IsKeywordEnabled(kEmission) ? emissionColor : glm::vec3(0.0f); }

  // A copy named "<name> (Instance)", as a renderer gets when it asks for its own material.
  std::shared_ptr<Material> Clone() const;

 private:
  std::set<std::string> keywords_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
