/*
 * Draws the scene with OpenGL, once per camera from the lowest depth value to the highest. Render
 * refreshes the batches and the set of shared meshes once per frame, and RenderCamera then gathers
 * lights, sorts what is visible into lists, uploads them and draws. All instances of a camera go
 * into one buffer in consecutive sections, and the draw methods find theirs through offsets that
 * Upload records. The lists, offsets, lights and chosen lit program are members overwritten for
 * each camera, so the steps in RenderCamera depend on their order. A GL context must be current
 * from Init to Shutdown.
 */
#include "render/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <tuple>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextMesh.h"
#include "render/ProceduralTextures.h"
#include "render/Shaders.h"

namespace render {

namespace {

InstanceData MakeInstance(const glm::mat4& m, const glm::vec4& color, const glm::vec3& emission) {
  InstanceData d;
  // glm keeps a matrix as 16 floats in a row, column by column, so it can be copied whole.
  std::memcpy(d.model, &m[0][0], sizeof d.model);
  d.color[0] = color.r;
  d.color[1] = color.g;
  d.color[2] = color.b;
  d.color[3] = color.a;
  d.emission[0] = emission.r;
  d.emission[1] = emission.g;
  d.emission[2] = emission.b;
  d.emission[3] = 0.0f;
  return d;
}

// Distance from a point to the nearest point of the box, zero inside it. On an axis where the box
// spans 2 to 5 and the point is at 0, the differences are 2 and -5, so that axis adds 2.
float DistanceTo(const engine::Bounds& b, const glm::vec3& p) {
  return glm::length(glm::max(glm::max(b.min - p, p - b.max), glm::vec3(0.0f)));
}

// Moving things that would cover less than about two pixels across (a wheel nut seen from the
// minimap camera, a far-off pedestrian's hand) are not worth a draw call.
constexpr float kMinPixelRadius = 1.0f;

// Compares the projected radius with the limit without dividing by the distance. At 935 pixels per
// unit, a radius of 0.05 gives about 47: dropped at distance 100, kept at 40. A box whose bounding
// sphere holds the eye is kept whatever its size.
bool TooSmall(const engine::Bounds& b, const glm::vec3& eye, float pixelsPerUnitAtOne) {
  float radius = 0.5f * glm::length(b.max - b.min);
  float distance = glm::length(b.center() - eye);
  return distance > radius && radius * pixelsPerUnitAtOne < kMinPixelRadius * distance;
}

bool LayerShown(const engine::Camera& cam, int layer) {
  // A layer outside 0 to 31 is shown to every camera; testing the range first also keeps the shift
  // count valid.
  return layer < 0 || layer >= 32 || (cam.cullingMask >> layer) & 1u;
}

const engine::Material& DefaultSky() {
  static engine::Material sky("Default Sky", engine::ShaderKind::Sky);
  return sky;
}

// Packs the fog as start distance, end distance, density and mode, where mode 0 is off, 1 linear
// and 2 any other. A far plane of 500 with a start fraction of 0.4 starts the fog at 200.
glm::vec4 FogOf(const engine::RenderSettings& env, float far) {
  return glm::vec4(far * env.fogStartFraction, far, env.fogDensity,
                   !env.fog ? 0.0f : env.fogMode == engine::FogMode::Linear ? 1.0f : 2.0f);
}

}  // namespace

size_t SceneRenderer::DrawKeyHash::operator()(const DrawKey& k) const {
  size_t h = std::hash<const void*>()(k.mesh) ^ (static_cast<size_t>(k.subMesh) * 31) ^ (k.texture * 131) ^
             (static_cast<size_t>(k.set) << 20);
  float f[4] = {k.st.x, k.st.y, k.st.z, k.st.w};
  uint32_t u[4];
  // Copies the bits of the floats, since reading them through an integer pointer would break the
  // aliasing rules.
  std::memcpy(u, f, sizeof u);
  for (uint32_t v : u) h = h * 1099511628211ull ^ v;
  return h ^ static_cast<size_t>(k.unlit);
}

void SceneRenderer::PaintAhead() {
  // The lit windows are looked up by every frame that draws the city, the loading screen's first.
  textures_.PaintAhead("windows");
  textures_.PaintSetAhead();
}

bool SceneRenderer::Init(bool es, std::string* error) {
  es_ = es;
  // The shader's lamp slots come from the same constant that sizes the arrays in SetLighting, so
  // the two cannot drift apart.
  if (!lit_.Build("lit", shaders::kLitVertex, shaders::kLitFragment, es, error,
                  "#define LAMP_SLOTS " + std::to_string(kMaxLamps) + "\n"))
    return false;
  if (!sky_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment, es, error)) return false;
  if (!blob_.Build("blob", shaders::kLitVertex, shaders::kBlobFragment, es, error)) return false;
  if (!textProgram_.Build("text", shaders::kTextVertex, shaders::kTextFragment, es, error)) return false;
  ResolveUniforms();
  PaintAhead();
  glGenBuffers(1, &instanceBuffer_);
  // The sky is drawn without vertex attributes, yet a core profile still wants a vertex array
  // bound for a draw.
  glGenVertexArrays(1, &emptyVao_);
  // The packed small parts: one stream of vertices and indices refilled per camera.
  glGenVertexArrays(1, &dynamicVao_);
  glGenBuffers(1, &dynamicVbo_);
  glGenBuffers(1, &dynamicEbo_);
  // The vertex array must be bound before the buffers: it records the element buffer binding, and
  // each glVertexAttribPointer call records the array buffer bound at that moment. Refilling the
  // buffers later keeps their names, so this setup is needed only once.
  glBindVertexArray(dynamicVao_);
  glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicEbo_);
  using V = DynamicBatcher::Vertex;
  // Per-vertex data uses locations 0 to 3 and 10, leaving 4 to 9 for the per-instance data enabled
  // below.
  const GLuint locs[5] = {0, 1, 2, 3, 10};
  const GLint sizes[5] = {3, 3, 2, 4, 3};
  const size_t offsets[5] = {offsetof(V, pos), offsetof(V, normal), offsetof(V, uv), offsetof(V, color), offsetof(V, emission)};
  for (int i = 0; i < 5; ++i) {
    glEnableVertexAttribArray(locs[i]);
    glVertexAttribPointer(locs[i], sizes[i], GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<const void*>(offsets[i]));
  }
  for (GLuint loc = 4; loc <= 9; ++loc) {
    glEnableVertexAttribArray(loc);
    // These advance once per instance, not per vertex. DrawOpaque calls BindInstances for this
    // vertex array before each packed draw.
    glVertexAttribDivisor(loc, 1);
  }
  // Unbound so that a later element buffer binding does not change this vertex array.
  glBindVertexArray(0);
  // A unit square; the matrices made in CollectBlobs give each shadow its size.
  blobQuad_ = engine::MeshBuilder::Plane(1.0f, 1.0f);
  return true;
}

