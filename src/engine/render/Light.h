#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/Component.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

// A light source. The directional light is the sun (it shines along its transform's forward);
// spot lights are headlights and street lamps (the renderer uses the nearest few at a time).
// Intensity: 1 is full daylight for the sun; lamps use the vehicle scale where about 20 is a low
// beam.
class Light : public Component {
 public:
  explicit Light(LightType type = LightType::Directional) : type(type) {}
  ~Light() override;

  LightType type;
  glm::vec3 color{1.0f};
  float intensity = 1.0f;
  float range = 10.0f;      // point and spot lights: no light beyond this distance
  float spotAngle = 30.0f;  // full cone angle in degrees
  // How a spot light falls off: a street lamp's pool fades soon after its range's first half; a
  // vehicle's beam carries its light far down the road, most of the way to its range.
  enum class Falloff { Pool, Beam };
  Falloff falloff = Falloff::Pool;
  // Degrees over the lamp's own level above which a beam lights nothing (a dipped beam's
  // cut-off); 90 or more: no cut-off.
  float cutoffAngle = 90.0f;

  static const std::vector<Light*>& all();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
