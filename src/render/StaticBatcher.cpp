#include "render/StaticBatcher.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <tuple>

#include "engine/GameObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace render {
namespace {

void Mix(uint64_t& h, uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }
uint64_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}
void MixVec(uint64_t& h, const float* v, int n) {
  for (int i = 0; i < n; ++i) Mix(h, Bits(v[i]));
}

// What decides whether two parts can share a batch (colour is not in it: it is baked).
using LookKey = std::tuple<int, std::string, float, float, float, float, float, float, float, int>;
LookKey KeyOf(const engine::Material& m, int layer) {
  glm::vec3 e = m.activeEmission();
  return {static_cast<int>(m.shader), m.mainTexture, m.mainTextureScale.x, m.mainTextureScale.y,
          m.mainTextureOffset.x, m.mainTextureOffset.y, e.r, e.g, e.b, layer};
}

}  // namespace

bool StaticBatcher::Batchable(const engine::MeshRenderer& r) {
  if (!r.isStatic || !r.mesh || r.mesh->indices.empty()) return false;
  for (const auto& m : r.sharedMaterials)
    if (!m || m->transparent || m->shader == engine::ShaderKind::Sky) return false;
  return !r.sharedMaterials.empty();
}

uint64_t StaticBatcher::Signature(const std::vector<engine::MeshRenderer*>& renderers) const {
  uint64_t h = 1469598103934665603ull;
  for (const engine::MeshRenderer* r : renderers) {
    if (!Batchable(*r)) continue;
    Mix(h, reinterpret_cast<uintptr_t>(r));
    r->transform().localToWorldMatrix();
    Mix(h, r->transform().version());
    Mix(h, reinterpret_cast<uintptr_t>(r->mesh.get()));
    Mix(h, r->mesh->version());
    Mix(h, static_cast<uint64_t>(r->gameObject().layer));
    for (const auto& m : r->sharedMaterials) {
      Mix(h, reinterpret_cast<uintptr_t>(m.get()));
      Mix(h, static_cast<uint64_t>(m->shader));
      Mix(h, std::hash<std::string>()(m->mainTexture));
      MixVec(h, &m->color.r, 4);
      MixVec(h, &m->mainTextureScale.x, 2);
      MixVec(h, &m->mainTextureOffset.x, 2);
      glm::vec3 e = m->activeEmission();
      MixVec(h, &e.r, 3);
    }
  }
  return h;
}

bool StaticBatcher::Update(const std::vector<engine::MeshRenderer*>& renderers) {
  uint64_t sig = Signature(renderers);
  if (sig == signature_ && rebuilds_ > 0) return false;
  signature_ = sig;
  Rebuild(renderers);
  return true;
}

void StaticBatcher::Clear() {
  batches_.clear();
  members_.clear();
  signature_ = 0;
  rebuilds_ = 0;
}

void StaticBatcher::Rebuild(const std::vector<engine::MeshRenderer*>& renderers) {
  ++rebuilds_;
  batches_.clear();
  members_.clear();
  struct Group {
    engine::MaterialPtr look;
    std::vector<engine::MeshBuilder::Part> parts;
    engine::Bounds bounds;
    bool any = false;
    int layer = 0;
  };
  std::map<std::tuple<int, int, LookKey>, Group> groups;
  for (engine::MeshRenderer* r : renderers) {
    if (!Batchable(*r)) continue;
    members_.insert(r);
    const glm::mat4& m = r->transform().localToWorldMatrix();
    engine::Bounds wb = r->mesh->bounds().Transformed(m);
    glm::vec3 c = wb.center();
    int cx = static_cast<int>(std::floor(c.x / kCellSize)), cz = static_cast<int>(std::floor(c.z / kCellSize));
    int layer = r->gameObject().layer;
    int subs = r->mesh->subMeshCount();
    for (int s = 0; s < subs; ++s) {
      // Extra submeshes without a material of their own use the last one, as the engine does.
      const engine::MaterialPtr& mat = r->sharedMaterials[std::min<size_t>(s, r->sharedMaterials.size() - 1)];
      Group& g = groups[{cx, cz, KeyOf(*mat, layer)}];
      if (!g.look) g.look = mat;
      g.layer = layer;
      g.parts.push_back({r->mesh.get(), m, subs > 1 ? s : -1, mat->color});
      if (!g.any) g.bounds = wb;
      g.bounds.Encapsulate(wb);
      g.any = true;
    }
  }
  for (auto& [key, g] : groups) {
    Batch b;
    b.mesh = engine::MeshBuilder::Merge(g.parts);
    b.mesh->name = "StaticBatch";
    // The merged mesh already carries the colour; the look keeps texture, shader and glow.
    b.look = g.look->Clone();
    b.look->color = glm::vec4(1.0f);
    b.bounds = g.bounds;
    b.layer = g.layer;
    batches_.push_back(std::move(b));
  }
}

}  // namespace render