void SceneRenderer::ResolveUniforms() {
  // The blob program shares the lit vertex shader; of the rest it only takes the tiling.
  litU_ = LitUniformsOf(lit_);
  blobU_ = LitUniformsOf(blob_);
  skyU_ = {sky_.Uniform("uInvViewProj"), sky_.Uniform("uTop"),      sky_.Uniform("uHorizon"), sky_.Uniform("uGround"),
           sky_.Uniform("uSunDir"),      sky_.Uniform("uSunColor"), sky_.Uniform("uStars")};
  textU_ = {textProgram_.Uniform("uViewProj"), textProgram_.Uniform("uCameraPos"), textProgram_.Uniform("uFogColor"),
            textProgram_.Uniform("uFog"), textProgram_.Uniform("uTex")};
}

// The values fill the struct by position, so this order must follow the order of its fields. A
// swapped pair of the same type would still compile and send values to the wrong uniforms.
SceneRenderer::LitUniforms SceneRenderer::LitUniformsOf(GlProgram& p) {
  return {p.Uniform("uViewProj"),    p.Uniform("uCameraPos"), p.Uniform("uSunDir"),   p.Uniform("uSunColor"),
          p.Uniform("uAmbSky"),      p.Uniform("uAmbGround"), p.Uniform("uFogColor"), p.Uniform("uFog"),
          p.Uniform("uReflect"),     p.Uniform("uLampCount"), p.Uniform("uLampPos"),  p.Uniform("uLampDir"),
          p.Uniform("uLampColor"),   p.Uniform("uTex"),       p.Uniform("uUseTex"),   p.Uniform("uUnlit"),
          p.Uniform("uTexST"),       p.Uniform("uTexSet"),    p.Uniform("uUseSet"),   p.Uniform("uLampShape"),
          p.Uniform("uWindowLayer"), p.Uniform("uWindowTex")};
}

