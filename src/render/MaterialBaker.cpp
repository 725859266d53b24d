/*
 * Turns a mesh drawn with several materials into one with fewer submeshes, so that it takes fewer
 * draw calls. Get takes a snapshot of the renderer's materials, compares it with the one kept in
 * that renderer's entry and rebakes only when something differs. Bake groups the opaque submeshes,
 * merges each group and appends the results to one new mesh, with a neutral material beside each
 * submesh. Get and Collect share the seen flag: an entry survives a Collect only if Get ran for it
 * since the one before.
 */
#include "render/MaterialBaker.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace render {

// Compares each field that Bake reads. A field added to Look but left out here would let a stale
// copy live on after that field changes.
bool MaterialBaker::Look::operator==(const Look& o) const {
  return material == o.material && shader == o.shader && texture == o.texture && st == o.st && color == o.color &&
         emission == o.emission && emissionByColor == o.emissionByColor && transparent == o.transparent;
}

std::vector<MaterialBaker::Look> MaterialBaker::LooksOf(const engine::MeshRenderer& r) {
  std::vector<Look> looks;
  const int subs = r.mesh->subMeshCount();
  looks.reserve(static_cast<size_t>(subs));
  for (int s = 0; s < subs; ++s) {
    // Extra submeshes without a material of their own use the last one, as the engine does.
    const engine::MaterialPtr& m = r.sharedMaterials[std::min<size_t>(static_cast<size_t>(s), r.sharedMaterials.size() - 1)];
    Look l;
    l.material = m;
    if (m) {
      l.shader = m->shader;
      l.texture = m->mainTexture;
      l.st = glm::vec4(m->mainTextureScale, m->mainTextureOffset);
      l.color = m->color;
      l.emission = m->activeEmission();
      l.emissionByColor = m->emissionByColor;
      l.transparent = m->transparent;
    }
    looks.push_back(std::move(l));
  }
  return looks;
}

MaterialBaker::Baked MaterialBaker::Bake(const engine::Mesh& source, const std::vector<Look>& looks) {
  // Opaque submeshes grouped by what a draw call binds; colour and glow go into the vertices.
  using Key = std::tuple<int, std::string, float, float, float, float>;
  // The map's order decides the submesh order of the copy, and baked.looks is filled in the same
  // loop, so index i means the same look in both.
  std::map<Key, std::pair<engine::MaterialPtr, std::vector<engine::MeshBuilder::Part>>> groups;
  int opaque = 0;
  for (size_t s = 0; s < looks.size(); ++s) {
    const Look& l = looks[s];
    if (!l.material || l.transparent || l.shader == engine::ShaderKind::Sky) continue;
    ++opaque;
    auto& g = groups[Key{static_cast<int>(l.shader), l.texture, l.st.x, l.st.y, l.st.z, l.st.w}];
    if (!g.first) g.first = l.material;
    g.second.push_back({&source, glm::mat4(1.0f), looks.size() > 1 ? static_cast<int>(s) : -1, l.color, l.emission,
                        glm::vec4(1, 1, 0, 0), 0.0f, l.emissionByColor});
  }
  Baked baked;
  // Eight opaque submeshes in three groups go on to be merged; three in three groups, or none at
  // all, return with a null mesh.
  if (groups.size() >= static_cast<size_t>(opaque)) return baked;  // one call per submesh either way
  baked.mesh = std::make_shared<engine::Mesh>(source.name + " (baked)");
  for (auto& [key, g] : groups) {
    engine::MeshPtr part = engine::MeshBuilder::Merge(g.second);
    // Each part's indices count from its own first vertex. With 100 vertices already appended,
    // index 5 of the next part becomes 105.
    const uint32_t base = static_cast<uint32_t>(baked.mesh->vertices.size());
    const uint32_t start = static_cast<uint32_t>(baked.mesh->indices.size());
    auto append = [](auto& to, const auto& from) { to.insert(to.end(), from.begin(), from.end()); };
    append(baked.mesh->vertices, part->vertices);
    append(baked.mesh->normals, part->normals);
    // A part without colours gets white and one without glow gets black, so that both arrays stay
    // as long as the vertex array.
    append(baked.mesh->colors, part->colors.empty() ? std::vector<glm::vec4>(part->vertices.size(), glm::vec4(1.0f)) : part->colors);
    append(baked.mesh->emissions, part->emissions.empty() ? std::vector<glm::vec3>(part->vertices.size(), glm::vec3(0.0f)) : part->emissions);
    if (!source.uv.empty()) append(baked.mesh->uv, part->uv);
    for (uint32_t i : part->indices) baked.mesh->indices.push_back(base + i);
    baked.mesh->subMeshes.push_back({start, static_cast<uint32_t>(part->indices.size())});
    // Works on a clone so the scene's own material keeps its colour and emission; here both are
    // neutral because the vertices carry them.
    engine::MaterialPtr look = g.first->Clone();
    look->color = glm::vec4(1.0f);
    look->DisableKeyword(engine::Material::kEmission);
    baked.looks.push_back(std::move(look));
  }
  baked.mesh->MarkChanged();
  return baked;
}

const MaterialBaker::Baked* MaterialBaker::Get(const engine::MeshRenderer& r) {
  // The empty check must come before LooksOf, where size() - 1 would wrap around on an empty list.
  if (!r.mesh || r.sharedMaterials.empty() || r.mesh->subMeshCount() < 2) return nullptr;
  Entry& e = entries_[&r];
  e.seen = true;
  std::vector<Look> looks = LooksOf(r);
  // A new entry has a null source, so the first call for a renderer gets here too.
  if (e.source != r.mesh || e.version != r.mesh->version() || e.looks != looks) {
    e.source = r.mesh;
    e.version = r.mesh->version();
    e.looks = std::move(looks);
    // A mesh that fails Validate stores an empty result under its version, so it is not tried
    // again until the mesh or a look changes.
    e.baked = r.mesh->Validate() ? Bake(*r.mesh, e.looks) : Baked{};
  }
  return e.baked.mesh ? &e.baked : nullptr;
}

void MaterialBaker::Collect() {
  std::erase_if(entries_, [](const auto& kv) { return !kv.second.seen; });
  for (auto& [r, e] : entries_) e.seen = false;
}

}  // namespace render
