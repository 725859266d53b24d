#include "scenes/maps/MapMaterials.h"

#include <memory>
#include <string>

namespace scenes {
namespace {

engine::MaterialPtr Lit(const std::string& name, const std::string& texture, glm::vec3 emission = glm::vec3(0.0f)) {
  auto m = std::make_shared<engine::Material>(name);
  m->mainTexture = texture;
  m->emissionColor = emission;
  return m;
}

}  // namespace

MapMaterials MapMaterials::Make() {
  MapMaterials m;
  m.road = Lit("Road", "road");
  m.asphalt = Lit("Asphalt", "asphalt");
  m.pavement = Lit("Pavement", "pavement");
  m.concrete = Lit("Concrete", "concrete");
  m.grass = Lit("Grass", "grass");
  m.field = Lit("Field", "white");
  // Rooms light in their own tones (the shader picks them); this is how bright they are.
  m.windows = Lit("Windows", "windows", {1.15f, 1.15f, 1.15f});
  m.glass = Lit("Glass", "", {0.5f, 0.4f, 0.27f});
  m.darkGlass = Lit("DarkGlass", "");
  m.roofs = Lit("Roofs", "");
  m.props = Lit("Props", "");
  // Boards glow in their own paint, so a red shop sign reads red at night rather than white.
  m.signs = Lit("Signs", "", {0.8f, 0.8f, 0.8f});
  m.signs->emissionByColor = true;
  m.lampHeads = Lit("LampHeads", "", {1.6f, 1.4f, 1.0f});
  return m;
}

}  // namespace scenes