// Picks the lit program for this camera, and needs the lamp count from GatherLights. The variant
// without lamps is built the first time a camera has none.
void SceneRenderer::ChooseLit() {
  if (lights_.lampCount > 0) {
    litNow_ = &lit_;
    litNowU_ = &litU_;
    return;
  }
  if (!litNoLamps_) {
    litNoLamps_ = std::make_unique<LitVariant>();
    std::string error;
    // The object stays even when the build fails, with built false, so the compile and its error
    // message are not repeated for each camera.
    litNoLamps_->built = litNoLamps_->program.Build("lit without lamps", shaders::kLitVertex, shaders::kLitFragment,
                                                    es_, &error, "#define LAMP_SLOTS 0\n");
    if (litNoLamps_->built) litNoLamps_->u = LitUniformsOf(litNoLamps_->program);
    else engine::Log::Error("render: " + error + " (drawing with the lamp program)");
  }
  litNow_ = litNoLamps_->built ? &litNoLamps_->program : &lit_;
  litNowU_ = litNoLamps_->built ? &litNoLamps_->u : &litU_;
}

void SceneRenderer::Shutdown() {
  baker_.Clear();
  meshes_.Clear();
  textures_.Clear();
  // The handle died with the textures; zero makes SetLighting look it up again.
  windowTexture_ = 0;
  batcher_.Clear();
  text_.Release();
  for (GlProgram* p : {&lit_, &sky_, &blob_, &textProgram_}) p->Release();
  litNoLamps_.reset();
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
  if (dynamicVao_) glDeleteVertexArrays(1, &dynamicVao_);
  if (dynamicVbo_) glDeleteBuffers(1, &dynamicVbo_);
  if (dynamicEbo_) glDeleteBuffers(1, &dynamicEbo_);
  // With the handles at zero, a second call skips the deletes.
  instanceBuffer_ = emptyVao_ = dynamicVao_ = dynamicVbo_ = dynamicEbo_ = 0;
  // The keys hold pointers to meshes that meshes_ has dropped. The index stores positions in
  // opaque_, so the two must be cleared together.
  opaqueIndex_.clear();
  opaque_.clear();
}

void SceneRenderer::Render(int width, int height) {
  ++frame_;
  drawCalls_ = 0;
  // glClear obeys the scissor rectangle, so one left enabled would keep the clear below from
  // reaching the whole window.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
  std::vector<engine::Camera*> cams = engine::Camera::all();
  if (cams.empty()) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  // Sorts a copy of the engine's list. The sort is stable, so cameras of equal depth keep their
  // order and do not swap between frames.
  std::stable_sort(cams.begin(), cams.end(), [](auto* a, auto* b) { return a->depth < b->depth; });
  // Must come before FindInstanced, which walks the renderers the batcher left over.
  batcher_.Update(engine::MeshRenderer::all());
  FindInstanced();
  const engine::RenderSettings& env = engine::RenderSettings::ForDrawing();
  for (engine::Camera* cam : cams) RenderCamera(*cam, width, height, env);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
  // At 60 frames a second this is every ten seconds. It also sets how long a baked copy outlives
  // its last use: between one and two such periods.
  if (frame_ % 600 == 0) {
    baker_.Collect();
    meshes_.Collect();
    // Looks may name meshes just freed.
    opaqueIndex_.clear();
    opaque_.clear();
  }
}

// The order carries data: ChooseLit reads the lamp count, Upload needs both collected lists, and
// the draws need its offsets. Opaque surfaces come first so that depth hides what lies behind
// them, and the sky comes before the transparent parts so that they blend over it.
void SceneRenderer::RenderCamera(engine::Camera& cam, int width, int height, const engine::RenderSettings& env) {
  int heightPx = 0;
  if (!BeginCamera(cam, width, height, env, heightPx)) return;
  const View view = ViewOf(cam, heightPx);
  GatherLights(env, view);
  ChooseLit();
  Collect(cam, view);
  CollectBlobs(cam, view);
  Upload();
  DrawOpaque(cam, env, view);
  DrawBlobs(view);
  if (cam.clearFlags == engine::Camera::ClearFlags::Skybox) DrawSky(cam, env);
  DrawTransparent();
  DrawText(cam, env, view);
  // Puts back the state that whatever draws next would otherwise inherit.
  glBindVertexArray(0);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glFrontFace(GL_CCW);
}

