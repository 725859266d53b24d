#pragma once
#include "render/Gl.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "render/GlProgram.h"
#include "render/DynamicBatcher.h"
#include "render/GpuMesh.h"
#include "render/StaticBatcher.h"
#include "render/TextDrawer.h"
#include "render/TextureCache.h"

namespace engine {
class Camera;
class RenderSettings;
}

namespace render {

// Draws the loaded scenes through every enabled camera, lowest depth first: opaque geometry
// (static batches, instanced dynamic renderers and small moving parts packed per look), blob shadows, the sky behind them, transparent
// renderers back to front and 3D text. Lit by the sun, the sky's ambient and the nearest lamps,
// fogged up to each camera's far clip.
class SceneRenderer {
 public:
  bool Init(bool es, std::string* error);
  // Draws into the bound framebuffer of `width` × `height` pixels.
  void Render(int width, int height);
  TextDrawer& text() { return text_; }

  int drawCalls() const { return drawCalls_; }
  int batchRebuilds() const { return batcher_.rebuilds(); }
  size_t staticBatches() const { return batcher_.batches().size(); }
  void Shutdown();

 private:
  struct FrameLights;
  void RenderCamera(engine::Camera& cam, int width, int height, const engine::RenderSettings& env);
  void SetLighting(GlProgram& p, const engine::Camera& cam, const engine::RenderSettings& env, const FrameLights& l);
  void DrawSky(const engine::Camera& cam, const engine::RenderSettings& env, const FrameLights& l);

  GlProgram lit_, sky_, blob_, textProgram_;
  MeshCache meshes_;
  TextureCache textures_;
  StaticBatcher batcher_;
  DynamicBatcher dynamic_;
  GLuint dynamicVao_ = 0, dynamicVbo_ = 0, dynamicEbo_ = 0;
  TextDrawer text_;
  engine::MeshPtr blobQuad_;
  GLuint instanceBuffer_ = 0;
  GLuint emptyVao_ = 0;
  int drawCalls_ = 0;
  long frame_ = 0;
};

}  // namespace render
