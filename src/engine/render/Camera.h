#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/Component.h"

namespace engine {

// A half-line from `origin` along the unit vector `direction`.
struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A perspective view from its transform, looking along +Z with +Y up. Cameras draw in order of
// `depth` (lowest first), each into its `viewport` (fractions of the screen, origin top-left),
// so a minimap camera with a higher depth and a small viewport draws over the main view. Screen
// points are in window pixels with the origin at the top-left, like pointer positions.
class Camera : public Component {
 public:
  enum class ClearFlags { Skybox, SolidColor, DepthOnly };

  ~Camera() override;

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  ClearFlags clearFlags = ClearFlags::Skybox;
  float depth = 0.0f;
  glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height
  // Layers drawn by this camera (bit per layer; all by default).
  unsigned cullingMask = 0xffffffffu;

  // The camera the player looks through: among enabled cameras on active objects, those tagged
  // "MainCamera" win; among equals the highest depth, then the earliest enabled.
  static Camera* main();
  static const std::vector<Camera*>& all();

  float aspect() const;  // of its viewport on the current screen
  glm::vec4 pixelRect() const;  // its viewport in screen pixels: x, y, width, height
  glm::mat4 worldToCameraMatrix() const;
  glm::mat4 projectionMatrix() const;
  glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

  // Screen pixel (top-left origin) → a ray from the near plane into the scene.
  Ray ScreenPointToRay(glm::vec2 screenPoint) const;
  // World point → (x, y) screen pixels and z = distance in front of the camera (negative behind).
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  // (x, y) screen pixels and z = distance in front → world point.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