bool SceneRenderer::BeginCamera(const engine::Camera& cam, int width, int height, const engine::RenderSettings& env,
                                int& heightPx) {
  const glm::vec4 v = cam.viewport;
  int px = static_cast<int>(v.x * width), pw = static_cast<int>(v.z * width);
  // The viewport is in fractions of the window with y measured from the top, while GL counts from
  // the bottom. In a window 1000 high, y 0 and height 0.25 give ph 250 and py 750, the top
  // quarter.
  int ph = static_cast<int>(v.w * height), py = height - static_cast<int>((v.y + v.w) * height);
  // A viewport that rounds down to no pixels skips the camera altogether.
  if (pw <= 0 || ph <= 0) return false;
  heightPx = ph;
  glViewport(px, py, pw, ph);
  // glClear ignores the viewport, so the scissor is what keeps this camera from wiping the others'
  // pictures.
  glEnable(GL_SCISSOR_TEST);
  glScissor(px, py, pw, ph);
  // With depth writes off, glClear would leave the depth buffer as it was.
  glDepthMask(GL_TRUE);
  // Keeps the colours already there, so this camera draws on top of the earlier ones.
  if (cam.clearFlags == engine::Camera::ClearFlags::DepthOnly) {
    glClear(GL_DEPTH_BUFFER_BIT);
  } else {
    glm::vec4 c = cam.clearFlags == engine::Camera::ClearFlags::Skybox ? glm::vec4(env.fogColor, 1.0f) : cam.backgroundColor;
    glClearColor(c.r, c.g, c.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  return true;
}

SceneRenderer::View SceneRenderer::ViewOf(const engine::Camera& cam, int heightPx) {
  View view;
  view.viewProj = cam.viewProjectionMatrix();
  view.frustum = engine::Frustum::FromViewProjection(view.viewProj);
  view.camPos = cam.transform().position();
  view.far = cam.farClipPlane;
  // Height in pixels of one unit seen at distance 1. A view 1080 high at 60 degrees gives 540 /
  // 0.577, about 935. The clamp keeps the tangent finite and above zero.
  view.pixelsPerUnitAtOne =
      0.5f * heightPx / std::tan(glm::radians(std::clamp(cam.fieldOfView, 1.0f, 179.0f)) * 0.5f);
  return view;
}

void SceneRenderer::GatherLights(const engine::RenderSettings& env, const View& view) {
  FrameLights& lights = lights_;
  // Starts from defaults, so a camera without sun, lamps or probe does not inherit those of the
  // previous one.
  lights = FrameLights{};
  const engine::Light* sun = env.sun ? env.sun.get() : nullptr;
  // A sun that is switched off counts as none, and the brightest directional light takes its
  // place; on a tie the first in the list stays.
  if (sun && !sun->isActiveAndEnabled()) sun = nullptr;
  if (!sun)
    for (const engine::Light* l : engine::Light::all())
      if (l->type == engine::LightType::Directional && (!sun || l->intensity > sun->intensity)) sun = l;
  if (sun) {
    lights.sunDir = glm::normalize(sun->transform().forward());
    lights.sunColor = sun->color * std::max(0.0f, sun->intensity);
  }
  // The quality setting may lower the number of lamps but not raise it past the slots the arrays
  // and the shader have.
  lights.lampCount = lampPicker_.Pick(engine::Light::all(), view.camPos, view.far, view.frustum,
                                      std::min(engine::QualitySettings::maxLamps(), kMaxLamps), lights.lamps);
  if (const engine::ReflectionProbe* probe = engine::ReflectionProbe::active()) lights.reflect = probe->intensity;
}

void SceneRenderer::FindInstanced() {
  // Meshes several renderers share (after content sharing): those are drawn as instances. The
  // same for every camera of the frame.
  uses_.clear();
  instanced_.clear();
  for (engine::MeshRenderer* r : batcher_.others())
    if (r->mesh)
      if (const GpuMesh* g = meshes_.Get(r->mesh)) ++uses_[g];
  // Needs the finished counts, hence a second pass. Only meshes small enough to be packed are
  // entered here; Collect also reads the counts to tell whether a bigger mesh has a single user.
  for (engine::MeshRenderer* r : batcher_.others())
    if (r->mesh && DynamicBatcher::Fits(*r->mesh))
      if (const GpuMesh* g = meshes_.Get(r->mesh); g && uses_[g] > 1) instanced_.insert(g);
}

// Two draws with equal keys can share one instanced call. A submesh of -1 stands for all of the
// mesh's submeshes, and texture 0 for none.
SceneRenderer::DrawKey SceneRenderer::KeyFor(const GpuMesh* g, int subMesh, const engine::Material& m) {
  GLuint tex = m.mainTexture.empty() ? 0 : textures_.Get(m.mainTexture);
  return DrawKey{g, subMesh, tex, m.shader == engine::ShaderKind::Unlit ? 1 : 0,
                 glm::vec4(m.mainTextureScale, m.mainTextureOffset)};
}

void SceneRenderer::Collect(const engine::Camera& cam, const View& view) {
  // Groups of instances per mesh and look, small moving parts packed per look, transparent singles.
  for (auto& [key, list] : opaque_) list.clear();
  transparent_.clear();
  dynamic_.Clear();
  auto opaqueList = [this](const DrawKey& key) -> std::vector<InstanceData>& {
    // Lists are emptied for each camera but not removed, so stored positions stay valid and the
    // lists keep their memory. The returned reference holds only until a new key makes opaque_
    // grow, so callers use it at once.
    auto [it, added] = opaqueIndex_.try_emplace(key, opaque_.size());
    if (added) opaque_.emplace_back(key, std::vector<InstanceData>{});
    return opaque_[it->second].second;
  };

  for (const auto& b : batcher_.batches()) {
    if (!LayerShown(cam, b.layer) || DistanceTo(b.bounds, view.camPos) > view.far || !view.frustum.Overlaps(b.bounds))
      continue;
    const GpuMesh* g = meshes_.Get(b.mesh);
    if (!g) continue;
    DrawKey key = KeyFor(g, b.subMesh, *b.look);
    if (b.textureSet) {
      // Replaces the single texture with the array holding all layers; set tells BindLook to bind
      // it as an array.
      key.texture = textures_.Set();
      key.set = 1;
    }
    opaqueList(key).push_back(MakeInstance(b.matrix, b.color, b.emission));
  }
  for (engine::MeshRenderer* r : batcher_.others()) {
    if (!r->mesh || r->sharedMaterials.empty()) continue;
    if (!LayerShown(cam, r->gameObject().layer)) continue;
    const glm::mat4& m = r->transform().localToWorldMatrix();
    engine::Bounds wb = r->mesh->bounds().Transformed(m);
    if (DistanceTo(wb, view.camPos) > view.far || !view.frustum.Overlaps(wb)) continue;
    // Only renderers outside the batches are tested for size; batches are dropped by layer,
    // distance and frustum alone.
    if (TooSmall(wb, view.camPos, view.pixelsPerUnitAtOne)) continue;
    const GpuMesh* g = meshes_.Get(r->mesh);
    if (!g) continue;
    int subs = static_cast<int>(g->subMeshes.size());
    // Parts drawn as instances of a shared mesh already cost one call per look: leave them so.
    const bool small = DynamicBatcher::Fits(*r->mesh) && !instanced_.count(g);
    // A bigger mesh of its own in several materials is drawn from its baked copy, look by look.
    const MaterialBaker::Baked* baked = !small && subs > 1 && uses_[g] == 1 ? baker_.Get(*r) : nullptr;
    // Stays null when there is no baked copy or it has no GPU mesh, and the loop below then draws
    // the opaque submeshes from the source.
    const GpuMesh* bakedGpu = baked ? meshes_.Get(baked->mesh) : nullptr;
    if (bakedGpu) {
      const int bakedSubs = static_cast<int>(bakedGpu->subMeshes.size());
      for (int s = 0; s < bakedSubs; ++s)
        opaqueList(KeyFor(bakedGpu, bakedSubs == 1 ? -1 : s, *baked->looks[s]))
            .push_back(MakeInstance(m, glm::vec4(1.0f), glm::vec3(0.0f)));
    }
    for (int s = 0; s < subs; ++s) {
      const engine::MaterialPtr& mat = r->sharedMaterials[std::min<size_t>(s, r->sharedMaterials.size() - 1)];
      if (!mat || mat->shader == engine::ShaderKind::Sky) continue;
      // The baked copy has drawn the opaque submeshes; the transparent ones still have to come
      // from the source mesh.
      if (bakedGpu && !mat->transparent) continue;
      DrawKey key = KeyFor(g, subs == 1 ? -1 : s, *mat);
      // The tint is applied here because the instance carries only the final glow, with no flag
      // beside it.
      const glm::vec3 glow = mat->activeEmission() * (mat->emissionByColor ? glm::vec3(mat->color) : glm::vec3(1.0f));
      InstanceData inst = MakeInstance(m, mat->color, glow);
      // Transparent parts stay single with their distance for sorting, small ones are packed with
      // their matrix, colour and glow, and the rest join an instance list.
      if (mat->transparent)
        transparent_.push_back({key, inst, glm::distance(wb.center(), view.camPos)});
      else if (small) dynamic_.Add({key.texture, key.unlit, key.st}, *r->mesh, subs == 1 ? -1 : s, m, mat->color, glow);
      else
        opaqueList(key).push_back(inst);
    }
  }
}

void SceneRenderer::CollectBlobs(const engine::Camera& cam, const View& view) {
  blobs_.clear();
  if (!engine::QualitySettings::blobShadows()) return;
  for (const engine::BlobShadow* b : engine::BlobShadow::all()) {
    if (b->opacity <= 0.0f || !LayerShown(cam, b->gameObject().layer)) continue;
    const engine::Transform& t = b->transform();
    glm::vec3 p = t.position() + glm::vec3(0, b->heightOffset, 0);
    if (glm::distance(p, view.camPos) > view.far) continue;
    glm::vec3 f = t.forward();
    // Keeps only the heading, so a shadow stays level when its owner pitches or rolls. A forward
    // of (1, 0, 0) gives 90 degrees and turns the quad's z side, scaled by size.y, along x.
    float yaw = std::atan2(f.x, f.z);
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(std::cos(yaw) * b->size.x, 0, -std::sin(yaw) * b->size.x, 0);
    m[1] = glm::vec4(0, 1, 0, 0);
    m[2] = glm::vec4(std::sin(yaw) * b->size.y, 0, std::cos(yaw) * b->size.y, 0);
    m[3] = glm::vec4(p, 1);
    blobs_.push_back(MakeInstance(m, glm::vec4(0, 0, 0, b->opacity), glm::vec3(0.0f)));
  }
}

// Lays out the sections as opaque groups, one entry per packed range, blobs, then transparent
// parts. With 40 opaque instances, 3 ranges and 10 blobs, the offsets are 40, 43 and 53.
void SceneRenderer::Upload() {
  // One upload of every instance of this camera; draws point into it.
  instances_.clear();
  groups_.clear();
  for (const auto& [key, list] : opaque_) {
    if (list.empty()) continue;
    // Each group notes where its instances start, so sorting the groups afterwards moves only
    // these records and not the instances.
    groups_.push_back({key, instances_.size(), static_cast<GLsizei>(list.size())});
    instances_.insert(instances_.end(), list.begin(), list.end());
  }
  // By look, so texture binds are few; within a look in the order the looks were first seen.
  std::stable_sort(groups_.begin(), groups_.end(), [](const Group& a, const Group& b) {
    return std::tie(a.key.unlit, a.key.texture) < std::tie(b.key.unlit, b.key.texture);
  });
  dynamic_.Finish();
  dynamicOffset_ = instances_.size();
  // The packed parts are in the world already, their colour and glow in the vertices.
  instances_.insert(instances_.end(), dynamic_.ranges().size(), MakeInstance(glm::mat4(1.0f), glm::vec4(1.0f), glm::vec3(0.0f)));
  blobOffset_ = instances_.size();
  instances_.insert(instances_.end(), blobs_.begin(), blobs_.end());
  // Farthest first, as blending needs. It must happen before the copy below, because
  // DrawTransparent takes entry i from transparentOffset_ + i.
  std::sort(transparent_.begin(), transparent_.end(),
            [](const Single& a, const Single& b) { return a.distance > b.distance; });
  transparentOffset_ = instances_.size();
  for (const auto& t : transparent_) instances_.push_back(t.inst);
  // glBufferData gives the buffer a new store, so the driver need not wait for draws of the
  // previous camera that still read the old one.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(InstanceData)), instances_.data(),
               GL_STREAM_DRAW);
}

// The offset counts instances, not bytes. A key with submesh -1 costs one call for each submesh
// that has indices.
void SceneRenderer::DrawGroup(const DrawKey& k, size_t offset, GLsizei count) {
  glBindVertexArray(k.mesh->vao);
  // The attribute pointers belong to the bound vertex array, so the mesh's own must be bound
  // first.
  MeshCache::BindInstances(instanceBuffer_, offset * sizeof(InstanceData));
  for (int s = 0; s < static_cast<int>(k.mesh->subMeshes.size()); ++s) {
    if (k.subMesh >= 0 && s != k.subMesh) continue;
    const engine::SubMesh& sm = k.mesh->subMeshes[s];
    if (sm.indexCount == 0) continue;
    // With an element buffer bound, the pointer argument is a byte offset: a start at index 36
    // becomes 144.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(static_cast<size_t>(sm.indexStart) * sizeof(uint32_t)), count);
    ++drawCalls_;
  }
}

void SceneRenderer::BindLook(const DrawKey& k) {
  const LitUniforms& u = *litNowU_;
  glUniform1i(u.useTex, k.texture ? 1 : 0);
  // Marks the plain windows texture. For a texture set the flag stays 0, and the shader has
  // uWindowLayer to tell the layer by.
  glUniform1i(u.windowTex, !k.set && k.texture && k.texture == windowTexture_ ? 1 : 0);
  glUniform1i(u.useSet, k.set);
  glUniform1i(u.unlit, k.unlit);
  glUniform4fv(u.texST, 1, &k.st.x);
  // Sets go to unit 1 and plain textures to unit 0, matching the sampler values sent in
  // SetLighting; samplers of different types may not use the same unit in one draw. Unit 0 is made
  // active again for later binds.
  if (k.set) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D_ARRAY, k.texture);
    glActiveTexture(GL_TEXTURE0);
    return;
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, k.texture);
}

