#pragma once
#include <glm/glm.hpp>

#include "engine/Object.h"
#include "engine/render/Material.h"

namespace engine {

class Scene;
class Light;

enum class FogMode { Linear, Exponential };

// Environment lighting of one scene: its sky, ambient light, fog and sun. Map scenes author theirs
// in their builder (the day state); the night switch swaps the sky and asks for the environment to
// be recomputed. The front end uses the settings of the active scene, or, when the active scene
// has none of its own, of the most recently loaded scene that has.
class RenderSettings {
 public:
  MaterialPtr skybox;
  // Hemisphere ambient: from the sky above to the ground below.
  glm::vec3 ambientSkyColor{0.55f, 0.62f, 0.72f};
  glm::vec3 ambientGroundColor{0.30f, 0.29f, 0.27f};
  float ambientIntensity = 1.0f;
  bool fog = true;
  FogMode fogMode = FogMode::Linear;
  glm::vec3 fogColor{0.78f, 0.86f, 0.95f};
  float fogDensity = 0.01f;
  // Linear fog starts at this fraction of the camera's far clip and is complete at the far clip,
  // so the render distance of the graphics level fades out rather than cutting off.
  float fogStartFraction = 0.45f;
  Ref<Light> sun;

  // Takes ambient and fog colours from the sky material (the engine's environment update after a
  // sky change). Without a sky material nothing changes.
  void RecomputeAmbientFromSky();
  // Bumped by RecomputeAmbientFromSky, so a front end caching lighting sees the request.
  unsigned environmentVersion() const { return environmentVersion_; }

  // The settings of `scene` (created on first use; they live as long as the scene).
  static RenderSettings& For(Scene& scene);
  // The settings of the scene being built, else of the active scene.
  static RenderSettings& Current();
  // What the front end draws with (see the class comment); never null.
  static RenderSettings& ForDrawing();
  static void Reset();

 private:
  unsigned environmentVersion_ = 0;
};

}  // namespace engine
