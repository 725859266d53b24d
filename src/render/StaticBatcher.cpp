/*
 * Keeps merged meshes for static renderers and remakes them only in the grid cells where something
 * differs. Update compares the incoming list with one Seen record per entry, gathers the cells of
 * records that changed, joined or left, and passes them to RebuildCells. That step groups the
 * parts of each such cell by shader and layer, merges them, and then flattens the batches of all
 * cells into one list. The records and the remembered list match by index, so they are replaced
 * together.
 */
#include "render/StaticBatcher.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>
#include <unordered_map>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "render/ProceduralTextures.h"

namespace render {
namespace {

// Emission without a keyword lookup for the common material that has no keywords at all.
glm::vec3 EmissionOf(const engine::Material& m) { return m.keywords().empty() ? glm::vec3(0.0f) : m.activeEmission(); }

// What decides whether two parts can share a batch: colour, glow, tiling and texture are baked.
using LookKey = std::tuple<int, int>;
// Transparency needs no place in the key, because Batchable turns transparent materials away
// before they can reach a group.
LookKey KeyOf(const engine::Material& m, int layer) { return {static_cast<int>(m.shader), layer}; }

}  // namespace

bool StaticBatcher::Batchable(const engine::MeshRenderer& r) {
  if (!r.isStatic || !r.mesh || r.mesh->indices.empty()) return false;
  for (const auto& m : r.sharedMaterials)
    if (!m || m->transparent || m->shader == engine::ShaderKind::Sky) return false;
  // An empty material list passes the loop untouched and is refused here; RebuildCells depends on
  // that when it indexes with size() - 1.
  return !r.sharedMaterials.empty();
}

// Compares values rather than addresses, which catches a material edited in place while its
// pointer stayed the same.
bool StaticBatcher::Look::Same(const engine::Material& m) const {
  return m.shader == shader && m.color == color && m.transparent == transparent &&
         glm::vec4(m.mainTextureScale, m.mainTextureOffset) == st && EmissionOf(m) == emission &&
         m.emissionByColor == emissionByColor && m.mainTexture == texture;
}

// Copies the values out, so that later edits of the material have something to be compared with. A
// null material gives the default look.
StaticBatcher::Look StaticBatcher::Look::Of(const engine::MaterialPtr& m) {
  Look l;
  l.material = m;
  if (!m) return l;
  l.shader = m->shader;
  l.texture = m->mainTexture;
  l.color = m->color;
  l.st = glm::vec4(m->mainTextureScale, m->mainTextureOffset);
  l.emission = EmissionOf(*m);
  l.emissionByColor = m->emissionByColor;
  l.transparent = m->transparent;
  return l;
}

bool StaticBatcher::Unchanged(const Seen& s, const engine::MeshRenderer& r) const {
  // Batchability first: a renderer that was and is not static costs one comparison a frame.
  if (!s.batched) return !r.isStatic || !Batchable(r);
  // The mesh pointer alone is not enough: the version number tells when the same mesh object got
  // new contents.
  if (!r.isStatic || r.mesh != s.mesh || !r.mesh || r.mesh->version() != s.meshVersion) return false;
  // The sizes are compared before the loop, so its index is valid in both lists.
  if (r.gameObject().layer != s.layer || r.sharedMaterials.size() != s.looks.size()) return false;
  for (size_t i = 0; i < s.looks.size(); ++i) {
    const engine::MaterialPtr& m = r.sharedMaterials[i];
    if (m != s.looks[i].material || !m || !s.looks[i].Same(*m)) return false;
  }
  const glm::mat4& w = r.transform().localToWorldMatrix();
  // A comparison of bytes: even 0 against -0 counts as a move, at the price of one needless merge,
  // while a NaN that stays put does not look changed every frame.
  return std::memcmp(&w[0][0], &s.world[0][0], sizeof(glm::mat4)) == 0;
}

StaticBatcher::Seen StaticBatcher::Remember(engine::MeshRenderer& r) const {
  Seen s;
  s.renderer = &r;
  s.batched = Batchable(r);
  // The rest may only be read for a batchable renderer, since another one may have no mesh.
  if (!s.batched) return s;
  s.world = r.transform().localToWorldMatrix();
  s.mesh = r.mesh;
  s.meshVersion = r.mesh->version();
  s.layer = r.gameObject().layer;
  for (const auto& m : r.sharedMaterials) s.looks.push_back(Look::Of(m));
  glm::vec3 c = r.mesh->bounds().Transformed(s.world).center();
  // The cell comes from the centre of the world bounds, not the pivot. Flooring matters below
  // zero: x = -10 gives -0.16 and so cell -1, where a bare cast would give 0 and make that cell
  // twice as wide.
  s.cell = {static_cast<int>(std::floor(c.x / kCellSize)), static_cast<int>(std::floor(c.z / kCellSize))};
  return s;
}

bool StaticBatcher::Update(const std::vector<engine::MeshRenderer*>& renderers) {
  std::set<Cell> dirty;
  // The order counts too, so a mere reshuffle takes the slower path below, which keeps unchanged
  // records.
  const bool listChanged = renderers != list_;
  bool sortAgain = listChanged;  // the members and the others are listed afresh
  if (!listChanged) {
    for (size_t i = 0; i < renderers.size(); ++i) {
      Seen& s = seen_[i];
      if (Unchanged(s, *renderers[i])) continue;
      // The old cell must be noted before the record is overwritten. A prop moved from x = 60 to x
      // = 70 dirties cell 0, which loses it, and cell 1, which gains it.
      if (s.batched) dirty.insert(s.cell);
      s = Remember(*renderers[i]);
      if (s.batched) dirty.insert(s.cell);
      sortAgain = true;  // it may have joined or left the batches
    }
  } else {
    // Renderers came or went: match what is still there by address, forget the rest.
    std::unordered_map<const engine::MeshRenderer*, size_t> before;
    before.reserve(list_.size());
    for (size_t i = 0; i < list_.size(); ++i) before.emplace(list_[i], i);
    std::vector<Seen> next;
    next.reserve(renderers.size());
    // Marks old records already used. A renderer listed twice finds its record taken the second
    // time and gets a fresh one, so a moved-out record is not read again.
    std::vector<bool> kept(seen_.size(), false);
    for (engine::MeshRenderer* r : renderers) {
      auto it = before.find(r);
      if (it != before.end() && !kept[it->second] && Unchanged(seen_[it->second], *r)) {
        kept[it->second] = true;
        next.push_back(std::move(seen_[it->second]));
        continue;
      }
      if (it != before.end() && !kept[it->second]) {
        kept[it->second] = true;
        // The record counts as kept from here on, so the sweep after this loop passes over it and
        // its old cell has to be marked now.
        if (seen_[it->second].batched) dirty.insert(seen_[it->second].cell);
      }
      next.push_back(Remember(*r));
      if (next.back().batched) dirty.insert(next.back().cell);
    }
    // What is left belongs to renderers no longer listed. Only the remembered cell is read, as the
    // renderer itself may be gone.
    for (size_t i = 0; i < seen_.size(); ++i)
      if (!kept[i] && seen_[i].batched) dirty.insert(seen_[i].cell);
    seen_ = std::move(next);
    list_ = renderers;
  }
  if (sortAgain) {
    others_.clear();
    members_.clear();
    for (const Seen& s : seen_) {
      if (s.batched) members_.insert(s.renderer);
      else others_.push_back(s.renderer);
    }
  }
  // False can still come with a new others() list, for instance when only renderers outside the
  // batches came or went.
  if (dirty.empty()) return false;
  ++rebuilds_;
  RebuildCells(dirty);
  return true;
}

// Emptying the remembered list makes the next Update take every renderer as new. The names of
// unknown textures stay, so their warnings are not repeated.
void StaticBatcher::Clear() {
  list_.clear();
  seen_.clear();
  cells_.clear();
  batches_.clear();
  members_.clear();
  others_.clear();
  rebuilds_ = 0;
  cellRebuilds_ = 0;
}

float StaticBatcher::LayerFor(const std::string& texture) {
  int layer = ProceduralTextures::LayerOf(texture);
  if (layer >= 0) return static_cast<float>(layer);
  if (unknownTextures_.insert(texture).second)
    engine::Log::Warning("render: unknown texture \"" + texture + "\", drawing a checker instead");
  return static_cast<float>(ProceduralTextures::LayerOf("checker"));
}

void StaticBatcher::RebuildCells(const std::set<Cell>& cells) {
  struct Group {
    engine::MaterialPtr look;
    std::vector<engine::MeshBuilder::Part> parts;
    engine::Bounds bounds;
    bool any = false;
    bool textured = false;
    int layer = 0;
  };
  std::map<std::pair<Cell, LookKey>, Group> groups;
  std::map<Cell, std::vector<Batch>> own;
  for (const Seen& s : seen_) {
    if (!s.batched || !cells.count(s.cell)) continue;
    engine::Bounds wb = s.mesh->bounds().Transformed(s.world);
    int subs = s.mesh->subMeshCount();
    // A batch of this kind shares the renderer's mesh and carries matrix, colour and glow itself,
    // since nothing is written into its vertices.
    if (s.mesh->vertexCount() >= kOwnBatchVertices && subs == 1) {
      for (int i = 0; i < subs; ++i) {
        const engine::MaterialPtr& mat = s.looks[std::min<size_t>(i, s.looks.size() - 1)].material;
        Batch b;
        b.mesh = s.mesh;
        b.look = mat->Clone();
        b.bounds = wb;
        b.layer = s.layer;
        b.matrix = s.world;
        b.subMesh = subs > 1 ? i : -1;
        b.color = mat->color;
        // With emissionByColor the glow is multiplied by the colour: glow (1, 1, 1) on colour
        // (0.5, 0.2, 0) gives (0.5, 0.2, 0).
        b.emission = EmissionOf(*mat) * (mat->emissionByColor ? glm::vec3(mat->color) : glm::vec3(1.0f));
        own[s.cell].push_back(std::move(b));
      }
      continue;
    }
    for (int i = 0; i < subs; ++i) {
      // Extra submeshes without a material of their own use the last one, as the engine does.
      const engine::MaterialPtr& mat = s.looks[std::min<size_t>(i, s.looks.size() - 1)].material;
      Group& g = groups[{s.cell, KeyOf(*mat, s.layer)}];
      if (!g.look) g.look = mat;
      g.layer = s.layer;
      g.parts.push_back({s.mesh.get(), s.world, subs > 1 ? i : -1, mat->color, EmissionOf(*mat),
                         glm::vec4(mat->mainTextureScale, mat->mainTextureOffset), LayerFor(mat->mainTexture),
                         mat->emissionByColor});
      g.textured = g.textured || !mat->mainTexture.empty();
      // The first part replaces the default bounds, so their starting value cannot widen the
      // group's.
      if (!g.any) g.bounds = wb;
      g.bounds.Encapsulate(wb);
      g.any = true;
    }
  }
  // Erasing comes before refilling because the loops below append. A cell whose last member left
  // simply stays erased.
  for (const Cell& c : cells) cells_.erase(c);
  cellRebuilds_ += static_cast<int>(cells.size());
  for (auto& [cell, list] : own)
    for (Batch& b : list) cells_[cell].push_back(std::move(b));
  for (auto& [key, g] : groups) {
    Batch b;
    b.mesh = engine::MeshBuilder::Merge(g.parts);
    b.mesh->name = "StaticBatch";
    // The merged mesh already carries colour, glow, tiling and texture layer; the look keeps the shader.
    b.look = g.look->Clone();
    b.look->color = glm::vec4(1.0f);
    b.look->DisableKeyword(engine::Material::kEmission);
    b.look->mainTexture.clear();
    b.look->mainTextureScale = glm::vec2(1.0f);
    b.look->mainTextureOffset = glm::vec2(0.0f);
    b.textureSet = g.textured;
    b.bounds = g.bounds;
    b.layer = g.layer;
    cells_[key.first].push_back(std::move(b));
  }
  // The flat list is made anew from all cells, so references into batches() do not outlive an
  // Update that returned true.
  batches_.clear();
  for (const auto& [cell, list] : cells_) batches_.insert(batches_.end(), list.begin(), list.end());
}

}  // namespace render