// glUniform writes to the program in use, so litNow_ must be in use before this is called.
void SceneRenderer::SetLighting(const engine::Camera& cam, const engine::RenderSettings& env) {
  const FrameLights& l = lights_;
  const LitUniforms& u = *litNowU_;
  glm::vec3 camPos = cam.transform().position();
  glUniform3fv(u.cameraPos, 1, &camPos.x);
  glUniform3fv(u.sunDir, 1, &l.sunDir.x);
  glUniform3fv(u.sunColor, 1, &l.sunColor.x);
  glm::vec3 sky = env.ambientSkyColor * env.ambientIntensity, ground = env.ambientGroundColor * env.ambientIntensity;
  glUniform3fv(u.ambSky, 1, &sky.x);
  glUniform3fv(u.ambGround, 1, &ground.x);
  glUniform3fv(u.fogColor, 1, &env.fogColor.x);
  glm::vec4 fog = FogOf(env, cam.farClipPlane);
  glUniform4fv(u.fog, 1, &fog.x);
  glUniform1f(u.reflect, l.reflect);
  glUniform1i(u.lampCount, l.lampCount);
  // Splits the lamp structs into one array per uniform. All slots are sent, and lampCount tells
  // the shader how many count.
  glm::vec4 pos[kMaxLamps], dir[kMaxLamps], color[kMaxLamps], shape[kMaxLamps];
  for (int i = 0; i < kMaxLamps; ++i) {
    pos[i] = l.lamps[i].pos;
    dir[i] = l.lamps[i].dir;
    color[i] = l.lamps[i].color;
    shape[i] = l.lamps[i].shape;
  }
  glUniform4fv(u.lampPos, kMaxLamps, &pos[0].x);
  glUniform4fv(u.lampDir, kMaxLamps, &dir[0].x);
  glUniform4fv(u.lampColor, kMaxLamps, &color[0].x);
  glUniform4fv(u.lampShape, kMaxLamps, &shape[0].x);
  // Both stay the same for the renderer's life: looked up on the first lit camera, not every one.
  if (!windowTexture_) {
    // Must be known before the first BindLook, which compares textures with it; DrawOpaque
    // therefore sets the lighting before it draws any group.
    windowTexture_ = textures_.Get("windows");
    windowLayer_ = ProceduralTextures::LayerOf("windows");
  }
  glUniform1f(u.windowLayer, static_cast<float>(windowLayer_));
  glUniform1i(u.tex, 0);
  glUniform1i(u.texSet, 1);
}

