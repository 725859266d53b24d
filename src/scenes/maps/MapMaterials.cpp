/*
 * Fills one map's set of materials through a small helper that sets name, texture and emission
 * colour, with black emission unless a caller passes another.
 */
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
  m.windows = Lit("Windows", "windows", {1.0f, 0.82f, 0.52f});
  m.glass = Lit("Glass", "", {1.1f, 0.86f, 0.55f});
  m.roofs = Lit("Roofs", "");
  m.props = Lit("Props", "");
  m.signs = Lit("Signs", "", {0.9f, 0.9f, 0.85f});
  // Emission components may exceed 1: the red of 1.6 here is the strongest glow in the set.
  m.lampHeads = Lit("LampHeads", "", {1.6f, 1.4f, 1.0f});
  return m;
}

}  // namespace scenes
