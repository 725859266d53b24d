#pragma once
#include "render/Gl.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/render/Frustum.h"
#include "render/DynamicBatcher.h"
#include "render/GlProgram.h"
#include "render/GpuMesh.h"
#include "render/LampPicker.h"
#include "render/MaterialBaker.h"
#include "render/StaticBatcher.h"
#include "render/TextDrawer.h"
#include "render/TextureCache.h"

namespace engine {
class Camera;
class Light;
class RenderSettings;
}  // namespace engine

namespace render {

// Draws the loaded scenes through every enabled camera, lowest depth first: opaque geometry
// (static batches, instanced dynamic renderers, small moving parts packed per look and bigger ones
// of several materials baked into one), blob shadows, the sky behind them, transparent
// renderers back to front and 3D text. Lit by the sun, the sky's ambient and the nearest lamps,
// fogged up to each camera's far clip.
//
// Each camera is drawn in steps: lights, then what it sees is collected into lists (kept from
// frame to frame and only cleared, so a steady scene allocates nothing), uploaded in one buffer
// and drawn pass by pass. Uniform locations are looked up once, when the programs are built.
class SceneRenderer {
 public:
  // Starts painting the textures the first frames draw with on worker threads (no GL needed), so
  // Init and the first frames only upload them.
  void PaintAhead();
  bool Init(bool es, std::string* error);
  // Draws into the bound framebuffer of `width` × `height` pixels.
  void Render(int width, int height);
  TextDrawer& text() { return text_; }

  int drawCalls() const { return drawCalls_; }
  int batchRebuilds() const { return batcher_.rebuilds(); }
  size_t staticBatches() const { return batcher_.batches().size(); }
  void Shutdown();

 private:
  static constexpr int kMaxLamps = 8;
  // The sun and the nearest lamps as the lit shader takes them.
  struct FrameLights {
    glm::vec3 sunDir{0.3f, -1.0f, 0.2f};
    glm::vec3 sunColor{0.0f};
    int lampCount = 0;
    LampPicker::Lamp lamps[kMaxLamps]{};
    float reflect = 0.5f;
  };
  // One camera's view of the frame.
  struct View {
    glm::mat4 viewProj{1.0f};
    engine::Frustum frustum;
    glm::vec3 camPos{0.0f};
    float far = 0.0f;
    // Pixels covered by one unit at distance one, for the small-feature test.
    float pixelsPerUnitAtOne = 0.0f;
  };
  // What a draw binds: mesh (and one submesh, or -1 for all), texture (a single one or the
  // texture set), lighting, tiling.
  struct DrawKey {
    const GpuMesh* mesh;
    int subMesh;
    GLuint texture;
    int unlit;
    glm::vec4 st;
    int set = 0;
    bool operator==(const DrawKey& o) const {
      return mesh == o.mesh && subMesh == o.subMesh && texture == o.texture && unlit == o.unlit && st == o.st &&
             set == o.set;
    }
  };
  struct DrawKeyHash {
    size_t operator()(const DrawKey& k) const;
  };
  struct Single {
    DrawKey key;
    InstanceData inst;
    float distance;
  };
  struct Group {
    DrawKey key;
    size_t offset;
    GLsizei count;
  };
  // Uniform locations, found once per program.
  struct LitUniforms {
    GLint viewProj, cameraPos, sunDir, sunColor, ambSky, ambGround, fogColor, fog, reflect;
    GLint lampCount, lampPos, lampDir, lampColor, tex, useTex, unlit, texST, texSet, useSet;
    GLint lampShape, windowLayer, windowTex;
  };
  struct SkyUniforms {
    GLint invViewProj, top, horizon, ground, sunDir, sunColor, stars;
  };
  struct TextUniforms {
    GLint viewProj, cameraPos, fogColor, fog, tex;
  };
  void ResolveUniforms();

  void RenderCamera(engine::Camera& cam, int width, int height, const engine::RenderSettings& env);
  // Sets the camera's viewport and clears it; false when it covers no pixel.
  bool BeginCamera(const engine::Camera& cam, int width, int height, const engine::RenderSettings& env, int& heightPx);
  static View ViewOf(const engine::Camera& cam, int heightPx);
  void GatherLights(const engine::RenderSettings& env, const View& view);
  // The meshes several small renderers share, drawn as instances rather than packed.
  void FindInstanced();
  void Collect(const engine::Camera& cam, const View& view);
  void CollectBlobs(const engine::Camera& cam, const View& view);
  void Upload();
  void DrawOpaque(const engine::Camera& cam, const engine::RenderSettings& env, const View& view);
  void DrawBlobs(const View& view);
  void DrawSky(const engine::Camera& cam, const engine::RenderSettings& env);
  void DrawTransparent();
  void DrawText(const engine::Camera& cam, const engine::RenderSettings& env, const View& view);
  void SetLighting(const engine::Camera& cam, const engine::RenderSettings& env);
  void BindLook(const DrawKey& k);
  void DrawGroup(const DrawKey& k, size_t offset, GLsizei count);
  DrawKey KeyFor(const GpuMesh* g, int subMesh, const engine::Material& m);

  // The lit program built for a camera without lamps: software GL in the browser pays for the
  // lamp loop on every pixel even when it runs no turn, so that program leaves it out.
  struct LitVariant {
    GlProgram program;
    LitUniforms u{};
    bool built = false;
  };
  static LitUniforms LitUniformsOf(GlProgram& p);
  // Picks the camera's lit program, building the lamp-free one on first use (lit_ if that fails).
  void ChooseLit();

  GlProgram lit_, sky_, blob_, textProgram_;
  LitUniforms litU_{}, blobU_{};
  std::unique_ptr<LitVariant> litNoLamps_;
  bool es_ = false;
  // The lit program of the camera being drawn.
  const GlProgram* litNow_ = &lit_;
  const LitUniforms* litNowU_ = &litU_;
  SkyUniforms skyU_{};
  TextUniforms textU_{};
  MeshCache meshes_;
  TextureCache textures_;
  StaticBatcher batcher_;
  DynamicBatcher dynamic_;
  MaterialBaker baker_;
  GLuint dynamicVao_ = 0, dynamicVbo_ = 0, dynamicEbo_ = 0;
  TextDrawer text_;
  engine::MeshPtr blobQuad_;
  GLuint instanceBuffer_ = 0;
  GLuint emptyVao_ = 0;
  int drawCalls_ = 0;
  long frame_ = 0;
  GLuint windowTexture_ = 0;  // the window rows' single texture, whose glow the shader lays out
  int windowLayer_ = 0;       // the window rows' layer in the texture set

  // Per-camera lists, cleared (not freed) for each camera. The opaque instance lists stay, one per
  // look in the order looks were first seen, until the mesh cache frees meshes; so opaque draws
  // of one texture keep their order from frame to frame.
  FrameLights lights_;
  LampPicker lampPicker_;
  std::unordered_map<const GpuMesh*, int> uses_;
  std::unordered_set<const GpuMesh*> instanced_;
  std::unordered_map<DrawKey, size_t, DrawKeyHash> opaqueIndex_;
  std::vector<std::pair<DrawKey, std::vector<InstanceData>>> opaque_;
  std::vector<Single> transparent_;
  std::vector<InstanceData> blobs_;
  std::vector<Group> groups_;
  std::vector<InstanceData> instances_;
  std::vector<TextVertex> textVertices_;
  size_t dynamicOffset_ = 0, blobOffset_ = 0, transparentOffset_ = 0;
};

}  // namespace render