void SceneRenderer::DrawOpaque(const engine::Camera& cam, const engine::RenderSettings& env, const View& view) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Meshes wind clockwise as seen from the front in the engine's left-handed axes.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  litNow_->Use();
  glUniformMatrix4fv(litNowU_->viewProj, 1, GL_FALSE, &view.viewProj[0][0]);
  SetLighting(cam, env);
  for (const Group& g : groups_) {
    BindLook(g.key);
    DrawGroup(g.key, g.offset, g.count);
  }
  // The packed parts are uploaded only when there are some; the state set above stays on for the
  // passes that follow.
  if (dynamic_.ranges().empty()) return;
  using V = DynamicBatcher::Vertex;
  // Binding the vertex array also binds its element buffer, so the index upload below lands in
  // dynamicEbo_.
  glBindVertexArray(dynamicVao_);
  glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynamic_.vertices().size() * sizeof(V)),
               dynamic_.vertices().data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynamic_.indices().size() * sizeof(uint32_t)),
               dynamic_.indices().data(), GL_STREAM_DRAW);
  for (size_t i = 0; i < dynamic_.ranges().size(); ++i) {
    const auto& range = dynamic_.ranges()[i];
    // The mesh is null because this key goes only to BindLook, which does not read it.
    BindLook(DrawKey{nullptr, -1, range.look.texture, range.look.unlit, range.look.st});
    // Upload wrote one neutral instance per range, so range i reads entry dynamicOffset_ + i.
    MeshCache::BindInstances(instanceBuffer_, (dynamicOffset_ + i) * sizeof(InstanceData));
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(static_cast<size_t>(range.indexStart) * sizeof(uint32_t)), 1);
    ++drawCalls_;
  }
}

void SceneRenderer::DrawBlobs(const View& view) {
  if (blobs_.empty()) return;
  const GpuMesh* quad = meshes_.Get(blobQuad_);
  if (!quad) return;
  blob_.Use();
  glUniformMatrix4fv(blobU_.viewProj, 1, GL_FALSE, &view.viewProj[0][0]);
  glm::vec4 st(1, 1, 0, 0);
  glUniform4fv(blobU_.texST, 1, &st.x);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Shadows are still tested against depth but do not write it, so overlapping ones blend instead
  // of cutting each other out.
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pulls the quad towards the viewer in depth; level with the ground, it would flicker against
  // it.
  glPolygonOffset(-1.0f, -4.0f);
  // All blobs share one quad and one look, so a single instanced call draws them.
  DrawGroup(DrawKey{quad, -1, 0, 0, st}, blobOffset_, static_cast<GLsizei>(blobs_.size()));
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void SceneRenderer::DrawSky(const engine::Camera& cam, const engine::RenderSettings& env) {
  const engine::Material& m = env.skybox ? *env.skybox : DefaultSky();
  sky_.Use();
  // The sky sits at infinity: only the camera's rotation matters.
  glm::mat4 view = glm::mat4(glm::mat3(cam.worldToCameraMatrix()));
  // Without the camera's translation, the inverse turns screen positions back into pure world
  // directions.
  glm::mat4 inv = glm::inverse(cam.projectionMatrix() * view);
  glUniformMatrix4fv(skyU_.invViewProj, 1, GL_FALSE, &inv[0][0]);
  glUniform3fv(skyU_.top, 1, &m.skyTopColor.x);
  glUniform3fv(skyU_.horizon, 1, &m.skyHorizonColor.x);
  glUniform3fv(skyU_.ground, 1, &m.skyGroundColor.x);
  glUniform3fv(skyU_.sunDir, 1, &lights_.sunDir.x);
  glUniform3fv(skyU_.sunColor, 1, &lights_.sunColor.x);
  glUniform1i(skyU_.stars, m.skyStars ? 1 : 0);
  // The sky leaves the depth buffer as the opaque pass wrote it, so later passes are tested
  // against the scene alone.
  glDepthMask(GL_FALSE);
  glDepthFunc(GL_LEQUAL);
  glBindVertexArray(emptyVao_);
  // One triangle whose three vertices get no attributes from a buffer.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++drawCalls_;
  glDepthMask(GL_TRUE);
}

void SceneRenderer::DrawTransparent() {
  if (transparent_.empty()) return;
  // The matrix and lighting are not sent again: uniforms stay with their program, and DrawOpaque
  // set them on this one for the same camera.
  litNow_->Use();
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  // Neighbours in the back-to-front order that share a look (a bus's lamp flares, its panes)
  // go in one instanced call; the order stays as sorted.
  for (size_t i = 0, j = 0; i < transparent_.size(); i = j) {
    // Only neighbours are joined, so looks A A B A take three calls, with i at 0, 2 and 3. Joining
    // the last A with the first two would draw it before B and break the order.
    for (j = i + 1; j < transparent_.size() && transparent_[j].key == transparent_[i].key; ++j) {
    }
    BindLook(transparent_[i].key);
    DrawGroup(transparent_[i].key, transparentOffset_ + i, static_cast<GLsizei>(j - i));
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void SceneRenderer::DrawText(const engine::Camera& cam, const engine::RenderSettings& env, const View& view) {
  if (!text_.ready() || engine::TextMesh::all().empty()) return;
  textVertices_.clear();
  for (const engine::TextMesh* t : engine::TextMesh::all()) {
    if (!LayerShown(cam, t->gameObject().layer)) continue;
    if (glm::distance(t->transform().position(), view.camPos) > view.far) continue;
    // The visible texts add their vertices to one list, which is then drawn in one go.
    text_.Layout(*t, textVertices_);
  }
  if (textVertices_.empty()) return;
  textProgram_.Use();
  glUniformMatrix4fv(textU_.viewProj, 1, GL_FALSE, &view.viewProj[0][0]);
  glUniform3fv(textU_.cameraPos, 1, &view.camPos.x);
  glUniform3fv(textU_.fogColor, 1, &env.fogColor.x);
  glm::vec4 fog = FogOf(env, view.far);
  glUniform4fv(textU_.fog, 1, &fog.x);
  glUniform1i(textU_.tex, 0);
  // Text is drawn whichever way its triangles face, so it shows from behind too.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  // Plates sit on the body; pull the text towards the camera so it never fights the surface.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -4.0f);
  drawCalls_ += text_.Draw(textVertices_);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace render
